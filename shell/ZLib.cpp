#include "shell/ZLib.h"

#include <zlib.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstring>

#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "shell/BackupFiles.h"
#include "shell/frmBackup.h"
#include "store/GlobalShared.h"
#include "store/LanguageUS.h"

namespace ZLib {

namespace {

constexpr size_t kTrailerFixed = 6;  // n, the marker and the 4 size bytes
// Deflate cannot shrink data by more than about 1032 to 1, so a stored size beyond this
// bound of the compressed length is a lie and is never allocated.
constexpr uint64_t kMaxInflateRatio = 1032;
constexpr uint64_t kInflateSlack = 64;

uLong Capacity(uint64_t length) { return static_cast<uLong>(length + length / 100 + 12); }

void Show(int message) { qve::MsgBox(LanguageUS::GetText(message)); }

// The trailer's parts, when its fields fit the archive.
struct Trailer {
  size_t dataLength = 0;
  std::string path;
  int32_t size = 0;
};

bool ParseTrailer(const std::string& a, Trailer& t) {
  if (a.size() < kTrailerFixed + 2) return false;
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(a[i]); };
  if (byte(a.size() - 5) != kMarker) return false;
  const size_t n = byte(a.size() - 6);
  if (n == 0 || n + kTrailerFixed >= a.size()) return false;
  const size_t s = a.size() - 4;
  const uint32_t u = static_cast<uint32_t>(byte(s)) | static_cast<uint32_t>(byte(s + 1)) << 8 |
                     static_cast<uint32_t>(byte(s + 2)) << 16 | static_cast<uint32_t>(byte(s + 3)) << 24;
  t.size = static_cast<int32_t>(u);
  t.dataLength = a.size() - n - kTrailerFixed;
  t.path = a.substr(t.dataLength, n);
  return t.size > 0 && static_cast<uint64_t>(t.size) <= t.dataLength * kMaxInflateRatio + kInflateSlack;
}

bool LooksLikeZlibHeader(const std::string& d) {
  if (d.size() < 2) return false;
  const unsigned cmf = static_cast<unsigned char>(d[0]), flg = static_cast<unsigned char>(d[1]);
  return (cmf & 0x0F) == 8 && (cmf >> 4) <= 7 && (cmf * 256 + flg) % 31 == 0;
}

// A stored name that can be a file name here: no folder parts, not "." or "..".
bool UsableName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (unsigned char c : name)
    if (c < 0x20 || c == ':') return false;
  return true;
}

bool ReadWholeFile(const std::string& path, std::string& out, bool& failed) {
  QFile f(qve::PathToQString(path));
  failed = !f.open(QIODevice::ReadOnly);
  if (failed) return false;
  const QByteArray all = f.readAll();
  failed = f.error() != QFileDevice::NoError;
  out.assign(all.constData(), static_cast<size_t>(all.size()));
  return !failed;
}

// Writes through a temporary file in the target's folder, renamed over the target only
// when every byte is on disk.
bool WriteWholeFile(const std::string& path, const std::string& bytes) {
  QSaveFile f(qve::PathToQString(path));
  if (!f.open(QIODevice::WriteOnly)) return false;
  if (f.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
    f.cancelWriting();
    return false;
  }
  return f.commit();
}

}  // namespace

int CompressBytes(std::string& bytes) {
  uLongf length = Capacity(bytes.size());
  std::string out(length, '\0');
  const int rc = compress(reinterpret_cast<Bytef*>(out.data()), &length,
                          reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uLong>(bytes.size()));
  if (rc != Z_OK) return rc;
  out.resize(length);
  bytes.swap(out);
  return Z_OK;
}

int UncompressBytes(std::string& bytes, int32_t size) {
  if (size <= 0) return Z_DATA_ERROR;
  uLongf length = Capacity(static_cast<uint64_t>(size));
  uLong consumed = static_cast<uLong>(bytes.size());
  std::string out(length, '\0');
  const int rc = uncompress2(reinterpret_cast<Bytef*>(out.data()), &length,
                             reinterpret_cast<const Bytef*>(bytes.data()), &consumed);
  if (rc != Z_OK) return rc == Z_BUF_ERROR ? Z_DATA_ERROR : rc;
  if (length != static_cast<uLongf>(size) || consumed != bytes.size()) return Z_DATA_ERROR;
  out.resize(length);
  bytes.swap(out);
  return Z_OK;
}

bool LooksLikeDatabase(const std::string& bytes) {
  static const char kHeader[] = "SQLite format 3";  // with its NUL: 16 bytes
  return bytes.size() >= sizeof kHeader && std::memcmp(bytes.data(), kHeader, sizeof kHeader) == 0;
}

