// The engine's connections to files, its workspace with the transactions over every
// connection, the database handle, and how files are opened.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstring>
#include <optional>
#include <random>

#include "platform/cp1252.h"
#include "platform/dao_internal.h"
#include "platform/paths.h"

namespace qve::dao {

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// --- paths: byte texts at the interface, the file system's encoding below ---

QString ToQPath(const std::string& path) { return PathToQString(path); }

std::string FsName(const QString& path) {
  const QByteArray b = QFile::encodeName(path);
  return std::string(b.constData(), static_cast<size_t>(b.size()));
}

// A path as the engine's texts name it: they are Windows-1252, the path is UTF-8.
std::string ShownPath(const std::string& path) { return ToBytes(PathToQString(path)); }

[[noreturn]] void RaiseReadOnly(const std::string& path) {
  throw EngineError(errCannotOpenFile, "The database engine cannot open the file '" + ShownPath(path) +
                                           "' for writing: the file or its folder is read-only.");
}

namespace {

bool HasWriteBits(const QFileInfo& fi) {
  return fi.permissions() & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther);
}

}  // namespace

// An existing database file: its absolute name for SQLite, or the engine's error.
std::string CheckExistingFile(const std::string& path, bool forWriting) {
  if (path.empty()) Raise(errFileNotFound, path);
  const QFileInfo fi(ToQPath(path));
  const std::string shown = ShownPath(path);
  if (!fi.absoluteDir().exists()) Raise(errInvalidPath, shown);
  if (fi.isDir()) throw EngineError(errFileNotFound, "'" + shown + "' is a folder, not a database file.");
  if (!fi.exists() || !fi.isFile()) Raise(errFileNotFound, shown);
  const std::string fs = FsName(fi.canonicalFilePath());
  if (::access(fs.c_str(), R_OK) != 0) Raise(errCannotOpenFile, shown, "(you need permission to read it)");
  if (forWriting) {
    // The rollback journal is made beside the file, so its folder must be writable too.
    const std::string dir = FsName(fi.canonicalPath());
    if (!HasWriteBits(fi) || ::access(fs.c_str(), W_OK) != 0 || ::access(dir.c_str(), W_OK) != 0)
      RaiseReadOnly(path);
  }
  // SQLite takes an empty file for an empty database; the engine does not.
  if (fi.size() == 0) Raise(errNotADatabase, shown);
  return fs;
}

// --- SQLite results as the engine's errors ---

[[noreturn]] void RaiseFor(int rc, const std::string& message, const std::string& path) {
  if (message.rfind("qve:", 0) == 0) {
    const size_t colon = message.find(':', 4);
    int number = errReserved;
    std::from_chars(message.data() + 4, message.data() + colon, number);
    throw EngineError(number, message.substr(colon + 1));
  }
  const std::string shown = ShownPath(path);
  switch (rc & 0xff) {
    case SQLITE_NOTADB: case SQLITE_CORRUPT: Raise(errNotADatabase, shown);
    case SQLITE_READONLY: Raise(errReadOnly, "", "('" + shown + "': " + message + ")");
    case SQLITE_BUSY: case SQLITE_LOCKED: Raise(errLocked, "", "(the file '" + shown + "' is in use by another program)");
    case SQLITE_FULL: Raise(errDiskFull, "", "(writing '" + shown + "')");
    case SQLITE_IOERR: Raise(errDiskIo, "", "('" + shown + "': " + message + ")");
    case SQLITE_CONSTRAINT: Raise(errDuplicateValue);
    case SQLITE_TOOBIG: Raise(errFieldTooSmall);
    case SQLITE_CANTOPEN: case SQLITE_PERM: case SQLITE_AUTH: Raise(errCannotOpenFile, shown);
    default: break;
  }
  if (message.find("unsupported file format") != std::string::npos) Raise(errUnrecognizedFormat, shown);
  Raise(errReserved, "3000", "(" + message + ")");
}

namespace {

std::function<int32_t()>& KeySource() {
  static std::function<int32_t()> source;
  return source;
}

}  // namespace

