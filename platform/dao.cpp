#include "platform/dao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstring>
#include <map>
#include <optional>
#include <random>
#include <unordered_map>

#include "platform/asciitext.h"
#include "platform/cp1252.h"
#include "platform/vb.h"

namespace qve::dao {

using jet::ColumnInfo;
using jet::QuoteName;
using jet::TableInfo;

namespace {

constexpr int64_t kNoKey = INT64_MIN;
constexpr int64_t kFetchBatch = 256;  // rows of a whole table read together

using qve::ascii::SameText;
using qve::ascii::Lower;

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// --- paths: byte texts at the interface, the file system's encoding below ---

QString ToQPath(const std::string& bytes) { return FromBytes(bytes); }

std::string FsName(const QString& path) {
  const QByteArray b = QFile::encodeName(path);
  return std::string(b.constData(), static_cast<size_t>(b.size()));
}

bool HasWriteBits(const QFileInfo& fi) {
  return fi.permissions() & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther);
}

// An existing database file: its absolute name for SQLite, or the engine's error.
std::string CheckExistingFile(const std::string& path, bool forWriting) {
  if (path.empty()) Raise(errFileNotFound, path);
  const QFileInfo fi(ToQPath(path));
  if (!fi.absoluteDir().exists()) Raise(errInvalidPath, path);
  if (!fi.exists() || !fi.isFile()) Raise(errFileNotFound, path);
  const std::string fs = FsName(fi.canonicalFilePath());
  if (::access(fs.c_str(), R_OK) != 0) Raise(errCannotOpenFile, path);
  if (forWriting) {
    // The rollback journal is made beside the file, so its folder must be writable too.
    const std::string dir = FsName(fi.canonicalPath());
    if (!HasWriteBits(fi) || ::access(fs.c_str(), W_OK) != 0 || ::access(dir.c_str(), W_OK) != 0)
      Raise(errCannotOpenFile, path, "(the file or its folder is read-only)");
  }
  // SQLite takes an empty file for an empty database; the engine does not.
  if (fi.size() == 0) Raise(errNotADatabase, path);
  return fs;
}

// A path for a new file: its absolute name, or the engine's error.
std::string CheckNewFile(const std::string& path) {
  if (path.empty()) Raise(errInvalidPath, path);
  const QFileInfo fi(ToQPath(path));
  if (!fi.absoluteDir().exists()) Raise(errInvalidPath, path);
  if (fi.exists()) Raise(errDatabaseExists);
  return FsName(QDir::cleanPath(fi.absoluteFilePath()));
}

void SyncFile(const std::string& fs) {
  const int fd = ::open(fs.c_str(), O_RDONLY);
  if (fd < 0) Raise(errDiskIo, "", "(" + std::string(std::strerror(errno)) + ")");
  const int rc = ::fsync(fd);
  ::close(fd);
  if (rc != 0) Raise(errDiskIo, "", "(" + std::string(std::strerror(errno)) + ")");
}

void SyncFolderOf(const std::string& fs) {
  const std::string dir = FsName(QFileInfo(QFile::decodeName(fs.c_str())).absolutePath());
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// --- SQLite results as the engine's errors ---

[[noreturn]] void RaiseFor(int rc, const std::string& message, const std::string& path) {
  if (message.rfind("qve:", 0) == 0) {
    const size_t colon = message.find(':', 4);
    int number = errReserved;
    std::from_chars(message.data() + 4, message.data() + colon, number);
    throw EngineError(number, message.substr(colon + 1));
  }
  switch (rc & 0xff) {
    case SQLITE_NOTADB: case SQLITE_CORRUPT: Raise(errNotADatabase, path);
    case SQLITE_READONLY: Raise(errReadOnly, "", "(" + message + ")");
    case SQLITE_BUSY: case SQLITE_LOCKED: Raise(errLocked);
    case SQLITE_FULL: Raise(errDiskFull);
    case SQLITE_IOERR: Raise(errDiskIo, "", "(" + message + ")");
    case SQLITE_CONSTRAINT: Raise(errDuplicateValue);
    case SQLITE_TOOBIG: Raise(errFieldTooSmall);
    case SQLITE_CANTOPEN: case SQLITE_PERM: case SQLITE_AUTH: Raise(errCannotOpenFile, path);
    default: break;
  }
  if (message.find("unsupported file format") != std::string::npos) Raise(errUnrecognizedFormat, path);
  Raise(errReserved, "3000", "(" + message + ")");
}

// --- column types ---

struct TypeName {
  int type;
  const char* sql;
};
constexpr TypeName kTypeNames[] = {{dbBoolean, "BOOLEAN"}, {dbByte, "BYTE"},     {dbInteger, "SHORT"},
                                   {dbLong, "LONG"},       {dbSingle, "SINGLE"}, {dbDouble, "DOUBLE"},
                                   {dbDate, "DATETIME"},   {dbText, "TEXT"},     {dbMemo, "LONGTEXT"}};

const char* TypeSql(int type) {
  for (const auto& t : kTypeNames) {
    if (t.type == type) return t.sql;
  }
  Raise(errInvalidFieldType);
}

int SizeOf(int type) {
  switch (type) {
    case dbBoolean: case dbByte: return 1;
    case dbInteger: return 2;
    case dbLong: case dbSingle: return 4;
    case dbDouble: case dbDate: return 8;
    case dbText: return 255;
    default: return 0;
  }
}

void CheckName(const std::string& name) {
  const bool bad = name.empty() || name.size() > 64 || name[0] == ' ' ||
                   std::any_of(name.begin(), name.end(), [](char c) {
                     return static_cast<unsigned char>(c) < 32 || std::strchr(".!`[]\"", c) != nullptr;
                   });
  if (bad) Raise(errInvalidName, name);
}

// A default value: the engine's text, the SQL that stores it and the value a new
// record starts with.
struct DefaultValue {
  std::string text;
  std::string sql;
  bool genUniqueId = false;
  Variant value = Variant::Null();
};

std::string HexBlob(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string s = "x'";
  for (unsigned char c : bytes) {
    s += digits[c >> 4];
    s += digits[c & 15];
  }
  return s + "'";
}

bool ParseNumber(const std::string& t, double* out) {
  if (t.empty()) return false;
  const char* b = t.data();
  const char* e = b + t.size();
  if (*b == '+') ++b;
  auto r = std::from_chars(b, e, *out);
  return r.ec == std::errc() && r.ptr == e;
}

Variant Coerce(Variant v, int type);

DefaultValue ParseDefault(const std::string& given, int type, bool autoNumber) {
  DefaultValue d;
  d.text = given;
  const std::string t = Trim(given);
  if (t.empty()) {
    d.text.clear();
    if (type == dbBoolean) d.value = Variant(false);
    return d;
  }
  if (SameText(t, kGenUniqueID)) {
    if (!autoNumber) Raise(errInvalidArgument, "", "(GenUniqueID() needs an automatic number)");
    d.genUniqueId = true;
    return d;
  }
  std::string literal;
  bool isText = false;
  double number = 0;
  if (t.size() >= 2 && (t[0] == '"' || t[0] == '\'') && t.back() == t[0]) {
    isText = true;
    for (size_t i = 1; i + 1 < t.size(); ++i) {
      literal += t[i];
      if (t[i] == t[0] && i + 2 < t.size() && t[i + 1] == t[0]) ++i;
    }
  } else if (SameText(t, "True") || SameText(t, "Yes") || SameText(t, "On")) {
    number = -1;
    literal = "-1";
  } else if (SameText(t, "False") || SameText(t, "No") || SameText(t, "Off")) {
    literal = "0";
  } else if (ParseNumber(t, &number)) {
    literal = t;
  } else {
    Raise(errInvalidArgument, "", "(the default value '" + t + "' is no constant)");
  }
  if (jet::IsTextType(type)) {
    d.sql = HexBlob(literal);
    d.value = Variant(literal);
    return d;
  }
  if (isText && !ParseNumber(literal, &number)) Raise(errConversion);
  d.value = Coerce(Variant(number), type);
  d.sql = type == dbBoolean ? (d.value.toBool() ? "-1" : "0")
          : (type == dbSingle || type == dbDouble || type == dbDate) ? std::string(literal)
                                                                       : std::to_string(static_cast<int64_t>(d.value.toDouble()));
  return d;
}

// The default a column's SQL carries, back as the engine's text.
DefaultValue DefaultFromSql(const char* sql, int type) {
  if (!sql || SameText(sql, "NULL")) return ParseDefault("", type, false);
  const std::string s = sql;
  if (s.size() >= 3 && (s[0] == 'x' || s[0] == 'X') && s[1] == '\'') {
    std::string bytes;
    for (size_t i = 2; i + 2 < s.size(); i += 2) bytes += static_cast<char>(std::stoi(s.substr(i, 2), nullptr, 16));
    DefaultValue d = ParseDefault("", type, false);
    d.text = bytes;
    d.sql = s;
    d.value = jet::IsTextType(type) ? Variant(bytes) : Coerce(Variant(bytes), type);
    return d;
  }
  return ParseDefault(s, type, false);  // a number, or a quoted text
}

// --- values in and out ---

Variant Coerce(Variant v, int type) {
  if (v.isEmpty() || v.isNull()) return type == dbBoolean ? Variant(false) : Variant::Null();
  if (jet::IsTextType(type)) return v.isString() ? std::move(v) : Variant(v.toText());
  if (v.isString() && !v.isNumeric()) {
    if (type == dbBoolean && (SameText(v.str(), "True") || SameText(v.str(), "False"))) return Variant(v.toBool());
    Raise(errConversion);
  }
  const double d = v.toDouble();
  auto whole = [&](double lo, double hi) {
    const double r = vb::RoundHalfEven(d);
    if (!(r >= lo && r <= hi)) Raise(errNumericOverflow);
    return r;
  };
  switch (type) {
    case dbBoolean: return Variant(v.toBool());
    case dbByte: return Variant(static_cast<uint8_t>(whole(0, 255)));
    case dbInteger: return Variant(static_cast<int16_t>(whole(-32768, 32767)));
    case dbLong: return Variant(static_cast<int32_t>(whole(-2147483648.0, 2147483647.0)));
    case dbSingle:
      if (std::fabs(d) > 3.402823466e38) Raise(errNumericOverflow);
      return Variant(static_cast<float>(d));
    case dbDouble: return Variant(d);
    case dbDate: return Variant::Date(d);
    default: Raise(errInvalidFieldType);
  }
}

// Binds a value that Coerce has shaped. Texts are bound as BLOBs without a copy: the
// value must live until the statement has run.
void Bind(sqlite3_stmt* s, int i, const Variant& v) {
  switch (v.type()) {
    case VarType::Empty: case VarType::Null: sqlite3_bind_null(s, i); break;
    case VarType::String:
      sqlite3_bind_blob(s, i, v.str().data(), static_cast<int>(v.str().size()), SQLITE_STATIC);
      break;
    case VarType::Single: case VarType::Double: case VarType::Currency: sqlite3_bind_double(s, i, v.toDouble()); break;
    case VarType::Date: sqlite3_bind_double(s, i, v.dateSerial()); break;
    default: sqlite3_bind_int64(s, i, static_cast<int64_t>(v.toDouble())); break;
  }
}

std::function<int32_t()>& KeySource() {
  static std::function<int32_t()> source;
  return source;
}

int32_t RandomKey() {
  if (KeySource()) return KeySource()();
  static std::mt19937_64 generator = [] {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device()};
    return std::mt19937_64(seed);
  }();
  return static_cast<int32_t>(static_cast<uint32_t>(generator() >> 32));
}

// A statement used once, finalized on every path out.
struct Owned {
  sqlite3_stmt* s = nullptr;
  ~Owned() { sqlite3_finalize(s); }
};

// A cached statement in use: reset and unbound on every path out.
struct InUse {
  explicit InUse(sqlite3_stmt* st) : s(st) {}
  ~InUse() {
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
  }
  sqlite3_stmt* s;
};

}  // namespace

