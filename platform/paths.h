#pragma once
// File paths. A path is not a store text: it is held as UTF-8 bytes in a std::string
// and converted to and from QString only here, so a folder such as "/home/дмитрий"
// reaches the file system exactly as the dialog, the settings or the system gave it.
// Only a stored format that holds a path converts that format's own bytes.
#include <QString>
#include <string>

namespace qve {

inline QString PathToQString(const std::string& path) {
  return QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
}
inline std::string PathFromQString(const QString& path) { return path.toUtf8().toStdString(); }

}  // namespace qve