int32_t RandomKey() {
  if (KeySource()) return KeySource()();
  static std::mt19937_64 generator = [] {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device()};
    return std::mt19937_64(seed);
  }();
  return static_cast<int32_t>(static_cast<uint32_t>(generator() >> 32));
}

void SetRandomKeySource(std::function<int32_t()> source) { KeySource() = std::move(source); }

// ---------------------------------------------------------------------------------------
// Connections: one per file and process, shared by its database handles.

void Configure(Connection& c) {
  sqlite3_extended_result_codes(c.db, 1);
  sqlite3_busy_timeout(c.db, 2000);
  jet::RegisterFunctions(c.db);
  if (!c.readOnly) {
    // One file that a backup can take whole, written through before a commit returns.
    c.Exec("PRAGMA journal_mode=DELETE");
    c.Exec("PRAGMA synchronous=FULL");
  }
}

// Reads the file's schema, so that a file that is no database fails here and not later.
void Validate(Connection& c) {
  Owned o;
  sqlite3_stmt* s = c.Prepare("SELECT count(*) FROM main.sqlite_master", &o);
  const int rc = sqlite3_step(s);
  if (rc != SQLITE_ROW) c.Fail(rc);
  if (!c.readOnly && sqlite3_db_readonly(c.db, "main") == 1)
    RaiseReadOnly(c.path);
}

std::shared_ptr<Connection> OpenSqlite(const std::string& path, const std::string& fs, int flags, bool readOnly) {
  auto c = std::make_shared<Connection>();
  c->path = path;
  c->fsPath = fs;
  c->readOnly = readOnly;
  const int rc = sqlite3_open_v2(fs.c_str(), &c->db, flags | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE, nullptr);
  if (rc != SQLITE_OK) c->Fail(rc);
  Configure(*c);
  return c;
}

namespace {

ColumnMeta ColumnFromSql(const std::string& name, const std::string& declared, const char* dflt) {
  ColumnMeta m;
  m.name = name;
  std::vector<std::string> words;
  std::string w;
  for (char ch : declared + " ") {
    if (std::isalnum(static_cast<unsigned char>(ch)) || ch == '_') {
      w += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    } else if (!w.empty()) {
      words.push_back(w);
      w.clear();
    }
  }
  m.type = dbMemo;
  if (!words.empty()) {
    bool known = false;
    for (const auto& t : kTypeNames) {
      if (words[0] == t.sql) { m.type = t.type; known = true; }
    }
    // A file made by other means: SQLite's own affinities.
    if (!known && words[0].find("INT") != std::string::npos) m.type = dbLong;
    else if (!known && (words[0].find("REAL") != std::string::npos || words[0].find("FLOA") != std::string::npos ||
                        words[0].find("DOUB") != std::string::npos)) m.type = dbDouble;
  }
  const bool genUnique = std::find(words.begin(), words.end(), "GENUNIQUEID") != words.end();
  m.autoNumber = std::find(words.begin(), words.end(), "AUTONUMBER") != words.end() && m.type == dbLong;
  if (genUnique && m.autoNumber) m.def = ParseDefault(kGenUniqueID, m.type, true);
  else m.def = DefaultFromSql(dflt, m.type);
  return m;
}

}  // namespace

std::string ColumnDdl(const std::string& name, int type, bool autoNumber, const DefaultValue& def) {
  std::string sql = QuoteName(name) + " " + TypeSql(type);
  if (autoNumber) sql += " AUTONUMBER";
  if (def.genUniqueId) sql += " GENUNIQUEID";
  else if (!def.sql.empty()) sql += " DEFAULT " + def.sql;
  return sql;
}

