#pragma once
// The database engine's data-access objects over SQLite: the engine with its default
// workspace and transactions, databases, table and index definitions, and dynaset and
// snapshot recordsets, with the names and behaviour the program relies on.
//
// - Every database handle of one file in this process shares one SQLite connection, so
//   a change written through one handle is seen by every other at once, and the
//   workspace's transaction covers them all.
// - A dynaset holds the keys of its rows and reads each row's current values (a row
//   changed through another recordset shows its new values when read again; a row
//   deleted elsewhere reads as deleted). A snapshot holds a copy of its rows.
// - Column names match without regard to case. Values are qve::Variant; texts are byte
//   strings stored as BLOBs, so every byte survives.
// - The random key column (fPK) is drawn when AddNew is called, never -1 or 0 and never
//   a value already in the table.
// - Paths are Windows-1252 byte texts, as the rest of the store keeps them.
// - Every failure raises EngineError with the engine's number and description.
//
// Objects are handles: copies refer to the same object. A Field is a short-lived view
// of one column of a recordset and must not outlive it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/dao_error.h"
#include "platform/jetsql.h"
#include "platform/variant.h"

namespace qve::dao {

using jet::dbBoolean;
using jet::dbByte;
using jet::dbCurrency;
using jet::dbDate;
using jet::dbDouble;
using jet::dbInteger;
using jet::dbLong;
using jet::dbMemo;
using jet::dbSingle;
using jet::dbText;

enum RecordsetType : int { dbOpenTable = 1, dbOpenDynaset = 2, dbOpenSnapshot = 4, dbOpenForwardOnly = 8 };
enum EditMode : int { dbEditNone = 0, dbEditInProgress = 1, dbEditAdd = 2 };
enum FieldAttribute : int { dbAutoIncrField = 16 };
enum DatabaseOption : int { dbVersion10 = 1, dbVersion20 = 16, dbVersion30 = 32, dbVersion40 = 64 };
enum UpdateType : int { dbUpdateRegular = 1 };
// The locale text of US English with code page 1252.
inline constexpr const char* dbLangGeneral = ";LANGID=0x0409;CP=1252;COUNTRY=0";
// The default value that makes an automatic number random.
inline constexpr const char* kGenUniqueID = "GenUniqueID()";

struct Connection;
struct RecordsetImpl;
struct DatabaseImpl;
struct TableDefImpl;
struct FieldDefImpl;
struct IndexDefImpl;
class Database;

// A record's place in a recordset, valid for that recordset only.
class Bookmark {
 public:
  bool operator==(const Bookmark&) const = default;
  bool IsSet() const { return key_ != kUnset; }

 private:
  friend class Recordset;
  static constexpr int64_t kUnset = INT64_MIN;
  int64_t key_ = kUnset;
};

// One column of the current record (or of the record being added or edited).
class Field {
 public:
  Field(const Field&) = default;
  Variant Value() const;
  void SetValue(const Variant& v);
  void SetValue(Variant&& v);
  Field& operator=(const Variant& v) { SetValue(v); return *this; }
  Field& operator=(Variant&& v) { SetValue(std::move(v)); return *this; }
  Field& operator=(const Field& other) { SetValue(other.Value()); return *this; }
  const std::string& Name() const;
  int Type() const;  // the engine's type code; 0 for a computed column

 private:
  friend class Recordset;
  Field(RecordsetImpl* rs, int index) : rs_(rs), index_(index) {}
  RecordsetImpl* rs_;
  int index_;
};

class Recordset {
 public:
  Recordset() = default;  // no recordset: every call raises error 91

  // Eof: past the last record; Bof: before the first. (EOF is a C macro, so the DAO
  // names EOF and BOF are spelt Eof and Bof.)
  bool Eof() const;
  bool Bof() const;
  int32_t RecordCount() const;  // the rows of the recordset, without deleted ones
  void MoveFirst();
  void MoveNext();
  void MovePrevious();
  void MoveLast();
  void Move(int32_t rows);
  void Move(int32_t rows, const dao::Bookmark& start);

  // The first record in the recordset's order that meets the criteria (an expression
  // over its columns, e.g. "fSec=1 And fSub=2") becomes current; NoMatch tells whether
  // none did, the current record then staying as it was.
  void FindFirst(const std::string& criteria);
  bool NoMatch() const;

