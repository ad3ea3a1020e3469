#include "shell/getSpecialFolders.h"

#include <QStandardPaths>

#include "platform/cp1252.h"
#include "platform/paths.h"

namespace getSpecialFolders {

std::string GetSpecialFolder(int csidl) {
  if (csidl != CSIDL_PERSONAL) return "";
  return qve::PathFromQString(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

}  // namespace getSpecialFolders