std::shared_ptr<TableMeta> Connection::Table(const std::string& name) {
  const std::string key = Lower(name);
  auto it = tables.find(key);
  if (it != tables.end()) return it->second;
  auto meta = std::make_shared<TableMeta>();
  {
    Owned o;
    sqlite3_stmt* s = Prepare("SELECT name FROM main.sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE", &o);
    sqlite3_bind_text(s, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_DONE) return nullptr;
    if (rc != SQLITE_ROW) Fail(rc);
    meta->info.name = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
  }
  Owned o;
  sqlite3_stmt* s = Prepare("SELECT name, type, dflt_value FROM pragma_table_info(?1, 'main') ORDER BY cid", &o);
  sqlite3_bind_text(s, 1, meta->info.name.data(), static_cast<int>(meta->info.name.size()), SQLITE_STATIC);
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    const char* declared = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    ColumnMeta m = ColumnFromSql(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), declared ? declared : "",
                                 reinterpret_cast<const char*>(sqlite3_column_text(s, 2)));
    if (m.autoNumber && meta->autoColumn < 0) meta->autoColumn = static_cast<int>(meta->cols.size());
    meta->info.columns.push_back({m.name, m.type});
    meta->cols.push_back(std::move(m));
  }
  if (rc != SQLITE_DONE) Fail(rc);
  tables[key] = meta;
  return meta;
}

std::vector<std::string> Connection::IndexSql(const std::string& table) {
  std::vector<std::string> out;
  Owned o;
  sqlite3_stmt* s = Prepare(
      "SELECT sql FROM main.sqlite_master WHERE type = 'index' AND tbl_name = ?1 COLLATE NOCASE AND sql IS NOT NULL "
      "ORDER BY rowid", &o);
  sqlite3_bind_text(s, 1, table.data(), static_cast<int>(table.size()), SQLITE_STATIC);
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
  if (rc != SQLITE_DONE) Fail(rc);
  return out;
}

// SQLite cannot change a column's default in place, so the table is built anew with
// its rows, rowids and indexes, all in one unit.
void Connection::ChangeDefault(const std::string& table, const std::string& column, const std::string& value) {
  ForgetSchema();
  const auto meta = Table(table);
  if (!meta) Raise(errTableNotFound, table);
  const int target = meta->info.Find(column);
  if (target < 0) Raise(errItemNotFound);
  std::vector<std::string> defs, names;
  for (size_t i = 0; i < meta->cols.size(); ++i) {
    const ColumnMeta& c = meta->cols[i];
    const DefaultValue def = static_cast<int>(i) == target ? ParseDefault(value, c.type, c.autoNumber) : c.def;
    defs.push_back(ColumnDdl(c.name, c.type, c.autoNumber, def));
    names.push_back(QuoteName(c.name));
  }
  std::string list;
  for (size_t i = 0; i < names.size(); ++i) list += (i ? ", " : "") + names[i];
  std::string ddl;
  for (size_t i = 0; i < defs.size(); ++i) ddl += (i ? ", " : "") + defs[i];
  const std::vector<std::string> indexes = IndexSql(meta->info.name);
  const std::string name = QuoteName(meta->info.name);
  AsOneUnit(*this, [&] {
    Exec("CREATE TABLE main.\"qve_rebuild\" (" + ddl + ")");
    Exec("INSERT INTO main.\"qve_rebuild\" (rowid, " + list + ") SELECT rowid, " + list + " FROM main." + name);
    Exec("DROP TABLE main." + name);
    Exec("ALTER TABLE main.\"qve_rebuild\" RENAME TO " + name);
    for (const auto& sql : indexes) Exec(sql);
  });
}

