// TEMPORARY: the message texts the database module's tests need, until the message
// table's own unit is merged. The definition is weak so the real one replaces it; delete
// this file when store/LanguageUS.cpp is in the tree (a weak definition linked first
// would otherwise keep the real texts out of the tests).
#include "store/LanguageUS.h"

namespace LanguageUS {

__attribute__((weak)) std::string GetText(double n) {
  switch (static_cast<int>(n)) {
    case 46: return "DB not usable (Error 103): no keystring.";
    case 51: return "File format not recognized.";
    case 87: return "All Files";
    case 88: return "Open";
    case 154: return "Unknown error while creating new Archive file.";
    default: return "";
  }
}

}  // namespace LanguageUS