// ---------------------------------------------------------------------------------------
// Connections: one per file and process, shared by its database handles.

struct ColumnMeta {
  std::string name;
  int type = dbLong;
  bool autoNumber = false;
  DefaultValue def;
};

struct TableMeta {
  TableInfo info;
  std::vector<ColumnMeta> cols;
  int autoColumn = -1;
};

struct Connection {
  sqlite3* db = nullptr;
  std::string path;    // as the caller gave it, for messages
  std::string fsPath;  // absolute, in the file system's encoding
  bool readOnly = false;
  int levels = 0;      // workspace transaction levels begun on this connection
  uint64_t generation = 0;
  std::map<std::string, std::shared_ptr<TableMeta>> tables;
  std::unordered_map<std::string, sqlite3_stmt*> statements;
  std::vector<int32_t> reservedKeys;  // keys drawn by AddNew and not yet written (few)
  std::map<std::string, std::string> attached;  // file -> schema alias
  int nextAlias = 1;

  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() {
    for (auto& [sql, s] : statements) sqlite3_finalize(s);
    sqlite3_close_v2(db);
  }

  [[noreturn]] void Fail(int rc) const { RaiseFor(rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc), path); }

  void Exec(const std::string& sql) {
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) Fail(rc);
  }

  sqlite3_stmt* Prepare(const std::string& sql, Owned* owner) {
    const int rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &owner->s, nullptr);
    if (rc != SQLITE_OK) Fail(rc);
    return owner->s;
  }

  // Statements the engine makes itself carry no values, so there are few of them and
  // each is prepared once.
  sqlite3_stmt* Cached(const std::string& sql) {
    auto it = statements.find(sql);
    if (it != statements.end()) return it->second;
    sqlite3_stmt* s = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &s, nullptr);
    if (rc != SQLITE_OK) Fail(rc);
    statements.emplace(sql, s);
    return s;
  }

  void Step(sqlite3_stmt* s) {
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) Fail(rc);
  }

  // Changes whenever any row of the file may have changed through this process.
  uint64_t Stamp() const { return static_cast<uint64_t>(sqlite3_total_changes64(db)) + (generation << 40); }

  bool InTransaction() const { return sqlite3_get_autocommit(db) == 0; }

  // A write inside the workspace's transaction after SQLite ended it on an error would
  // be committed by itself; refuse it instead.
  void CheckTransactionAlive() const {
    if (levels > 0 && !InTransaction())
      Raise(errInvalidOperation, "", "(the transaction was ended by an earlier error; roll it back)");
  }

  void Begin(int level) {
    Exec(level == 1 ? std::string("BEGIN") : "SAVEPOINT qve_t" + std::to_string(level));
    levels = level;
  }
  void Commit(int level) {
    if (level == 1 && !InTransaction()) {
      levels = 0;
      Raise(errInvalidOperation, "", "(the transaction was ended by an earlier error and nothing was written)");
    }
    Exec(level == 1 ? std::string("COMMIT") : "RELEASE qve_t" + std::to_string(level));
    levels = level - 1;
  }
  void Rollback(int level) {
    ++generation;
    levels = level - 1;
    if (level == 1) {
      if (InTransaction()) Exec("ROLLBACK");
    } else {
      Exec("ROLLBACK TO qve_t" + std::to_string(level));
      Exec("RELEASE qve_t" + std::to_string(level));
    }
  }
  void DetachAll() {
    for (const auto& [file, alias] : attached) sqlite3_exec(db, ("DETACH DATABASE " + alias).c_str(), nullptr, nullptr, nullptr);
    attached.clear();
  }

  std::shared_ptr<TableMeta> Table(const std::string& name);
  void ForgetSchema() { tables.clear(); }
  int32_t InsertIn(const jet::InsertInPlan& plan);
  std::string Attach(const std::string& fs, const std::string& path);
  void ChangeDefault(const std::string& table, const std::string& column, const std::string& value);
  std::vector<std::string> IndexSql(const std::string& table);
};

