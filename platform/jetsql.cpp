// Jet's number semantics as SQLite functions, and the evaluator of FindFirst criteria
// over the values a recordset holds; both share one meaning of each operator.
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/jetsql_internal.h"
#include "platform/vb.h"

namespace qve::dao::jet {
namespace {

// ---------------------------------------------------------------------------------------
// Numbers, shared by the SQL functions and the criteria evaluator so both mean the same.

struct Val {
  enum T : uint8_t { Null, Int, Real, Bytes } t = Null;
  int64_t i = 0;
  double d = 0;
  std::string_view s;

  static Val OfInt(int64_t v) { Val r; r.t = Int; r.i = v; return r; }
  static Val OfReal(double v) { Val r; r.t = Real; r.d = v; return r; }
  static Val OfBytes(std::string_view v) { Val r; r.t = Bytes; r.s = v; return r; }
  bool isNull() const { return t == Null; }
  double num() const { return t == Int ? static_cast<double>(i) : d; }
};

const Val& Numeric(const Val& v) {
  if (v.t == Val::Bytes) Raise(errTypeMismatch);
  return v;
}

// An operand of "\" and Mod: a whole number, halves rounded to even.
int64_t WholeOperand(const Val& v) {
  if (v.t == Val::Int) return v.i;
  const double r = vb::RoundHalfEven(v.d);
  if (!(r > -9.2e18 && r < 9.2e18)) Raise(errOverflow);
  return static_cast<int64_t>(r);
}

// An operand of the bitwise Not, And and Or: a Long, as CLng makes it.
int32_t LongOperand(const Val& v) {
  if (v.t == Val::Int) {
    if (v.i < std::numeric_limits<int32_t>::min() || v.i > std::numeric_limits<int32_t>::max()) Raise(errOverflow);
    return static_cast<int32_t>(v.i);
  }
  try {
    return vb::CLng(v.d);
  } catch (const std::overflow_error&) {
    Raise(errOverflow);
  }
}

Val Divide(const Val& a, const Val& b) {
  if (a.isNull() || b.isNull()) return {};
  if (Numeric(b).num() == 0) Raise(errDivisionByZero);
  return Val::OfReal(Numeric(a).num() / b.num());
}

Val IntegerDivide(const Val& a, const Val& b) {
  if (a.isNull() || b.isNull()) return {};
  const int64_t x = WholeOperand(Numeric(a)), y = WholeOperand(Numeric(b));
  if (y == 0) Raise(errDivisionByZero);
  if (x == std::numeric_limits<int64_t>::min() && y == -1) Raise(errOverflow);
  return Val::OfInt(x / y);
}

Val Modulo(const Val& a, const Val& b) {
  if (a.isNull() || b.isNull()) return {};
  const int64_t x = WholeOperand(Numeric(a)), y = WholeOperand(Numeric(b));
  if (y == 0) Raise(errDivisionByZero);
  if (y == -1) return Val::OfInt(0);
  return Val::OfInt(x % y);
}

Val Power(const Val& a, const Val& b) {
  if (a.isNull() || b.isNull()) return {};
  return Val::OfReal(std::pow(Numeric(a).num(), Numeric(b).num()));
}

Val Floor(const Val& a) {
  if (a.isNull()) return {};
  if (Numeric(a).t == Val::Int) return a;
  return Val::OfReal(std::floor(a.d));
}

Val BitAnd(const Val& a, const Val& b) {
  if (a.isNull() || b.isNull()) {
    const Val& other = a.isNull() ? b : a;
    if (!other.isNull() && LongOperand(Numeric(other)) == 0) return Val::OfInt(0);
    return {};
  }
  return Val::OfInt(LongOperand(Numeric(a)) & LongOperand(Numeric(b)));
}

Val BitOr(const Val& a, const Val& b) {
  if (a.isNull() || b.isNull()) {
    const Val& other = a.isNull() ? b : a;
    if (!other.isNull() && LongOperand(Numeric(other)) == -1) return Val::OfInt(-1);
    return {};
  }
  return Val::OfInt(LongOperand(Numeric(a)) | LongOperand(Numeric(b)));
}

Val BitNot(const Val& a) {
  if (a.isNull()) return {};
  return Val::OfInt(~LongOperand(Numeric(a)));
}

// + - * as SQLite computes them: whole numbers stay whole until they overflow.
Val Arithmetic(char op, const Val& a, const Val& b) {
  if (a.isNull() || b.isNull()) return {};
  Numeric(a);
  Numeric(b);
  if (a.t == Val::Int && b.t == Val::Int) {
    int64_t r;
    bool overflow = op == '+' ? __builtin_add_overflow(a.i, b.i, &r)
                    : op == '-' ? __builtin_sub_overflow(a.i, b.i, &r)
                                : __builtin_mul_overflow(a.i, b.i, &r);
    if (!overflow) return Val::OfInt(r);
  }
  const double x = a.num(), y = b.num();
  return Val::OfReal(op == '+' ? x + y : op == '-' ? x - y : x * y);
}

Val Negate(const Val& a) {
  if (a.isNull()) return {};
  if (Numeric(a).t == Val::Int && a.i != std::numeric_limits<int64_t>::min()) return Val::OfInt(-a.i);
  return Val::OfReal(-a.num());
}

// -1, 0 or 1; only called with two non-null values of comparable kinds.
int Compare(const Val& a, const Val& b) {
  if (a.t == Val::Bytes || b.t == Val::Bytes) {
    if (a.t != b.t) Raise(errTypeMismatch);
    const int c = a.s.compare(b.s);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
  }
  if (a.t == Val::Int && b.t == Val::Int) return a.i < b.i ? -1 : a.i > b.i ? 1 : 0;
  const double x = a.num(), y = b.num();
  return x < y ? -1 : x > y ? 1 : 0;
}

bool Truth(const Val& v) {
  switch (v.t) {
    case Val::Int: return v.i != 0;
    case Val::Real: return v.d != 0;
    case Val::Bytes: Raise(errTypeMismatch);
    default: return false;
  }
}

// --- SQL function wrappers ---

Val FromSql(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return Val::OfInt(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return Val::OfReal(sqlite3_value_double(v));
    case SQLITE_NULL: return {};
    default: {
      const void* p = sqlite3_value_blob(v);
      return Val::OfBytes(std::string_view(static_cast<const char*>(p), static_cast<size_t>(sqlite3_value_bytes(v))));
    }
  }
}

void ToSql(sqlite3_context* c, const Val& v) {
  switch (v.t) {
    case Val::Int: sqlite3_result_int64(c, v.i); break;
    case Val::Real: sqlite3_result_double(c, v.d); break;
    default: sqlite3_result_null(c); break;
  }
}

template <class F>
void Guarded(sqlite3_context* c, F f) {
  try {
    ToSql(c, f());
  } catch (const EngineError& e) {
    const std::string m = "qve:" + std::to_string(e.number) + ":" + e.description;
    sqlite3_result_error(c, m.c_str(), -1);
  }
}

template <Val (*F)(const Val&, const Val&)>
void Sql2(sqlite3_context* c, int, sqlite3_value** argv) {
  Guarded(c, [&] { return F(FromSql(argv[0]), FromSql(argv[1])); });
}

template <Val (*F)(const Val&)>
void Sql1(sqlite3_context* c, int, sqlite3_value** argv) {
  Guarded(c, [&] { return F(FromSql(argv[0])); });
}

// --- the evaluator of criteria over a snapshot's values ---

Val FromCell(const Cell& c) {
  switch (c.kind) {
    case Cell::Int: return Val::OfInt(c.i);
    case Cell::Real: return Val::OfReal(c.d);
    case Cell::Bytes: return Val::OfBytes(c.bytes);
    default: return {};
  }
}

using Row = std::function<Cell(int)>;

Val TruthVal(bool b) { return Val::OfInt(b ? -1 : 0); }

Val Eval(const Expr& e, const Row& row) {
  switch (e.k) {
    case Expr::K::Number: return e.isInt ? Val::OfInt(e.ival) : Val::OfReal(e.dval);
    case Expr::K::Null: return {};
    case Expr::K::Name: return FromCell(row(e.column));
    case Expr::K::Neg: return Negate(Eval(*e.kids[0], row));
    case Expr::K::Not: {
      const Val a = Eval(*e.kids[0], row);
      if (!e.logical) return BitNot(a);
      return a.isNull() ? Val() : TruthVal(!Truth(a));
    }
    case Expr::K::Binary: {
      const std::string& op = e.op;
      const Val a = Eval(*e.kids[0], row);
      const Val b = Eval(*e.kids[1], row);
      if (op == "AND" || op == "OR") {
        if (!e.logical) return op == "AND" ? BitAnd(a, b) : BitOr(a, b);
        const bool isAnd = op == "AND";
        // Three-valued: a false side decides And, a true side decides Or.
        if (!a.isNull() && Truth(a) != isAnd) return TruthVal(!isAnd);
        if (!b.isNull() && Truth(b) != isAnd) return TruthVal(!isAnd);
        if (a.isNull() || b.isNull()) return {};
        return TruthVal(isAnd);
      }
      if (op == "=" || op == "<>" || op == "<" || op == ">" || op == "<=" || op == ">=") {
        if (a.isNull() || b.isNull()) return {};
        const int c = Compare(a, b);
        const bool r = op == "=" ? c == 0 : op == "<>" ? c != 0 : op == "<" ? c < 0 : op == ">" ? c > 0 : op == "<=" ? c <= 0 : c >= 0;
        return TruthVal(r);
      }
      if (op == "/") return Divide(a, b);
      if (op == "\\") return IntegerDivide(a, b);
      if (op == "MOD") return Modulo(a, b);
      if (op == "^") return Power(a, b);
      return Arithmetic(op[0], a, b);
    }
    case Expr::K::Between: {
      const Val x = Eval(*e.kids[0], row), lo = Eval(*e.kids[1], row), hi = Eval(*e.kids[2], row);
      if (x.isNull() || lo.isNull() || hi.isNull()) return {};
      const bool in = Compare(x, lo) >= 0 && Compare(x, hi) <= 0;
      return TruthVal(in != e.negated);
    }
    case Expr::K::IsNull: return TruthVal(Eval(*e.kids[0], row).isNull() != e.negated);
    case Expr::K::Call: return Floor(Eval(*e.kids[0], row));
  }
  return {};
}

}  // namespace

Criteria Criteria::Compile(const std::string& text, const std::vector<OutputColumn>& columns) {
  Parser p(text, errExpressionSyntax);
  if (p.AtEnd()) Raise(errExpressionSyntax, "", "(empty criteria)");
  ExprPtr e = p.ParseExpr();
  if (!p.AtEnd()) p.FailHere(errExpressionSyntax);
  Scope sc;
  sc.find = [&columns](const std::string& name) {
    for (size_t i = 0; i < columns.size(); ++i) {
      if (SameText(columns[i].name, name)) return static_cast<int>(i);
    }
    return -1;
  };
  sc.sqlOf = [&columns](int i) -> const std::string& { return columns[static_cast<size_t>(i)].sql; };
  sc.classOf = [&columns](int i) { return columns[static_cast<size_t>(i)].cls; };
  sc.unknownNameError = errUnknownFieldInExpression;
  Criteria c;
  c.sql_ = EmitCondition(*e, sc).sql;
  c.expr_ = e;
  return c;
}

bool Criteria::Matches(const std::function<Cell(int)>& column) const {
  const Val v = Eval(*expr_, column);
  return !v.isNull() && Truth(v);
}

void RegisterFunctions(sqlite3* db) {
  const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
  struct F2 { const char* name; void (*fn)(sqlite3_context*, int, sqlite3_value**); };
  const F2 two[] = {{"qve_div", Sql2<Divide>}, {"qve_idiv", Sql2<IntegerDivide>}, {"qve_mod", Sql2<Modulo>},
                    {"qve_pow", Sql2<Power>},  {"qve_band", Sql2<BitAnd>},      {"qve_bor", Sql2<BitOr>}};
  for (const auto& f : two) sqlite3_create_function_v2(db, f.name, 2, flags, nullptr, f.fn, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db, "qve_int", 1, flags, nullptr, Sql1<Floor>, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db, "qve_bnot", 1, flags, nullptr, Sql1<BitNot>, nullptr, nullptr, nullptr);
}

}  // namespace qve::dao::jet
