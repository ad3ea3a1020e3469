#include "shell/BackupFiles.h"

#include "platform/asciitext.h"

namespace BackupFiles {

namespace {

size_t LastSeparator(const std::string& path) { return path.find_last_of("\\/"); }

bool EndsWithQve(const std::string& path) {
  if (path.size() < 4) return false;
  return qve::ascii::SameText(path.substr(path.size() - 4), ".qve");
}

}  // namespace

std::string Sibling(const std::string& dbPath, const std::string& ext) {
  if (EndsWithQve(dbPath) && LastComponent(dbPath).size() > 4)
    return dbPath.substr(0, dbPath.size() - 3) + ext;
  return dbPath + "." + ext;
}

std::string LastComponent(const std::string& path) {
  const size_t sep = LastSeparator(path);
  return sep == std::string::npos ? path : path.substr(sep + 1);
}

std::string FolderPart(const std::string& path) {
  const size_t sep = LastSeparator(path);
  return sep == std::string::npos ? std::string() : path.substr(0, sep);
}

std::string BackupFileName(const std::string& folder, const std::string& dbPath, const QDateTime& when) {
  std::string name = LastComponent(dbPath);
  name = name.substr(0, name.find('.'));
  const QByteArray stamp = when.toString(QStringLiteral("yyMMddHHmmss")).toLatin1();
  std::string result = folder;
  if (!result.empty() && result.back() != '/' && result.back() != '\\') result += '/';
  return result + name + stamp.toStdString() + ".qvz";
}

QDateTime StampOf(const std::string& archiveName) {
  if (archiveName.size() < 16 || !qve::ascii::SameText(archiveName.substr(archiveName.size() - 4), ".qvz"))
    return {};
  const std::string head = archiveName.substr(0, archiveName.find('.'));
  if (head.size() < 12) return {};
  const std::string stamp = head.substr(head.size() - 12);
  for (char c : stamp)
    if (c < '0' || c > '9') return {};
  auto two = [&](size_t at) { return (stamp[at] - '0') * 10 + (stamp[at + 1] - '0'); };
  const QDate date(2000 + two(0), two(2), two(4));
  const QTime time(two(6), two(8), two(10));
  if (!date.isValid() || !time.isValid()) return {};
  return QDateTime(date, time);
}

std::string ShownDatabaseName(const std::string& archiveName) {
  return archiveName.substr(0, archiveName.size() >= 16 ? archiveName.size() - 16 : 0) + ".qve";
}

}  // namespace BackupFiles

#include <QFile>
#include <QFileInfo>

#include "platform/cp1252.h"
#include "platform/paths.h"

namespace BackupFiles {

bool RestoreSwap(const std::string& unpacked, const std::string& database) {
  const QString u = qve::PathToQString(unpacked), e = qve::PathToQString(database);
  const QString b = qve::PathToQString(Sibling(database, "qvb"));
  if (!QFileInfo(u).isFile()) return false;
  const bool setAside = QFileInfo::exists(e);
  if (setAside) {
    if (QFileInfo::exists(b) && !QFile::remove(b)) return false;
    if (!QFile::rename(e, b)) return false;
  }
  if (QFile::rename(u, e)) return true;
  if (setAside) QFile::rename(b, e);  // the database that was there comes back
  return false;
}

}  // namespace BackupFiles