namespace {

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
    Raise(errCannotOpenFile, c.path, "(the file is read-only)");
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

std::string ColumnDdl(const std::string& name, int type, bool autoNumber, const DefaultValue& def) {
  std::string sql = QuoteName(name) + " " + TypeSql(type);
  if (autoNumber) sql += " AUTONUMBER";
  if (def.genUniqueId) sql += " GENUNIQUEID";
  else if (!def.sql.empty()) sql += " DEFAULT " + def.sql;
  return sql;
}

// Runs DDL as one unit: all of it or none.
template <class F>
void AsOneUnit(Connection& c, F work) {
  c.Exec("SAVEPOINT qve_ddl");
  try {
    work();
  } catch (...) {
    sqlite3_exec(c.db, "ROLLBACK TO qve_ddl; RELEASE qve_ddl", nullptr, nullptr, nullptr);
    c.ForgetSchema();
    throw;
  }
  c.Exec("RELEASE qve_ddl");
  c.ForgetSchema();
}

}  // namespace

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

// ---------------------------------------------------------------------------------------
// Recordsets

namespace {

// One value as read from SQLite; a text's bytes live in the recordset's arena.
struct StoredCell {
  jet::Cell::Kind kind = jet::Cell::Null;
  uint32_t len = 0;
  union {
    int64_t i;
    double d;
    size_t off;
  } v{0};
};

constexpr uint32_t kNoBlock = UINT32_MAX;

struct RowSlot {
  enum State : uint8_t { Unread, Read, Gone };
  uint64_t stamp = 0;
  State state = Unread;
  uint32_t block = kNoBlock;  // the row's cells: cells[block * width ...]
};

Variant CellToVariant(const StoredCell& c, int type, const std::string& arena) {
  switch (c.kind) {
    case jet::Cell::Null: return Variant::Null();
    case jet::Cell::Int: {
      const int64_t v = c.v.i;
      switch (type) {
        case dbBoolean: return Variant(v != 0);
        case dbByte: return Variant(static_cast<uint8_t>(v));
        case dbInteger: return Variant(static_cast<int16_t>(v));
        case dbLong: return Variant(static_cast<int32_t>(v));
        case dbSingle: return Variant(static_cast<float>(v));
        case dbDouble: return Variant(static_cast<double>(v));
        case dbDate: return Variant::Date(static_cast<double>(v));
        case dbText: case dbMemo: return Variant(std::to_string(v));
        default:  // a computed column: a Long when it fits, else a Double
          if (v >= INT32_MIN && v <= INT32_MAX) return Variant(static_cast<int32_t>(v));
          return Variant(static_cast<double>(v));
      }
    }
    case jet::Cell::Real:
      if (type == dbDate) return Variant::Date(c.v.d);
      if (type == dbSingle) return Variant(static_cast<float>(c.v.d));
      return Variant(c.v.d);
    default:
      return Variant(std::string(arena, c.v.off, c.len));
  }
}

}  // namespace

struct RecordsetImpl {
  std::shared_ptr<Connection> conn;
  std::shared_ptr<const TableMeta> table;
  jet::SelectPlan plan;
  size_t width = 0;        // columns per row
  int type = dbOpenDynaset;
  bool keyed = false;      // rows are found again by rowid and read fresh
  bool lazy = false;       // a whole table: rows are read when first visited
  bool updatable = false;
  bool open = true;
  std::vector<int64_t> keys;    // keyed: the rows' rowids
  std::vector<RowSlot> rowSlots;   // one per row, in the recordset's order
  std::vector<StoredCell> cells;
  std::string arena;
  int64_t pos = 0;
  bool onDeleted = false;  // the current record was deleted; pos is the next one
  bool noMatch = false;
  int editMode = dbEditNone;
  std::vector<Variant> buffer;
  std::vector<bool> changed;
  int64_t editKey = 0;
  bool hasReserved = false;
  int32_t reservedKey = 0;
  int64_t lastModified = kNoKey;
  std::unordered_map<int64_t, int64_t> posOfKey;
  bool posOfKeyValid = false;
  bool repeatsColumns = false;  // a table column listed twice
  size_t lastField = 0;
  // The engine's own statements, prepared once per connection.
  sqlite3_stmt* rowStmt = nullptr;
  sqlite3_stmt* rangeStmt = nullptr;
  sqlite3_stmt* insertStmt = nullptr;
  sqlite3_stmt* keyStmt = nullptr;

  ~RecordsetImpl() { ReleaseKey(); }

  int64_t Count() const { return static_cast<int64_t>(rowSlots.size()); }
  bool HasCurrent() const { return !onDeleted && pos >= 0 && pos < Count(); }
  void CheckOpen() const {
    if (!open) Raise(errObjectInvalid);
  }
  void CheckUpdatable() const {
    if (!updatable) Raise(errReadOnly);
  }

  void ReleaseKey() {
    if (hasReserved && conn) std::erase(conn->reservedKeys, reservedKey);
    hasReserved = false;
  }
  // Leaving a record drops a pending AddNew or Edit, as the engine does.
  void Discard() {
    editMode = dbEditNone;
    ReleaseKey();
  }

  StoredCell* Block(RowSlot& slot) {
    if (slot.block == kNoBlock) {
      slot.block = static_cast<uint32_t>(cells.size() / width);
      cells.resize(cells.size() + width);
    }
    return &cells[slot.block * width];
  }