  Field Fields(const std::string& name);  // any case; error 3265 when there is none
  Field Fields(int index);
  int FieldCount() const;

  void AddNew();
  void Edit();
  void Update(int type = dbUpdateRegular, bool force = false);
  void CancelUpdate();
  void Delete();
  int EditMode() const;

  dao::Bookmark Bookmark() const;
  void SetBookmark(const dao::Bookmark& b);
  dao::Bookmark LastModified() const;  // the record added or changed last
  int32_t AbsolutePosition() const;   // 0-based; -1 without a current record
  void SetAbsolutePosition(int32_t position);

  int Type() const;       // dbOpenDynaset or dbOpenSnapshot
  bool Updatable() const;
  void Close();
  bool IsOpen() const;

 private:
  friend class Database;
  friend class Field;
  explicit Recordset(std::shared_ptr<RecordsetImpl> impl) : impl_(std::move(impl)) {}
  RecordsetImpl& Impl() const;
  std::shared_ptr<RecordsetImpl> impl_;
};

// A column definition (of a table definition, or of an index).
class FieldDef {
 public:
  const std::string& Name() const;
  int Type() const;
  int Size() const;
  int Attributes() const;
  void SetAttributes(int attributes);  // before the table is appended
  // The default as text: "" none, a number, a quoted text or GenUniqueID(). Setting it
  // on a column of a table in the file changes the file's table.
  const std::string& DefaultValue() const;
  void SetDefaultValue(const std::string& value);

 private:
  friend class TableDef;
  friend class FieldDefs;
  friend class IndexDef;
  friend class IndexFields;
  friend class TableDefs;
  explicit FieldDef(std::shared_ptr<FieldDefImpl> impl) : impl_(std::move(impl)) {}
  std::shared_ptr<FieldDefImpl> impl_;
};

class FieldDefs {
 public:
  void Append(const FieldDef& field);
  int Count() const;
  FieldDef operator()(const std::string& name) const;  // any case; error 3265
  FieldDef operator()(int index) const;

 private:
  friend class TableDef;
  explicit FieldDefs(std::shared_ptr<TableDefImpl> t) : t_(std::move(t)) {}
  std::shared_ptr<TableDefImpl> t_;
};

class IndexFields {
 public:
  void Append(const FieldDef& field);
  int Count() const;
  FieldDef operator()(int index) const;

 private:
  friend class IndexDef;
  explicit IndexFields(std::shared_ptr<IndexDefImpl> i) : i_(std::move(i)) {}
  std::shared_ptr<IndexDefImpl> i_;
};

class IndexDef {
 public:
  const std::string& Name() const;
  void SetName(const std::string& name);
  bool Primary() const;
  void SetPrimary(bool primary);
  bool Unique() const;
  void SetUnique(bool unique);
  FieldDef CreateField(const std::string& name);
  IndexFields Fields();

 private:
  friend class TableDef;
  friend class IndexDefs;
  explicit IndexDef(std::shared_ptr<IndexDefImpl> impl) : impl_(std::move(impl)) {}
  std::shared_ptr<IndexDefImpl> impl_;
};

class IndexDefs {
 public:
  void Append(const IndexDef& index);
  int Count() const;
  IndexDef operator()(const std::string& name) const;
  IndexDef operator()(int index) const;

 private:
  friend class TableDef;
  explicit IndexDefs(std::shared_ptr<TableDefImpl> t) : t_(std::move(t)) {}
  std::shared_ptr<TableDefImpl> t_;
};

class TableDef {
 public:
  TableDef() = default;  // no definition: every call raises error 91
  const std::string& Name() const;
  FieldDef CreateField(const std::string& name, int type, int size = 0);
  IndexDef CreateIndex(const std::string& name);
  FieldDefs Fields();
  IndexDefs Indexes();

 private:
  friend class Database;
  friend class TableDefs;
  explicit TableDef(std::shared_ptr<TableDefImpl> impl) : impl_(std::move(impl)) {}
  TableDefImpl& Impl() const;
  std::shared_ptr<TableDefImpl> impl_;
};

class TableDefs {
 public:
  void Append(const TableDef& table);  // creates the table with its indexes in the file
  void Refresh();
  int Count() const;
  TableDef operator()(const std::string& name) const;  // error 3265 when there is none

