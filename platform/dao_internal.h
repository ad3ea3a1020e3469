#pragma once
// What the engine's files share among themselves: the SQLite connection of one file,
// the schema it has read, the handles' state, and the helpers for paths, errors, column
// types and values. Only platform/dao*.cpp include it.
#include <QString>
#include <sqlite3.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/asciitext.h"
#include "platform/dao.h"

namespace qve::dao {

using jet::ColumnInfo;
using jet::QuoteName;
using jet::TableInfo;
using qve::ascii::Lower;
using qve::ascii::SameText;

inline constexpr int64_t kNoKey = INT64_MIN;

std::string Trim(const std::string& s);

// --- paths: UTF-8 at the interface, the file system's encoding below ---

QString ToQPath(const std::string& path);
// The path as the engine's Windows-1252 texts name it.
std::string ShownPath(const std::string& path);
std::string FsName(const QString& path);
// An existing database file: its absolute name for SQLite, or the engine's error.
std::string CheckExistingFile(const std::string& path, bool forWriting);
// A path for a new file: its absolute name, or the engine's error.
std::string CheckNewFile(const std::string& path);
void SyncFile(const std::string& fs);
void SyncFolderOf(const std::string& fs);

// --- SQLite results as the engine's errors ---

[[noreturn]] void RaiseFor(int rc, const std::string& message, const std::string& path);

// --- column types and default values ---

struct TypeName {
  int type;
  const char* sql;
};
inline constexpr TypeName kTypeNames[] = {{dbBoolean, "BOOLEAN"}, {dbByte, "BYTE"},     {dbInteger, "SHORT"},
                                          {dbLong, "LONG"},       {dbSingle, "SINGLE"}, {dbDouble, "DOUBLE"},
                                          {dbDate, "DATETIME"},   {dbText, "TEXT"},     {dbMemo, "LONGTEXT"}};

const char* TypeSql(int type);
int SizeOf(int type);
void CheckName(const std::string& name);

// A default value: the engine's text, the SQL that stores it and the value a new
// record starts with.
struct DefaultValue {
  std::string text;
  std::string sql;
  bool genUniqueId = false;
  Variant value = Variant::Null();
};

DefaultValue ParseDefault(const std::string& given, int type, bool autoNumber);
// The default a column's SQL carries, back as the engine's text.
DefaultValue DefaultFromSql(const char* sql, int type);

// --- values in and out ---

// A value shaped to a column's type, or the engine's error.
Variant Coerce(Variant v, int type);
// Binds a value that Coerce has shaped. Texts are bound as BLOBs without a copy: the
// value must live until the statement has run.
void Bind(sqlite3_stmt* s, int i, const Variant& v);
// A random automatic number, from the test's source when one is set.
int32_t RandomKey();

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

void Configure(Connection& c);
// Reads the file's schema, so that a file that is no database fails here and not later.
void Validate(Connection& c);
std::shared_ptr<Connection> OpenSqlite(const std::string& path, const std::string& fs, int flags, bool readOnly);
std::string ColumnDdl(const std::string& name, int type, bool autoNumber, const DefaultValue& def);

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

// A SQL text translated against the connection's tables; the tables it used are kept.
jet::Statement TranslateOn(Connection& c, const std::string& sql, std::vector<std::shared_ptr<TableMeta>>* used);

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

}  // namespace qve::dao