  void ReadRow(sqlite3_stmt* s, int first, RowSlot& slot) {
    StoredCell* out = Block(slot);
    for (size_t i = 0; i < width; ++i) {
      const int col = first + static_cast<int>(i);
      StoredCell& c = out[i];
      switch (sqlite3_column_type(s, col)) {
        case SQLITE_NULL: c.kind = jet::Cell::Null; break;
        case SQLITE_INTEGER: c.kind = jet::Cell::Int; c.v.i = sqlite3_column_int64(s, col); break;
        case SQLITE_FLOAT: c.kind = jet::Cell::Real; c.v.d = sqlite3_column_double(s, col); break;
        default: {
          const void* p = sqlite3_column_blob(s, col);
          c.kind = jet::Cell::Bytes;
          c.len = static_cast<uint32_t>(sqlite3_column_bytes(s, col));
          c.v.off = arena.size();
          arena.append(static_cast<const char*>(p), c.len);
        }
      }
    }
    slot.state = RowSlot::Read;
    slot.stamp = conn->Stamp();
  }

  void MarkGone(RowSlot& slot) {
    slot.state = RowSlot::Gone;
    slot.stamp = conn->Stamp();
  }

  void Load() {
    Owned o;
    sqlite3_stmt* s = conn->Prepare(lazy ? plan.keySql : plan.sql, &o);
    const int first = plan.updatable ? 1 : 0;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      if (keyed) keys.push_back(sqlite3_column_int64(s, 0));
      rowSlots.emplace_back();
      if (!lazy) ReadRow(s, first, rowSlots.back());
    }
    if (rc != SQLITE_DONE) conn->Fail(rc);
    if (lazy) std::sort(keys.begin(), keys.end());  // a whole table is in rowid order
  }

  // Reads the row at p again. A whole table's rows are in rowid order, so the rows
  // around p come with it in one statement: each statement outside a transaction costs
  // SQLite a lock and a check of the file, far more than reading a row.
  void Fetch(int64_t p) {
    if (lazy) return FetchRange(p, std::min<int64_t>(p + kFetchBatch, Count()) - 1);
    if (!rowStmt) rowStmt = conn->Cached(plan.rowSql);
    InUse use(rowStmt);
    sqlite3_bind_int64(rowStmt, 1, keys[static_cast<size_t>(p)]);
    const int rc = sqlite3_step(rowStmt);
    RowSlot& slot = rowSlots[static_cast<size_t>(p)];
    if (rc == SQLITE_ROW) ReadRow(rowStmt, 0, slot);
    else if (rc == SQLITE_DONE) MarkGone(slot);
    else conn->Fail(rc);
  }

  void FetchRange(int64_t first, int64_t last) {
    if (!rangeStmt) rangeStmt = conn->Cached(plan.rangeSql);
    InUse use(rangeStmt);
    sqlite3_bind_int64(rangeStmt, 1, keys[static_cast<size_t>(first)]);
    sqlite3_bind_int64(rangeStmt, 2, keys[static_cast<size_t>(last)]);
    int64_t p = first;
    int rc = SQLITE_DONE;
    while (p <= last && (rc = sqlite3_step(rangeStmt)) == SQLITE_ROW) {
      const int64_t rowid = sqlite3_column_int64(rangeStmt, 0);
      for (; p <= last && keys[static_cast<size_t>(p)] < rowid; ++p) MarkGone(rowSlots[static_cast<size_t>(p)]);
      if (p <= last && keys[static_cast<size_t>(p)] == rowid) ReadRow(rangeStmt, 1, rowSlots[static_cast<size_t>(p++)]);
    }
    if (p <= last && rc != SQLITE_DONE && rc != SQLITE_ROW) conn->Fail(rc);
    for (; p <= last; ++p) MarkGone(rowSlots[static_cast<size_t>(p)]);
  }

  // The current row's cells, read again when anything may have changed since.
  const StoredCell* Current() {
    CheckOpen();
    if (onDeleted) Raise(errRecordDeleted);
    if (!HasCurrent()) Raise(errNoCurrentRecord);
    RowSlot* slot = &rowSlots[static_cast<size_t>(pos)];
    if (keyed && (slot->state == RowSlot::Unread || slot->stamp != conn->Stamp())) {
      Fetch(pos);
      slot = &rowSlots[static_cast<size_t>(pos)];
    }
    if (slot->state == RowSlot::Gone) Raise(errRecordDeleted);
    return &cells[slot->block * width];
  }

  Variant ValueAt(int i) {
    if (editMode != dbEditNone) {
      CheckOpen();
      return buffer[static_cast<size_t>(i)];
    }
    return CellToVariant(Current()[i], plan.columns[static_cast<size_t>(i)].type, arena);
  }

  void SetValueAt(int i, Variant v) {
    CheckOpen();
    if (editMode == dbEditNone) Raise(errUpdateWithoutEdit);
    const auto& oc = plan.columns[static_cast<size_t>(i)];
    if (oc.tableColumn < 0) Raise(errFieldNotUpdatable, "", "(" + oc.name + " is computed)");
    const ColumnMeta& cm = table->cols[static_cast<size_t>(oc.tableColumn)];
    if (cm.autoNumber) Raise(errFieldNotUpdatable, "", "(" + oc.name + " is an automatic number)");
    buffer[static_cast<size_t>(i)] = Coerce(std::move(v), cm.type);
    changed[static_cast<size_t>(i)] = true;
    if (!repeatsColumns) return;
    for (size_t j = 0; j < width; ++j) {
      if (plan.columns[j].tableColumn == oc.tableColumn && static_cast<int>(j) != i) {
        buffer[j] = buffer[static_cast<size_t>(i)];
        changed[j] = true;
      }
    }
  }

  // Code reads and sets a record's columns in the same order row after row, so the
  // column after the one asked for last is tried first.
  int FindField(const std::string& name) {
    const size_t hint = lastField + 1 < width ? lastField + 1 : 0;
    if (hint < width && SameText(plan.columns[hint].name, name)) return static_cast<int>(lastField = hint);
    for (size_t i = 0; i < width; ++i) {
      if (SameText(plan.columns[i].name, name)) return static_cast<int>(lastField = i);
    }
    return -1;
  }

  void MoveTo(int64_t p) {
    Discard();
    onDeleted = false;
    noMatch = false;
    pos = std::clamp<int64_t>(p, -1, Count());
  }

  void RequireRows() const {
    if (Count() == 0) Raise(errNoCurrentRecord);
  }

  void BuildPositions() {
    if (posOfKeyValid) return;
    posOfKey.clear();
    posOfKey.reserve(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) posOfKey.emplace(keys[i], static_cast<int64_t>(i));
    posOfKeyValid = true;
  }

  int64_t PositionOf(const Bookmark& b, int64_t key) {
    if (!b.IsSet()) Raise(errInvalidBookmark);
    if (!keyed) {
      if (key < 0 || key >= Count()) Raise(errInvalidBookmark);
      return key;
    }
    BuildPositions();
    auto it = posOfKey.find(key);
    if (it == posOfKey.end()) Raise(errInvalidBookmark);
    return it->second;
  }

  int32_t DrawKey() {
    const ColumnMeta& col = table->cols[static_cast<size_t>(table->autoColumn)];
    const std::string from = " FROM main." + QuoteName(table->info.name);
    if (!col.def.genUniqueId) {
      sqlite3_stmt* s = conn->Cached("SELECT max(" + QuoteName(col.name) + ")" + from);
      InUse use(s);
      conn->Step(s);
      int64_t next = sqlite3_column_int64(s, 0) + 1;
      for (const int32_t k : conn->reservedKeys) next = std::max<int64_t>(next, int64_t{k} + 1);
      if (next > INT32_MAX) Raise(errNumericOverflow);
      return static_cast<int32_t>(next);
    }
    if (!keyStmt) keyStmt = conn->Cached("SELECT 1" + from + " WHERE " + QuoteName(col.name) + " = ?1 LIMIT 1");
    for (;;) {
      const int32_t k = RandomKey();
      if (k == 0 || k == -1 || std::find(conn->reservedKeys.begin(), conn->reservedKeys.end(), k) != conn->reservedKeys.end())
        continue;
      InUse use(keyStmt);
      sqlite3_bind_int64(keyStmt, 1, k);
      const int rc = sqlite3_step(keyStmt);
      if (rc == SQLITE_DONE) return k;
      if (rc != SQLITE_ROW) conn->Fail(rc);
    }
  }

  void AddNew() {
    CheckOpen();
    CheckUpdatable();
    Discard();
    buffer.resize(width);
    changed.assign(width, false);
    for (size_t i = 0; i < width; ++i) {
      const int tc = plan.columns[i].tableColumn;
      buffer[i] = tc >= 0 ? table->cols[static_cast<size_t>(tc)].def.value : Variant::Null();
    }
    if (table->autoColumn >= 0) {
      reservedKey = DrawKey();
      conn->reservedKeys.push_back(reservedKey);
      hasReserved = true;
      for (size_t i = 0; i < width; ++i) {
        if (plan.columns[i].tableColumn == table->autoColumn) buffer[i] = Variant(reservedKey);
      }
    }
    editMode = dbEditAdd;
  }

  void Edit() {
    CheckOpen();
    CheckUpdatable();
    Discard();
    const StoredCell* row = Current();
    buffer.resize(width);
    for (size_t i = 0; i < width; ++i) buffer[i] = CellToVariant(row[i], plan.columns[i].type, arena);
    changed.assign(width, false);
    editKey = keys[static_cast<size_t>(pos)];
    editMode = dbEditInProgress;
  }

  sqlite3_stmt* InsertStatement() {
    if (insertStmt) return insertStmt;
    std::vector<int> cols;
    for (const auto& c : plan.columns) {
      if (c.tableColumn >= 0 && std::find(cols.begin(), cols.end(), c.tableColumn) == cols.end()) cols.push_back(c.tableColumn);
    }
    if (table->autoColumn >= 0 && std::find(cols.begin(), cols.end(), table->autoColumn) == cols.end()) cols.push_back(table->autoColumn);
    std::string names, params;
    for (size_t i = 0; i < cols.size(); ++i) {
      names += (i ? ", " : "") + QuoteName(table->cols[static_cast<size_t>(cols[i])].name);
      params += (i ? ", ?" : "?") + std::to_string(cols[i] + 1);
    }
    insertStmt = conn->Cached("INSERT INTO main." + QuoteName(table->info.name) + " (" + names + ") VALUES (" + params + ")");
    return insertStmt;
  }

  void Insert() {
    sqlite3_stmt* s = InsertStatement();
    InUse use(s);
    // Parameters are numbered by table column, so a column listed twice binds once.
    for (size_t i = 0; i < width; ++i) {
      const int tc = plan.columns[i].tableColumn;
      if (tc >= 0) Bind(s, tc + 1, buffer[i]);
    }
    if (table->autoColumn >= 0) sqlite3_bind_int64(s, table->autoColumn + 1, reservedKey);
    conn->Step(s);
    const int64_t rowid = sqlite3_last_insert_rowid(conn->db);
    const bool atEnd = pos >= Count();
    keys.push_back(rowid);
    rowSlots.emplace_back();
    if (posOfKeyValid) posOfKey[rowid] = Count() - 1;
    if (atEnd) pos = Count();  // a record added at the end leaves the recordset at its end
    lastModified = rowid;
  }

  void UpdateRow() {
    std::vector<int> cols;
    std::vector<size_t> from;
    for (size_t i = 0; i < width; ++i) {
      const int tc = plan.columns[i].tableColumn;
      if (changed[i] && std::find(cols.begin(), cols.end(), tc) == cols.end()) {
        cols.push_back(tc);
        from.push_back(i);
      }
    }
    lastModified = editKey;
    if (cols.empty()) return;
    std::string sets;
    for (size_t i = 0; i < cols.size(); ++i)
      sets += (i ? ", " : "") + QuoteName(table->cols[static_cast<size_t>(cols[i])].name) + " = ?" + std::to_string(i + 1);
    sqlite3_stmt* s = conn->Cached("UPDATE main." + QuoteName(table->info.name) + " SET " + sets + " WHERE rowid = ?" +
                                   std::to_string(cols.size() + 1));
    InUse use(s);
    for (size_t i = 0; i < cols.size(); ++i) Bind(s, static_cast<int>(i + 1), buffer[from[i]]);
    sqlite3_bind_int64(s, static_cast<int>(cols.size() + 1), editKey);
    conn->Step(s);
    if (sqlite3_changes(conn->db) == 0) Raise(errRecordDeleted);
  }

  void Update() {
    CheckOpen();
    if (editMode == dbEditNone) Raise(errUpdateWithoutEdit);
    conn->CheckTransactionAlive();
    if (editMode == dbEditAdd) Insert();
    else UpdateRow();
    Discard();
  }

  void Delete() {
    CheckOpen();
    CheckUpdatable();
    if (onDeleted) Raise(errRecordDeleted);
    if (!HasCurrent()) Raise(errNoCurrentRecord);
    Discard();
    conn->CheckTransactionAlive();
    sqlite3_stmt* s = conn->Cached("DELETE FROM main." + QuoteName(table->info.name) + " WHERE rowid = ?1");
    InUse use(s);
    sqlite3_bind_int64(s, 1, keys[static_cast<size_t>(pos)]);
    conn->Step(s);
    if (sqlite3_changes(conn->db) == 0) Raise(errRecordDeleted);
    keys.erase(keys.begin() + pos);
    rowSlots.erase(rowSlots.begin() + pos);  // its cells stay unused in the arena
    posOfKeyValid = false;
    onDeleted = true;
  }

  void FindFirst(const std::string& criteria) {
    CheckOpen();
    Discard();
    const jet::Criteria c = jet::Criteria::Compile(criteria, plan.columns);
    int64_t best = -1;
    if (keyed && Count() > 0) {
      // The rows' current values, through the table's indexes.
      Owned o;
      sqlite3_stmt* s = conn->Prepare("SELECT rowid FROM main." + QuoteName(table->info.name) + " WHERE " + c.Sql(), &o);
      BuildPositions();
      int rc;
      while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        auto it = posOfKey.find(sqlite3_column_int64(s, 0));
        if (it != posOfKey.end() && (best < 0 || it->second < best)) best = it->second;
      }
      if (rc != SQLITE_DONE) conn->Fail(rc);
    } else {
      for (int64_t p = 0; p < Count() && best < 0; ++p) {
        const StoredCell* row = &cells[rowSlots[static_cast<size_t>(p)].block * width];
        const auto column = [&](int i) {
          const StoredCell& sc = row[i];
          jet::Cell cell;
          cell.kind = sc.kind;
          if (sc.kind == jet::Cell::Int) cell.i = sc.v.i;
          else if (sc.kind == jet::Cell::Real) cell.d = sc.v.d;
          else if (sc.kind == jet::Cell::Bytes) cell.bytes = std::string_view(arena.data() + sc.v.off, sc.len);
          return cell;
        };
        if (c.Matches(column)) best = p;
      }
    }
    if (best >= 0) MoveTo(best);
    noMatch = best < 0;
  }
};