 private:
  friend class Database;
  explicit TableDefs(std::shared_ptr<DatabaseImpl> db) : db_(std::move(db)) {}
  std::shared_ptr<DatabaseImpl> db_;
};

class Database {
 public:
  Database() = default;  // no database: every call raises error 91

  // source: a table name or a SELECT text; type dbOpenDynaset (2) or dbOpenSnapshot (4).
  Recordset OpenRecordset(const std::string& source, int type = dbOpenDynaset, int options = 0);
  // A DELETE or INSERT INTO ... IN statement.
  void Execute(const std::string& sql, int options = 0);
  int32_t RecordsAffected() const;
  // Copies the rows of `table` that meet the criteria (an expression over its columns, as
  // FindFirst takes it) into the table of that name in the database file otherFile,
  // column by column of the same name and every value unchanged, and returns how many
  // it copied (also in RecordsAffected). The other file is attached with its path as a
  // bound value, so no path ever becomes SQL text. Inside a workspace transaction the
  // copy is written or rolled back together with this file's changes. The file itself
  // as otherFile fails with error 3045.
  int32_t CopyRowsTo(const std::string& otherFile, const std::string& table, const std::string& criteria);
  TableDef CreateTableDef(const std::string& name);
  dao::TableDefs TableDefs();
  const std::string& Name() const;  // the file's path
  bool Updatable() const;
  void Close();
  bool IsOpen() const;
  // Diagnostics: how the file's connection writes, as SQLite names it: "journal_mode"
  // ("delete") or "synchronous" ("2", full). Any other name raises error 3265.
  std::string Setting(const std::string& name) const;

 private:
  friend class Engine;
  explicit Database(std::shared_ptr<DatabaseImpl> impl) : impl_(std::move(impl)) {}
  DatabaseImpl& Impl() const;
  std::shared_ptr<DatabaseImpl> impl_;
};

// The default workspace's transaction, over every database handle of the process.
// Transactions nest; each level is committed or rolled back by itself.
class Workspace {
 public:
  void BeginTrans();
  void CommitTrans();
  void Rollback();
  int Depth() const { return depth_; }

 private:
  friend class Engine;
  Workspace() = default;
  int depth_ = 0;
  std::vector<std::shared_ptr<Connection>> members_;
  void Join(const std::shared_ptr<Connection>& c);
};

class Engine {
 public:
  // Shared, read and write unless readOnly.
  Database OpenDatabase(const std::string& path, bool exclusive = false, bool readOnly = false);
  // A new file (error 3204 when the path exists), with the locale text and version option.
  Database CreateDatabase(const std::string& path, const std::string& locale, int options = dbVersion40);
  // Writes a compacted copy of source to destination (error 3204 when that exists).
  void CompactDatabase(const std::string& source, const std::string& destination);
  // Checks the file and, when it is damaged, rebuilds it from what can still be read:
  // the new file is written beside it and renamed over it, and the damaged original is
  // kept beside it as "<name>.damaged" (numbered when that exists). Returns the path of
  // the kept original, or "" when the file was left as it is (sound, or nothing of it
  // readable as a database).
  std::string RepairDatabase(const std::string& path);
  Workspace& Workspaces(int index);

 private:
  friend Engine& DBEngine();
  friend class Workspace;
  Engine() = default;
  std::shared_ptr<Connection> Connect(const std::string& path, bool readOnly);
  bool IsInUse(const std::string& fsPath) const;
  std::vector<std::weak_ptr<Connection>> live_;
  Workspace workspace_;
};

// The engine, made on first use and kept until the program ends.
Engine& DBEngine();

// Tests: the source AddNew draws random keys from; an empty function restores the
// engine's own generator.
void SetRandomKeySource(std::function<int32_t()> source);

// Replaces target by newFile: newFile is flushed to disk, then renamed over target, so
// target is at every moment either the old file or the new one.
void ReplaceFile(const std::string& newFile, const std::string& target);

}  // namespace qve::dao
