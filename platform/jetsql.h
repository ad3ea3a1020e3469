#pragma once
// The one place where the engine's SQL dialect is turned into SQLite's. It accepts the
// subset that the program sends and keeps its meaning:
//   SELECT * | expr [AS name], ... FROM table [WHERE] [GROUP BY [HAVING]] [ORDER BY]
//   DELETE [*] FROM table [WHERE]
//   INSERT INTO table IN "path" SELECT * FROM table [WHERE]
// each optionally followed by WITH OWNERACCESS OPTION and ";". Expressions: numbers,
// True (-1), False, Null, columns (bare or [bracketed]), + - * / \ Mod ^, unary minus,
// = <> < > <= >=, Between ... And, Is [Not] Null, Not, And, Or, Int(), Count().
// "/" divides in floating point, "\" rounds both operands half to even and truncates,
// Mod keeps the dividend's sign, Int floors, a comparison used as a value is -1 or 0, and
// Not/And/Or on numbers work bit by bit. Anything else fails with an EngineError that
// says what was refused; text literals are refused (values travel as parameters).
// FindFirst criteria are the same expressions, over a recordset's columns.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace qve::dao::jet {

// Column types by the engine's type codes.
enum FieldType : int {
  dbBoolean = 1, dbByte = 2, dbInteger = 3, dbLong = 4, dbCurrency = 5, dbSingle = 6,
  dbDouble = 7, dbDate = 8, dbText = 10, dbMemo = 12
};
inline bool IsTextType(int type) { return type == dbText || type == dbMemo; }

struct ColumnInfo {
  std::string name;
  int type = dbLong;
};

struct TableInfo {
  std::string name;
  std::vector<ColumnInfo> columns;
  // Index of the column of that name in any case, or -1.
  int Find(const std::string& name) const;
};

// The table of that name (any case) in the main file, or nullptr.
using TableLookup = std::function<const TableInfo*(const std::string& name)>;

// What an expression yields, for the type checks.
enum class ValueClass : uint8_t { Bool, Number, Text, Null };

struct OutputColumn {
  std::string name;
  int type = 0;          // engine type of a plain column, 0 for a computed one
  int tableColumn = -1;  // the plain column's index in the table, or -1
  ValueClass cls = ValueClass::Number;
  std::string sql;       // SQLite expression of the value over the base table
};

struct SelectPlan {
  const TableInfo* table = nullptr;
  std::vector<OutputColumn> columns;
  // Plain columns of one table, no grouping: rows can be found again by rowid and
  // changed. The SQL then yields the rowid first.
  bool updatable = false;
  std::string sql;     // the rows in order (rowid first when updatable)
  std::string keySql;  // updatable: the rowids alone, in the same order (a whole table: any order)
  std::string rowSql;  // updatable: the columns of the row whose rowid is ?1
  // Updatable rows in rowid order (a whole table, or a query without ORDER BY): rowid and
  // columns of the rows with rowids ?1 to ?2, in order; else "".
  std::string rangeSql;
};

struct InsertInPlan {
  std::string path;         // the other file, as written (bytes); bound when attached
  std::string targetTable;  // the table in the other file
  const TableInfo* source = nullptr;
  std::string whereSql;     // "" or " WHERE ..." over the source table
};

struct Statement {
  enum Kind { Select, Delete, InsertIn } kind = Select;
  SelectPlan select;
  std::string deleteSql;
  InsertInPlan insert;
};

// Translates one statement. Throws EngineError for anything outside the subset.
Statement Translate(const std::string& jetSql, const TableLookup& tables);
// The whole table in its own order, as OpenRecordset("tt") sees it.
SelectPlan TablePlan(const TableInfo& table);

struct Expr;

// A value as SQLite holds it, as the criteria evaluator reads a recordset's column.
struct Cell {
  enum Kind : uint8_t { Null, Int, Real, Bytes } kind = Null;
  int64_t i = 0;
  double d = 0;
  std::string_view bytes;
};

// FindFirst criteria compiled against a recordset's columns.
class Criteria {
 public:
  static Criteria Compile(const std::string& text, const std::vector<OutputColumn>& columns);
  // A condition over the base table (for rows found again by rowid).
  const std::string& Sql() const { return sql_; }
  // Whether the row meets the criteria; column(i) gives the row's value of column i.
  bool Matches(const std::function<Cell(int)>& column) const;

 private:
  std::shared_ptr<const Expr> expr_;
  std::string sql_;
};

// Registers the SQL functions the translation calls (qve_div, qve_idiv, qve_mod,
// qve_pow, qve_int). An error inside one reaches the caller as "qve:<number>:<text>".
void RegisterFunctions(sqlite3* db);

// Quotes a name for SQLite ("name", inner quotes doubled).
std::string QuoteName(const std::string& name);

}  // namespace qve::dao::jet