std::string Connection::Attach(const std::string& fs, const std::string& path) {
  auto it = attached.find(fs);
  if (it != attached.end()) return it->second;
  const std::string alias = "qve_in" + std::to_string(nextAlias++);
  {
    Owned o;
    sqlite3_stmt* s = Prepare("ATTACH DATABASE ?1 AS " + alias, &o);
    sqlite3_bind_text(s, 1, fs.data(), static_cast<int>(fs.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE) RaiseFor(rc, sqlite3_errmsg(db), path);
  }
  attached[fs] = alias;
  Owned o;
  sqlite3_stmt* s = Prepare("SELECT count(*) FROM " + alias + ".sqlite_master", &o);
  const int rc = sqlite3_step(s);
  if (rc != SQLITE_ROW) {
    const std::string message = sqlite3_errmsg(db);
    if (!InTransaction()) {
      sqlite3_exec(db, ("DETACH DATABASE " + alias).c_str(), nullptr, nullptr, nullptr);
      attached.erase(fs);
    }
    RaiseFor(rc, message, path);
  }
  // Inside a transaction the level cannot change; SQLite's default here is FULL too.
  if (!InTransaction()) Exec("PRAGMA " + alias + ".synchronous=FULL");
  return alias;
}

int32_t Connection::InsertIn(const jet::InsertInPlan& plan) {
  const std::string fs = CheckExistingFile(plan.path, true);
  if (fs == fsPath) Raise(errFileInUse, plan.path);
  const std::string alias = Attach(fs, plan.path);
  std::vector<std::string> target;
  std::string targetName;
  {
    Owned o;
    sqlite3_stmt* s = Prepare("SELECT name FROM " + alias + ".sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE", &o);
    sqlite3_bind_text(s, 1, plan.targetTable.data(), static_cast<int>(plan.targetTable.size()), SQLITE_STATIC);
    if (sqlite3_step(s) != SQLITE_ROW) Raise(errTableNotFound, plan.targetTable);
    targetName = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
  }
  {
    Owned o;
    sqlite3_stmt* s = Prepare("SELECT name FROM pragma_table_info(?1, '" + alias + "') ORDER BY cid", &o);
    sqlite3_bind_text(s, 1, targetName.data(), static_cast<int>(targetName.size()), SQLITE_STATIC);
    while (sqlite3_step(s) == SQLITE_ROW) target.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
  }
  // Columns go by name, as the engine matches them for SELECT *.
  std::string list;
  for (const auto& c : plan.source->columns) {
    if (std::none_of(target.begin(), target.end(), [&](const std::string& t) { return SameText(t, c.name); }))
      Raise(errInsertUnknownField, c.name);
    list += (list.empty() ? "" : ", ") + QuoteName(c.name);
  }
  Owned o;
  sqlite3_stmt* s = Prepare("INSERT INTO " + alias + "." + QuoteName(targetName) + " (" + list + ") SELECT " + list +
                                " FROM main." + QuoteName(plan.source->name) + plan.whereSql, &o);
  Step(s);
  const int32_t n = sqlite3_changes(db);
  if (!InTransaction()) DetachAll();  // else when the transaction ends
  return n;
}

// --- Database ---

DatabaseImpl& Database::Impl() const {
  if (!impl_) Raise(errObjectNotSet);
  return *impl_;
}

void Database::Execute(const std::string& sql, int) {
  auto& d = Impl();
  Connection& c = d.C();
  std::vector<std::shared_ptr<TableMeta>> used;
  const jet::Statement st = TranslateOn(c, sql, &used);
  if (st.kind == jet::Statement::Select) Raise(errCannotExecuteSelect);
  if (d.readOnly || c.readOnly) Raise(errReadOnly);
  c.CheckTransactionAlive();
  if (st.kind == jet::Statement::Delete) {
    Owned o;
    c.Step(c.Prepare(st.deleteSql, &o));
    d.recordsAffected = sqlite3_changes(c.db);
  } else {
    d.recordsAffected = c.InsertIn(st.insert);
  }
}

int32_t Database::RecordsAffected() const { return Impl().recordsAffected; }

const std::string& Database::Name() const {
  auto& d = Impl();
  d.C();
  return d.name;
}

bool Database::Updatable() const {
  auto& d = Impl();
  return !d.readOnly && !d.C().readOnly;
}

void Database::Close() {
  auto& d = Impl();
  d.C();
  d.open = false;
  d.conn.reset();
}

bool Database::IsOpen() const { return impl_ && impl_->open; }

std::string Database::Setting(const std::string& name) const {
  Connection& c = Impl().C();
  if (name != "journal_mode" && name != "synchronous") Raise(errItemNotFound, "", "(" + name + ")");
  Owned o;
  sqlite3_stmt* s = c.Prepare("PRAGMA main." + name, &o);
  const int rc = sqlite3_step(s);
  if (rc != SQLITE_ROW) c.Fail(rc);
  const unsigned char* text = sqlite3_column_text(s, 0);
  return text ? reinterpret_cast<const char*>(text) : "";
}

// --- workspace ---

void Workspace::Join(const std::shared_ptr<Connection>& c) {
  if (depth_ == 0 || std::find(members_.begin(), members_.end(), c) != members_.end()) return;
  for (int level = 1; level <= depth_; ++level) c->Begin(level);
  members_.push_back(c);
}

void Workspace::BeginTrans() {
  ++depth_;
  auto& live = DBEngine().live_;
  for (const auto& w : live) {
    if (auto c = w.lock(); c && std::find(members_.begin(), members_.end(), c) == members_.end()) {
      for (int level = 1; level < depth_; ++level) c->Begin(level);
      members_.push_back(c);
    }
  }
  for (const auto& c : members_) c->Begin(depth_);
}

void Workspace::CommitTrans() {
  if (depth_ == 0) Raise(errNoTransaction);
  std::optional<EngineError> failure;
  for (size_t i = 0; i < members_.size(); ++i) {
    try {
      members_[i]->Commit(depth_);
    } catch (const EngineError& e) {
      failure = e;
      for (size_t j = i; j < members_.size(); ++j) {
        try {
          members_[j]->Rollback(depth_);
        } catch (const EngineError&) {
        }
      }
      break;
    }
  }
  if (--depth_ == 0) {
    for (const auto& c : members_) c->DetachAll();
    members_.clear();
  }
  if (failure) throw *failure;
}

void Workspace::Rollback() {
  if (depth_ == 0) Raise(errNoTransaction);
  for (const auto& c : members_) {
    try {
      c->Rollback(depth_);
    } catch (const EngineError&) {
    }
  }
  if (--depth_ == 0) {
    for (const auto& c : members_) c->DetachAll();
    members_.clear();
  }
}

// --- engine ---

Engine& DBEngine() {
  static Engine engine;
  return engine;
}

Workspace& Engine::Workspaces(int index) {
  if (index != 0) Raise(errItemNotFound);
  return workspace_;
}

namespace {

// A crash in the middle of a write leaves a hot journal beside the file; only a
// read-write connection plays it back, and a read-only one would refuse the file. So
// before a read-only opening the journal is rolled back through a short read-write
// connection, when the file and its folder may be written; otherwise the read-only
// opening reports what it finds.
void RecoverHotJournal(const std::string& fs) {
  const std::string journal = fs + "-journal";
  struct stat st {};
  if (::stat(journal.c_str(), &st) != 0 || st.st_size == 0) return;
  const std::string dir = FsName(QFileInfo(QFile::decodeName(fs.c_str())).absolutePath());
  if (::access(fs.c_str(), W_OK) != 0 || ::access(dir.c_str(), W_OK) != 0) return;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(fs.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(db, 2000);
    // The first read takes the shared lock, which finds the journal hot and rolls it back.
    sqlite3_exec(db, "SELECT count(*) FROM main.sqlite_master", nullptr, nullptr, nullptr);
  }
  sqlite3_close_v2(db);
}

}  // namespace

bool Engine::IsInUse(const std::string& fsPath) const {
  return std::any_of(live_.begin(), live_.end(), [&](const auto& w) {
    auto c = w.lock();
    return c && c->fsPath == fsPath;
  });
}

std::shared_ptr<Connection> Engine::Connect(const std::string& path, bool readOnly) {
  const std::string fs = CheckExistingFile(path, !readOnly);
  std::erase_if(live_, [](const auto& w) { return w.expired(); });
  for (const auto& w : live_) {
    auto c = w.lock();
    if (c && c->fsPath == fs && (readOnly || !c->readOnly)) return c;
  }
  if (readOnly && !IsInUse(fs)) RecoverHotJournal(fs);
  auto c = OpenSqlite(path, fs, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, readOnly);
  Validate(*c);
  live_.push_back(c);
  workspace_.Join(c);
  return c;
}

Database Engine::OpenDatabase(const std::string& path, bool, bool readOnly) {
  auto d = std::make_shared<DatabaseImpl>();
  d->conn = Connect(path, readOnly);
  d->name = path;
  d->readOnly = readOnly;
  return Database(d);
}

}  // namespace qve::dao
