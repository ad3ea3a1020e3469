// File operations of the engine: creating, compacting, repairing and replacing files.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/paths.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/cp1252.h"
#include "platform/dao_internal.h"

namespace qve::dao {

// A path for a new file: its absolute name, or the engine's error.
std::string CheckNewFile(const std::string& path) {
  if (path.empty()) Raise(errInvalidPath, path);
  const QFileInfo fi(ToQPath(path));
  if (!fi.absoluteDir().exists()) Raise(errInvalidPath, ShownPath(path));
  if (fi.exists()) Raise(errDatabaseExists, "", "('" + ShownPath(path) + "')");
  return FsName(QDir::cleanPath(fi.absoluteFilePath()));
}

void SyncFile(const std::string& fs) {
  const int fd = ::open(fs.c_str(), O_RDONLY);
  const std::string shown = ShownPath(PathFromQString(QFile::decodeName(fs.c_str())));
  if (fd < 0) Raise(errDiskIo, "", "('" + shown + "': " + std::string(std::strerror(errno)) + ")");
  const int rc = ::fsync(fd);
  ::close(fd);
  if (rc != 0) Raise(errDiskIo, "", "('" + shown + "': " + std::string(std::strerror(errno)) + ")");
}

void SyncFolderOf(const std::string& fs) {
  const std::string dir = FsName(QFileInfo(QFile::decodeName(fs.c_str())).absolutePath());
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

Database Engine::CreateDatabase(const std::string& path, const std::string& locale, int options) {
  const std::string fs = CheckNewFile(path);
  if (options & ~(dbVersion10 | dbVersion20 | dbVersion30 | dbVersion40))
    Raise(errInvalidArgument, "", "(engine encryption is not supported)");
  if (!locale.empty() && locale[0] != ';') Raise(errInvalidArgument, "", "(locale '" + locale + "')");
  auto c = OpenSqlite(path, fs, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, false);
  // SQLite writes a new file only when something is stored; the mark makes it exist
  // now and tells the program's files apart.
  c->Exec("PRAGMA application_id = " + std::to_string(0x51564530));
  c->fsPath = FsName(QFileInfo(ToQPath(path)).canonicalFilePath());
  std::erase_if(live_, [](const auto& w) { return w.expired(); });
  live_.push_back(c);
  workspace_.Join(c);
  auto d = std::make_shared<DatabaseImpl>();
  d->conn = c;
  d->name = path;
  return Database(d);
}

void Engine::CompactDatabase(const std::string& source, const std::string& destination) {
  const std::string fs = CheckExistingFile(source, false);
  const std::string out = CheckNewFile(destination);
  auto c = OpenSqlite(source, fs, SQLITE_OPEN_READONLY, true);
  Validate(*c);
  Owned o;
  sqlite3_stmt* s = c->Prepare("VACUUM INTO ?1", &o);
  sqlite3_bind_text(s, 1, out.data(), static_cast<int>(out.size()), SQLITE_STATIC);
  c->Step(s);
  SyncFile(out);
  SyncFolderOf(out);
}

namespace {

// Copies the rows of one table that can still be read, in rowid order. A damaged part
// of the table is stepped over by seeking past it ever further.
void CopyReadableRows(sqlite3* from, sqlite3* to, const std::string& table, const std::vector<std::string>& cols) {
  std::string list, params;
  for (size_t i = 0; i < cols.size(); ++i) {
    list += ", " + QuoteName(cols[i]);
    params += ", ?" + std::to_string(i + 2);
  }
  Owned read, write;
  if (sqlite3_prepare_v2(from, ("SELECT rowid" + list + " FROM main." + QuoteName(table) + " WHERE rowid > ?1 ORDER BY rowid").c_str(),
                         -1, &read.s, nullptr) != SQLITE_OK)
    return;
  if (sqlite3_prepare_v2(to, ("INSERT INTO main." + QuoteName(table) + " (rowid" + list + ") VALUES (?1" + params + ")").c_str(),
                         -1, &write.s, nullptr) != SQLITE_OK)
    RaiseFor(sqlite3_errcode(to), sqlite3_errmsg(to), "");
  int64_t last = INT64_MIN;
  int64_t skip = 0;
  for (;;) {
    sqlite3_reset(read.s);
    sqlite3_bind_int64(read.s, 1, last);
    bool progressed = false;
    int rc;
    while ((rc = sqlite3_step(read.s)) == SQLITE_ROW) {
      last = sqlite3_column_int64(read.s, 0);
      for (int i = 0; i <= static_cast<int>(cols.size()); ++i) sqlite3_bind_value(write.s, i + 1, sqlite3_column_value(read.s, i));
      const int wrc = sqlite3_step(write.s);
      sqlite3_reset(write.s);
      if (wrc != SQLITE_DONE) RaiseFor(wrc, sqlite3_errmsg(to), "");
      progressed = true;
    }
    if (rc == SQLITE_DONE) return;
    skip = progressed ? 1 : (skip == 0 ? 1 : skip * 2);
    if (skip > (INT64_MAX >> 2) || last > INT64_MAX - skip) return;
    last = (last == INT64_MIN ? 0 : last) + skip;
  }
}

}  // namespace

std::string Engine::RepairDatabase(const std::string& path) {
  const std::string fs = CheckExistingFile(path, true);
  if (IsInUse(fs)) Raise(errFileInUse, ShownPath(path));
  {
    // A journal left by a crash is rolled back before anything is judged.
    sqlite3* db = nullptr;
    sqlite3_open_v2(fs.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
  }
  auto src = OpenSqlite(path, fs, SQLITE_OPEN_READONLY, true);
  // Reading on past a page count that the file no longer holds.
  sqlite3_exec(src->db, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
  {
    Owned o;
    if (sqlite3_prepare_v2(src->db, "PRAGMA integrity_check(1)", -1, &o.s, nullptr) != SQLITE_OK) return "";
    const int rc = sqlite3_step(o.s);
    if (rc == SQLITE_ROW && std::string(reinterpret_cast<const char*>(sqlite3_column_text(o.s, 0))) == "ok") return "";
    if ((rc & 0xff) == SQLITE_NOTADB) return "";  // nothing of it is readable as a database
  }
  struct SchemaRow { std::string type, name, sql; };
  std::vector<SchemaRow> schema;
  {
    Owned o;
    if (sqlite3_prepare_v2(src->db,
                           "SELECT type, name, sql FROM main.sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite%' "
                           "ORDER BY type = 'index', rowid", -1, &o.s, nullptr) != SQLITE_OK)
      return "";
    int rc;
    while ((rc = sqlite3_step(o.s)) == SQLITE_ROW) {
      schema.push_back({reinterpret_cast<const char*>(sqlite3_column_text(o.s, 0)),
                        reinterpret_cast<const char*>(sqlite3_column_text(o.s, 1)),
                        reinterpret_cast<const char*>(sqlite3_column_text(o.s, 2))});
    }
    if (rc != SQLITE_DONE || schema.empty()) return "";  // the table list itself is lost
  }
  const QString repaired = QFileInfo(ToQPath(path)).absoluteFilePath() + ".repair";
  QFile::remove(repaired);  // a leftover of an earlier, broken-off repair
  const std::string out = FsName(repaired);
  try {
    auto dst = OpenSqlite(path, out, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, false);
    dst->Exec("BEGIN");
    for (const auto& row : schema) {
      if (row.type == "table") dst->Exec(row.sql);
    }
    for (const auto& row : schema) {
      if (row.type != "table") continue;
      std::vector<std::string> cols;
      Owned o;
      sqlite3_stmt* s = dst->Prepare("SELECT name FROM pragma_table_info(?1, 'main') ORDER BY cid", &o);
      sqlite3_bind_text(s, 1, row.name.data(), static_cast<int>(row.name.size()), SQLITE_STATIC);
      while (sqlite3_step(s) == SQLITE_ROW) cols.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
      CopyReadableRows(src->db, dst->db, row.name, cols);
    }
    for (const auto& row : schema) {
      if (row.type != "table") dst->Exec(row.sql);
    }
    sqlite3_int64 appId = 0;
    {
      Owned o;
      if (sqlite3_prepare_v2(src->db, "PRAGMA application_id", -1, &o.s, nullptr) == SQLITE_OK && sqlite3_step(o.s) == SQLITE_ROW)
        appId = sqlite3_column_int64(o.s, 0);
    }
    dst->Exec("PRAGMA application_id = " + std::to_string(appId));
    dst->Exec("COMMIT");
    // The rebuilt file is as private as the damaged one was.
    QFile::setPermissions(repaired, QFileInfo(ToQPath(path)).permissions());
  } catch (...) {
    QFile::remove(repaired);
    throw;
  }
  src.reset();
  // The rebuilt file may hold less than the damaged one: the original stays beside it,
  // under a name of its own, as a second link to the same data (no copy is written).
  const QString original = QFileInfo(ToQPath(path)).absoluteFilePath();
  QString kept = original + ".damaged";
  for (int i = 1; QFileInfo::exists(kept) || QFileInfo(kept).isSymLink(); ++i) kept = original + ".damaged" + QString::number(i);
  if (::link(FsName(original).c_str(), FsName(kept).c_str()) != 0 && !QFile::copy(original, kept)) {
    QFile::remove(repaired);
    Raise(errDiskIo, "", "(the damaged file '" + ShownPath(path) + "' could not be kept: " + std::strerror(errno) + ")");
  }
  ReplaceFile(PathFromQString(repaired), path);
  return PathFromQString(kept);
}

void ReplaceFile(const std::string& newFile, const std::string& target) {
  const std::string from = FsName(QFileInfo(ToQPath(newFile)).absoluteFilePath());
  const std::string to = FsName(QFileInfo(ToQPath(target)).absoluteFilePath());
  SyncFile(from);

  if (::rename(from.c_str(), to.c_str()) != 0)
    Raise(errDiskIo, "", "('" + ShownPath(target) + "': " + std::string(std::strerror(errno)) + ")");
  SyncFolderOf(to);
}

}  // namespace qve::dao
