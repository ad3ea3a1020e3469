#include "shell/getSpecialFolders.h"

#include <QStandardPaths>

#include "platform/cp1252.h"

namespace getSpecialFolders {

std::string GetSpecialFolder(int csidl) {
  if (csidl != CSIDL_PERSONAL) return "";
  return qve::ToBytes(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

}  // namespace getSpecialFolders