ArchiveStatus BuildArchive(const std::string& data, const std::string& path, std::string& archive) {
  archive.clear();
  if (data.empty()) return ArchiveStatus::ZeroLength;
  if (path.empty() || path.size() > kMaxPathLength) return ArchiveStatus::PathTooLong;
  // An archive is known by its trailer behind a zlib header; a database file may end
  // in 0x03 like the marker.
  Trailer t;
  if (!LooksLikeDatabase(data) && LooksLikeZlibHeader(data) && ParseTrailer(data, t))
    return ArchiveStatus::AlreadyCompressed;
  std::string d = data;
  if (CompressBytes(d) != Z_OK) return ArchiveStatus::CompressFailed;
  const uint32_t s = static_cast<uint32_t>(data.size());
  d += path;
  d += static_cast<char>(path.size());
  d += static_cast<char>(kMarker);
  for (int i = 0; i < 4; ++i) d += static_cast<char>((s >> (8 * i)) & 0xFF);
  archive.swap(d);
  return ArchiveStatus::Ok;
}

ArchiveStatus ReadArchive(const std::string& archive, std::string& path, std::string& data) {
  if (archive.empty()) return ArchiveStatus::ZeroLength;
  Trailer t;
  if (!ParseTrailer(archive, t)) return ArchiveStatus::NotRecognised;
  std::string d = archive.substr(0, t.dataLength);
  if (UncompressBytes(d, t.size) != Z_OK) return ArchiveStatus::NotRecognised;
  path = t.path;
  data.swap(d);
  return ArchiveStatus::Ok;
}

namespace {

int32_t WriteArchive(const std::string& source, const std::string& target) {
  std::string data;
  bool failed = false;
  if (!ReadWholeFile(source, data, failed)) return 0;
  // The trailer records the absolute path of the file in the code page's bytes, the one
  // place where a path becomes a store text.
  const std::string path = qve::ToBytes(QFileInfo(qve::PathToQString(source)).absoluteFilePath());
  std::string archive;
  switch (BuildArchive(data, path, archive)) {
    case ArchiveStatus::Ok: break;
    case ArchiveStatus::ZeroLength: Show(133); return 0;
    case ArchiveStatus::AlreadyCompressed: Show(130); return 0;
    default: return 0;
  }
  if (archive.size() > static_cast<size_t>(INT32_MAX) || !WriteWholeFile(target, archive)) return 0;
  return static_cast<int32_t>(archive.size());
}

// The folder and name (UTF-8) the restored file goes to, from the trailer's folder and
// name (code-page bytes); an empty folder when none was chosen. A name or folder whose
// bytes are those of the current file's is taken as the current file's, so characters
// the code page lacks are not lost.
struct Destination {
  std::string folder, name;
};

Destination DestinationOf(const std::string& storedFolder, const std::string& storedName,
                          const std::string& currentDbPath) {
  const QFileInfo current(qve::PathToQString(currentDbPath));
  const std::string currentFolder = currentDbPath.empty() ? std::string() : qve::PathFromQString(current.absolutePath());
  Destination d;
  d.name = !currentDbPath.empty() && qve::ToBytes(current.fileName()) == storedName
               ? qve::PathFromQString(current.fileName())
               : qve::PathFromQString(qve::FromBytes(storedName));
  const bool sameFolder = !currentFolder.empty() && qve::ToBytes(current.absolutePath()) == storedFolder;
  if (sameFolder && !QFileInfo::exists(qve::PathToQString(currentFolder + "/" + d.name))) {
    d.folder = currentFolder;
    return d;
  }
  Global::DialogResult =
      qve::Variant(currentFolder.empty() ? qve::PathFromQString(qve::FromBytes(storedFolder)) : currentFolder);
  auto* dialog = new frmBackup();
  qve::RunModal(dialog);
  delete dialog;
  d.folder = Global::DialogResult.toText();
  return d;
}

}  // namespace

Unpacked UnpackArchive(const std::string& source, const std::string& currentDbPath) {
  Unpacked result;
  std::string archive;
  bool failed = false;
  if (!ReadWholeFile(source, archive, failed)) return result;
  std::string stored, data;
  switch (ReadArchive(archive, stored, data)) {
    case ArchiveStatus::Ok: break;
    case ArchiveStatus::ZeroLength: Show(133); return result;
    default: Show(131); return result;
  }
  const std::string name = BackupFiles::LastComponent(stored);
  if (!UsableName(name)) {
    Show(131);
    return result;
  }
  const Destination to = DestinationOf(BackupFiles::FolderPart(stored), name, currentDbPath);
  if (to.folder.empty()) return result;
  std::string database = to.folder;
  if (database.back() != '/') database += '/';
  database += to.name;
  const std::string unpacked = BackupFiles::Sibling(database, "qvr");
  if (!WriteWholeFile(unpacked, data)) return result;
  result.size = static_cast<int32_t>(data.size());
  result.databasePath = database;
  result.unpackedPath = unpacked;
  return result;
}

int32_t CompressFile(bool compress, const std::string& source, std::string& target) {
  if (compress) return WriteArchive(source, target);
  const Unpacked u = UnpackArchive(source, std::string());
  target = u.unpackedPath;
  return u.size;
}

}  // namespace ZLib