// ---------------------------------------------------------------------------------------
// Handles

struct DatabaseImpl {
  std::shared_ptr<Connection> conn;
  std::string name;
  bool readOnly = false;
  bool open = true;
  int32_t recordsAffected = 0;

  Connection& C() const {
    if (!open) Raise(errObjectInvalid);
    return *conn;
  }
};

struct FieldDefImpl {
  std::string name;
  int type = dbText;
  int size = 0;
  int attributes = 0;
  std::string defaultValue;
  std::weak_ptr<TableDefImpl> table;
};

struct IndexDefImpl {
  std::string name;
  bool primary = false;
  bool unique = false;
  std::vector<std::shared_ptr<FieldDefImpl>> fields;
};

struct TableDefImpl {
  std::string name;
  std::vector<std::shared_ptr<FieldDefImpl>> fields;
  std::vector<std::shared_ptr<IndexDefImpl>> indexes;
  std::shared_ptr<DatabaseImpl> database;  // set once the table is in the file
};

// --- Field ---

Variant Field::Value() const { return rs_->ValueAt(index_); }
void Field::SetValue(const Variant& v) { rs_->SetValueAt(index_, v); }
void Field::SetValue(Variant&& v) { rs_->SetValueAt(index_, std::move(v)); }
const std::string& Field::Name() const { return rs_->plan.columns[static_cast<size_t>(index_)].name; }
int Field::Type() const { return rs_->plan.columns[static_cast<size_t>(index_)].type; }

