#pragma once
// The program's fixed English texts by number. Numbers without a text give "".
#include <string>

namespace LanguageUS {

// The text of message n as Windows-1252 bytes.
std::string GetText(double n);

}  // namespace LanguageUS