// --- Recordset ---

RecordsetImpl& Recordset::Impl() const {
  if (!impl_) Raise(errObjectNotSet);
  return *impl_;
}

bool Recordset::Eof() const {
  auto& r = Impl();
  r.CheckOpen();
  return !r.onDeleted && r.pos >= r.Count();
}
bool Recordset::Bof() const {
  auto& r = Impl();
  r.CheckOpen();
  return !r.onDeleted && (r.pos < 0 || r.Count() == 0);
}
int32_t Recordset::RecordCount() const {
  auto& r = Impl();
  r.CheckOpen();
  return static_cast<int32_t>(r.Count());
}
void Recordset::MoveFirst() {
  auto& r = Impl();
  r.CheckOpen();
  r.RequireRows();
  r.MoveTo(0);
}
void Recordset::MoveLast() {
  auto& r = Impl();
  r.CheckOpen();
  r.RequireRows();
  r.MoveTo(r.Count() - 1);
}
void Recordset::MoveNext() {
  auto& r = Impl();
  r.CheckOpen();
  if (r.onDeleted) return r.MoveTo(r.pos);
  if (r.pos >= r.Count()) Raise(errNoCurrentRecord);
  r.MoveTo(r.pos + 1);
}
void Recordset::MovePrevious() {
  auto& r = Impl();
  r.CheckOpen();
  if (r.onDeleted) return r.MoveTo(r.pos - 1);
  if (r.pos < 0 || r.Count() == 0) Raise(errNoCurrentRecord);
  r.MoveTo(r.pos - 1);
}
void Recordset::Move(int32_t rows) {
  auto& r = Impl();
  r.CheckOpen();
  r.RequireRows();
  if (r.onDeleted) {
    if (rows == 0) Raise(errRecordDeleted);
    return r.MoveTo(rows > 0 ? r.pos + rows - 1 : r.pos + rows);
  }
  if (!r.HasCurrent()) Raise(errNoCurrentRecord);
  r.MoveTo(r.pos + rows);
}
void Recordset::Move(int32_t rows, const dao::Bookmark& start) {
  auto& r = Impl();
  r.CheckOpen();
  r.RequireRows();
  r.MoveTo(r.PositionOf(start, start.key_) + rows);
}
void Recordset::FindFirst(const std::string& criteria) { Impl().FindFirst(criteria); }
bool Recordset::NoMatch() const {
  auto& r = Impl();
  r.CheckOpen();
  return r.noMatch;
}
Field Recordset::Fields(const std::string& name) {
  auto& r = Impl();
  r.CheckOpen();
  const int i = r.FindField(name);
  if (i < 0) Raise(errItemNotFound, "", "(" + name + ")");
  return Field(&r, i);
}
Field Recordset::Fields(int index) {
  auto& r = Impl();
  r.CheckOpen();
  if (index < 0 || index >= static_cast<int>(r.width)) Raise(errItemNotFound);
  return Field(&r, index);
}
int Recordset::FieldCount() const {
  auto& r = Impl();
  r.CheckOpen();
  return static_cast<int>(r.plan.columns.size());
}
void Recordset::AddNew() { Impl().AddNew(); }
void Recordset::Edit() { Impl().Edit(); }
void Recordset::Update(int, bool) { Impl().Update(); }
void Recordset::CancelUpdate() {
  auto& r = Impl();
  r.CheckOpen();
  if (r.editMode == dbEditNone) Raise(errUpdateWithoutEdit);
  r.Discard();
}
void Recordset::Delete() { Impl().Delete(); }
int Recordset::EditMode() const {
  auto& r = Impl();
  r.CheckOpen();
  return r.editMode;
}
dao::Bookmark Recordset::Bookmark() const {
  auto& r = Impl();
  r.CheckOpen();
  if (r.onDeleted) Raise(errRecordDeleted);
  if (!r.HasCurrent()) Raise(errNoCurrentRecord);
  dao::Bookmark b;
  b.key_ = r.keyed ? r.keys[static_cast<size_t>(r.pos)] : r.pos;
  return b;
}
void Recordset::SetBookmark(const dao::Bookmark& b) {
  auto& r = Impl();
  r.CheckOpen();
  r.MoveTo(r.PositionOf(b, b.key_));
}
dao::Bookmark Recordset::LastModified() const {
  auto& r = Impl();
  r.CheckOpen();
  if (r.lastModified == kNoKey) Raise(errNoCurrentRecord);
  dao::Bookmark b;
  b.key_ = r.lastModified;
  return b;
}
int32_t Recordset::AbsolutePosition() const {
  auto& r = Impl();
  r.CheckOpen();
  return r.HasCurrent() ? static_cast<int32_t>(r.pos) : -1;
}
void Recordset::SetAbsolutePosition(int32_t position) {
  auto& r = Impl();
  r.CheckOpen();
  if (position < 0 || position >= r.Count()) Raise(errInvalidArgument);
  r.MoveTo(position);
}
int Recordset::Type() const {
  auto& r = Impl();
  r.CheckOpen();
  return r.type;
}
bool Recordset::Updatable() const {
  auto& r = Impl();
  r.CheckOpen();
  return r.updatable;
}
void Recordset::Close() {
  auto& r = Impl();
  r.CheckOpen();
  r.Discard();
  r.open = false;
  r.keys.clear();
  r.rowSlots.clear();
  r.cells.clear();
  r.arena.clear();
  r.conn.reset();  // the file's connection may close once no handle needs it
  r.table.reset();
}
bool Recordset::IsOpen() const { return impl_ && impl_->open; }

// --- Database ---

DatabaseImpl& Database::Impl() const {
  if (!impl_) Raise(errObjectNotSet);
  return *impl_;
}

namespace {

bool IsSqlText(const std::string& source) {
  const std::string t = Trim(source);
  if (t.find_first_of(" \t\r\n;(") != std::string::npos) return true;
  static const char* const verbs[] = {"SELECT", "DELETE", "INSERT", "UPDATE", "TRANSFORM", "PARAMETERS"};
  for (const char* v : verbs) {
    if (SameText(t, v)) return true;
  }
  return false;
}

jet::Statement TranslateOn(Connection& c, const std::string& sql, std::vector<std::shared_ptr<TableMeta>>* used) {
  return jet::Translate(sql, [&](const std::string& name) -> const TableInfo* {
    auto m = c.Table(name);
    if (!m) return nullptr;
    used->push_back(m);
    return &m->info;
  });
}

}  // namespace

Recordset Database::OpenRecordset(const std::string& source, int type, int) {
  auto& d = Impl();
  Connection& c = d.C();
  if (type != dbOpenTable && type != dbOpenDynaset && type != dbOpenSnapshot && type != dbOpenForwardOnly)
    Raise(errInvalidArgument);
  auto rs = std::make_shared<RecordsetImpl>();
  rs->conn = d.conn;
  rs->type = (type == dbOpenSnapshot || type == dbOpenForwardOnly) ? dbOpenSnapshot : dbOpenDynaset;
  bool tableSource = false;
  if (IsSqlText(source)) {
    std::vector<std::shared_ptr<TableMeta>> used;
    jet::Statement st = TranslateOn(c, source, &used);
    if (st.kind != jet::Statement::Select) Raise(errInvalidOperation);
    rs->plan = std::move(st.select);
    for (const auto& m : used) {
      if (&m->info == rs->plan.table) rs->table = m;
    }
  } else {
    std::string name = Trim(source);
    if (name.size() >= 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
    auto meta = c.Table(name);
    if (!meta) Raise(errTableNotFound, name);
    rs->table = meta;
    rs->plan = jet::TablePlan(meta->info);
    tableSource = true;
  }
  rs->width = rs->plan.columns.size();
  for (size_t i = 0; i < rs->width; ++i) {
    for (size_t j = 0; j < i; ++j) {
      if (rs->plan.columns[i].tableColumn >= 0 && rs->plan.columns[i].tableColumn == rs->plan.columns[j].tableColumn)
        rs->repeatsColumns = true;
    }
  }
  rs->keyed = rs->type == dbOpenDynaset && rs->plan.updatable;
  // A whole table is opened mostly to find and change a few rows: its rows are read
  // when visited. A query's rows are read at once, as a scan wants them.
  rs->lazy = rs->keyed && tableSource;
  rs->updatable = rs->keyed && !d.readOnly && !c.readOnly;
  rs->Load();
  rs->pos = 0;
  return Recordset(rs);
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

TableDef Database::CreateTableDef(const std::string& name) {
  Impl().C();
  CheckName(name);
  auto t = std::make_shared<TableDefImpl>();
  t->name = name;
  return TableDef(t);
}

dao::TableDefs Database::TableDefs() {
  Impl().C();
  return dao::TableDefs(impl_);
}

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

// --- definitions ---

TableDefImpl& TableDef::Impl() const {
  if (!impl_) Raise(errObjectNotSet);
  return *impl_;
}

const std::string& TableDef::Name() const { return Impl().name; }

FieldDef TableDef::CreateField(const std::string& name, int type, int size) {
  Impl();
  CheckName(name);
  if (type == dbCurrency) Raise(errInvalidFieldType, "", "(Currency columns are not supported by this engine)");
  TypeSql(type);
  auto f = std::make_shared<FieldDefImpl>();
  f->name = name;
  f->type = type;
  f->size = size > 0 ? size : SizeOf(type);
  return FieldDef(f);
}

IndexDef TableDef::CreateIndex(const std::string& name) {
  Impl();
  auto i = std::make_shared<IndexDefImpl>();
  i->name = name;
  return IndexDef(i);
}

FieldDefs TableDef::Fields() {
  Impl();
  return FieldDefs(impl_);
}
IndexDefs TableDef::Indexes() {
  Impl();
  return IndexDefs(impl_);
}

const std::string& FieldDef::Name() const { return impl_->name; }
int FieldDef::Type() const { return impl_->type; }
int FieldDef::Size() const { return impl_->size; }
int FieldDef::Attributes() const { return impl_->attributes; }
const std::string& FieldDef::DefaultValue() const { return impl_->defaultValue; }

void FieldDef::SetAttributes(int attributes) {
  auto t = impl_->table.lock();
  if (t && t->database) Raise(errInvalidOperation, "", "(attributes of a column in the file)");
  if ((attributes & dbAutoIncrField) && impl_->type != dbLong) Raise(errInvalidArgument);
  impl_->attributes = attributes;
}

void FieldDef::SetDefaultValue(const std::string& value) {
  auto t = impl_->table.lock();
  if (t && t->database) {
    auto& d = *t->database;
    if (d.readOnly) Raise(errReadOnly);
    d.C().ChangeDefault(t->name, impl_->name, value);
  } else {
    ParseDefault(value, impl_->type, (impl_->attributes & dbAutoIncrField) != 0);
  }
  impl_->defaultValue = Trim(value).empty() ? std::string() : value;
}

void FieldDefs::Append(const FieldDef& field) {
  if (t_->database) Raise(errInvalidOperation, "", "(adding a column to a table in the file)");
  for (const auto& f : t_->fields) {
    if (SameText(f->name, field.impl_->name)) Raise(errFieldTwice);
  }
  field.impl_->table = t_;
  t_->fields.push_back(field.impl_);
}
int FieldDefs::Count() const { return static_cast<int>(t_->fields.size()); }
FieldDef FieldDefs::operator()(const std::string& name) const {
  for (const auto& f : t_->fields) {
    if (SameText(f->name, name)) return FieldDef(f);
  }
  Raise(errItemNotFound, "", "(" + name + ")");
}
FieldDef FieldDefs::operator()(int index) const {
  if (index < 0 || index >= Count()) Raise(errItemNotFound);
  return FieldDef(t_->fields[static_cast<size_t>(index)]);
}

void IndexFields::Append(const FieldDef& field) { i_->fields.push_back(field.impl_); }
int IndexFields::Count() const { return static_cast<int>(i_->fields.size()); }
FieldDef IndexFields::operator()(int index) const {
  if (index < 0 || index >= Count()) Raise(errItemNotFound);
  return FieldDef(i_->fields[static_cast<size_t>(index)]);
}

const std::string& IndexDef::Name() const { return impl_->name; }
void IndexDef::SetName(const std::string& name) { impl_->name = name; }
bool IndexDef::Primary() const { return impl_->primary; }
void IndexDef::SetPrimary(bool primary) { impl_->primary = primary; }
bool IndexDef::Unique() const { return impl_->unique || impl_->primary; }
void IndexDef::SetUnique(bool unique) { impl_->unique = unique; }
FieldDef IndexDef::CreateField(const std::string& name) {
  auto f = std::make_shared<FieldDefImpl>();
  f->name = name;
  return FieldDef(f);
}
IndexFields IndexDef::Fields() { return IndexFields(impl_); }

void IndexDefs::Append(const IndexDef& index) {
  if (t_->database) Raise(errInvalidOperation, "", "(adding an index to a table in the file)");
  for (const auto& i : t_->indexes) {
    if (SameText(i->name, index.impl_->name)) Raise(errObjectExists, index.impl_->name);
  }
  t_->indexes.push_back(index.impl_);
}
int IndexDefs::Count() const { return static_cast<int>(t_->indexes.size()); }
IndexDef IndexDefs::operator()(const std::string& name) const {
  for (const auto& i : t_->indexes) {
    if (SameText(i->name, name)) return IndexDef(i);
  }
  Raise(errItemNotFound, "", "(" + name + ")");
}
IndexDef IndexDefs::operator()(int index) const {
  if (index < 0 || index >= Count()) Raise(errItemNotFound);
  return IndexDef(t_->indexes[static_cast<size_t>(index)]);
}

void TableDefs::Append(const TableDef& table) {
  auto& d = *db_;
  Connection& c = d.C();
  if (d.readOnly || c.readOnly) Raise(errReadOnly);
  auto t = table.impl_;
  if (!t) Raise(errObjectNotSet);
  if (t->database) Raise(errObjectExists, t->name);
  if (c.Table(t->name)) Raise(errTableExists, t->name);
  if (t->fields.empty()) Raise(errNoFieldDefined);
  std::string ddl;
  for (const auto& f : t->fields) {
    const bool autoNumber = (f->attributes & dbAutoIncrField) != 0;
    const DefaultValue def = ParseDefault(f->defaultValue, f->type, autoNumber);
    ddl += (ddl.empty() ? "" : ", ") + ColumnDdl(f->name, f->type, autoNumber, def);
  }
  std::vector<std::string> indexes;
  for (const auto& i : t->indexes) {
    CheckName(i->name);
    if (i->fields.empty()) Raise(errNoFieldDefined);
    std::string cols;
    for (const auto& f : i->fields) {
      if (std::none_of(t->fields.begin(), t->fields.end(), [&](const auto& tf) { return SameText(tf->name, f->name); }))
        Raise(errItemNotFound, "", "(" + f->name + ")");
      cols += (cols.empty() ? "" : ", ") + QuoteName(f->name);
    }
    indexes.push_back(std::string(i->unique || i->primary ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") + "main." +
                      QuoteName(i->name) + " ON " + QuoteName(t->name) + " (" + cols + ")");
  }
  AsOneUnit(c, [&] {
    c.Exec("CREATE TABLE main." + QuoteName(t->name) + " (" + ddl + ")");
    for (const auto& sql : indexes) c.Exec(sql);
  });
  t->database = db_;
}

void TableDefs::Refresh() { db_->C().ForgetSchema(); }

int TableDefs::Count() const {
  Connection& c = db_->C();
  Owned o;
  sqlite3_stmt* s = c.Prepare("SELECT count(*) FROM main.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'", &o);
  c.Step(s);
  return sqlite3_column_int(s, 0);
}

TableDef TableDefs::operator()(const std::string& name) const {
  Connection& c = db_->C();
  const auto meta = c.Table(name);
  if (!meta) Raise(errItemNotFound, "", "(" + name + ")");
  auto t = std::make_shared<TableDefImpl>();
  t->name = meta->info.name;
  t->database = db_;
  for (const auto& col : meta->cols) {
    auto f = std::make_shared<FieldDefImpl>();
    f->name = col.name;
    f->type = col.type;
    f->size = SizeOf(col.type);
    f->attributes = col.autoNumber ? dbAutoIncrField : 0;
    f->defaultValue = col.def.genUniqueId ? std::string(kGenUniqueID) : col.def.text;
    f->table = t;
    t->fields.push_back(f);
  }
  Owned o;
  sqlite3_stmt* s = c.Prepare(
      "SELECT name, sql FROM main.sqlite_master WHERE type = 'index' AND tbl_name = ?1 AND sql IS NOT NULL ORDER BY rowid", &o);
  sqlite3_bind_text(s, 1, t->name.data(), static_cast<int>(t->name.size()), SQLITE_STATIC);
  while (sqlite3_step(s) == SQLITE_ROW) {
    auto i = std::make_shared<IndexDefImpl>();
    i->name = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    i->unique = std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 1))).rfind("CREATE UNIQUE", 0) == 0;
    Owned oi;
    sqlite3_stmt* si = c.Prepare("SELECT name FROM pragma_index_info(?1, 'main') ORDER BY seqno", &oi);
    sqlite3_bind_text(si, 1, i->name.data(), static_cast<int>(i->name.size()), SQLITE_STATIC);
    while (sqlite3_step(si) == SQLITE_ROW) {
      auto f = std::make_shared<FieldDefImpl>();
      f->name = reinterpret_cast<const char*>(sqlite3_column_text(si, 0));
      i->fields.push_back(f);
    }
    t->indexes.push_back(i);
  }
  return TableDef(t);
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

void Engine::RepairDatabase(const std::string& path) {
  const std::string fs = CheckExistingFile(path, true);
  if (IsInUse(fs)) Raise(errFileInUse, path);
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
    if (sqlite3_prepare_v2(src->db, "PRAGMA integrity_check(1)", -1, &o.s, nullptr) != SQLITE_OK) return;
    const int rc = sqlite3_step(o.s);
    if (rc == SQLITE_ROW && std::string(reinterpret_cast<const char*>(sqlite3_column_text(o.s, 0))) == "ok") return;
    if ((rc & 0xff) == SQLITE_NOTADB) return;  // nothing of it is readable as a database
  }
  struct SchemaRow { std::string type, name, sql; };
  std::vector<SchemaRow> schema;
  {
    Owned o;
    if (sqlite3_prepare_v2(src->db,
                           "SELECT type, name, sql FROM main.sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite%' "
                           "ORDER BY type = 'index', rowid", -1, &o.s, nullptr) != SQLITE_OK)
      return;
    int rc;
    while ((rc = sqlite3_step(o.s)) == SQLITE_ROW) {
      schema.push_back({reinterpret_cast<const char*>(sqlite3_column_text(o.s, 0)),
                        reinterpret_cast<const char*>(sqlite3_column_text(o.s, 1)),
                        reinterpret_cast<const char*>(sqlite3_column_text(o.s, 2))});
    }
    if (rc != SQLITE_DONE || schema.empty()) return;  // the table list itself is lost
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
  ReplaceFile(ToBytes(repaired), path);
}

void SetRandomKeySource(std::function<int32_t()> source) { KeySource() = std::move(source); }

void ReplaceFile(const std::string& newFile, const std::string& target) {
  const std::string from = FsName(QFileInfo(ToQPath(newFile)).absoluteFilePath());
  const std::string to = FsName(QFileInfo(ToQPath(target)).absoluteFilePath());
  SyncFile(from);
  if (::rename(from.c_str(), to.c_str()) != 0) Raise(errDiskIo, "", "(" + std::string(std::strerror(errno)) + ")");
  SyncFolderOf(to);
}

}  // namespace qve::dao
