#include "platform/jetsql.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/asciitext.h"
#include "platform/dao_error.h"
#include "platform/vb.h"

namespace qve::dao::jet {
namespace {

using qve::ascii::SameText;
using qve::ascii::Upper;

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

// ---------------------------------------------------------------------------------------
// Tokens

struct Token {
  enum Kind { End, Word, Bracket, Number, String, Symbol } kind = End;
  std::string text;
};

bool IsWordStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::vector<Token> Tokenize(const std::string& s, int syntaxError) {
  std::vector<Token> out;
  size_t i = 0;
  const size_t n = s.size();
  auto fail = [&](const std::string& what) { Raise(syntaxError, s, "(" + what + ")"); };
  while (i < n) {
    const char c = s[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') { ++i; continue; }
    Token t;
    if (IsWordStart(c)) {
      const size_t b = i;
      while (i < n && IsWordChar(s[i])) ++i;
      t = {Token::Word, s.substr(b, i - b)};
    } else if (IsDigit(c) || (c == '.' && i + 1 < n && IsDigit(s[i + 1]))) {
      const size_t b = i;
      while (i < n && IsDigit(s[i])) ++i;
      if (i < n && s[i] == '.') { ++i; while (i < n && IsDigit(s[i])) ++i; }
      if (i < n && (s[i] == 'E' || s[i] == 'e')) {
        size_t j = i + 1;
        if (j < n && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < n && IsDigit(s[j])) { i = j; while (i < n && IsDigit(s[i])) ++i; }
      }
      if (i < n && IsWordStart(s[i])) fail("malformed number");
      t = {Token::Number, s.substr(b, i - b)};
    } else if (c == '[') {
      const size_t close = s.find(']', i + 1);
      if (close == std::string::npos) fail("missing ]");
      t = {Token::Bracket, s.substr(i + 1, close - i - 1)};
      i = close + 1;
    } else if (c == '"' || c == '\'') {
      std::string text;
      size_t j = i + 1;
      for (;;) {
        if (j >= n) fail("unterminated text");
        if (s[j] == c) {
          if (j + 1 < n && s[j + 1] == c) { text += c; j += 2; continue; }
          break;
        }
        text += s[j++];
      }
      t = {Token::String, text};
      i = j + 1;
    } else {
      static const char* const two[] = {"<>", "<=", ">="};
      std::string sym(1, c);
      for (const char* d : two) {
        if (s.compare(i, 2, d) == 0) sym = d;
      }
      if (sym.size() == 1 && !std::strchr("=<>+-*/\\^(),;.&", c)) fail(std::string("unexpected character '") + c + "'");
      t = {Token::Symbol, sym};
      i += sym.size();
    }
    out.push_back(std::move(t));
  }
  out.push_back({Token::End, ""});
  return out;
}

bool IsReserved(const std::string& upper) {
  static const char* const words[] = {
      "SELECT", "FROM", "WHERE", "GROUP", "BY", "HAVING", "ORDER", "AND", "OR", "NOT", "BETWEEN",
      "IS", "NULL", "TRUE", "FALSE", "MOD", "AS", "WITH", "IN", "INTO", "DELETE", "INSERT", "ASC",
      "DESC", "LIKE", "XOR", "EQV", "IMP", "DISTINCT", "DISTINCTROW", "TOP", "UPDATE", "SET",
      "VALUES", "JOIN", "ON", "UNION", "OWNERACCESS", "OPTION"};
  for (const char* w : words) {
    if (upper == w) return true;
  }
  return false;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Expressions

struct Expr {
  enum class K { Number, Null, Name, Neg, Not, Binary, Between, IsNull, Call } k = K::Number;
  std::string text;  // a number as written, a name, a function in capitals
  std::string op;    // a binary operator in capitals
  bool negated = false;  // Is Not Null, Not Between
  bool star = false;     // Count(*)
  bool isInt = true;
  int64_t ival = 0;
  double dval = 0;
  std::vector<std::shared_ptr<Expr>> kids;
  // Filled when the expression is resolved:
  int column = -1;       // a name's column
  bool logical = false;  // Not/And/Or on truth values rather than bit by bit
};

namespace {

using ExprPtr = std::shared_ptr<Expr>;

std::string Unsupported(const std::string& what) { return "(" + what + " is not supported by this engine)"; }

class Parser {
 public:
  Parser(const std::string& text, int syntaxError)
      : text_(text), syntaxError_(syntaxError), tokens_(Tokenize(text, syntaxError)) {}

  const Token& Peek(size_t ahead = 0) const { return tokens_[std::min(pos_ + ahead, tokens_.size() - 1)]; }
  bool AtEnd() const { return Peek().kind == Token::End; }
  bool IsWord(const char* upper, size_t ahead = 0) const {
    const Token& t = Peek(ahead);
    return t.kind == Token::Word && Upper(t.text) == upper;
  }
  bool IsSymbol(const char* sym) const { return Peek().kind == Token::Symbol && Peek().text == sym; }
  bool TakeWord(const char* upper) {
    if (!IsWord(upper)) return false;
    ++pos_;
    return true;
  }
  bool TakeSymbol(const char* sym) {
    if (!IsSymbol(sym)) return false;
    ++pos_;
    return true;
  }
  [[noreturn]] void Fail(int number, const std::string& detail) const { Raise(number, text_, detail); }
  [[noreturn]] void FailHere(int number) const {
    Fail(number, Peek().kind == Token::End ? "(unexpected end)" : "(at '" + Peek().text + "')");
  }
  void ExpectWord(const char* upper, int number) {
    if (!TakeWord(upper)) FailHere(number);
  }
  void ExpectSymbol(const char* sym, int number) {
    if (!TakeSymbol(sym)) FailHere(number);
  }
  // A table or column name: a word that is no keyword, or a bracketed name.
  bool TakeName(std::string* name) {
    const Token& t = Peek();
    if (t.kind == Token::Bracket || (t.kind == Token::Word && !IsReserved(Upper(t.text)))) {
      *name = t.text;
      ++pos_;
      return true;
    }
    return false;
  }
  // Optional WITH OWNERACCESS OPTION, optional ";", then nothing.
  void Tail() {
    if (TakeWord("WITH")) {
      ExpectWord("OWNERACCESS", syntaxError_);
      ExpectWord("OPTION", syntaxError_);
    }
    TakeSymbol(";");
    if (!AtEnd()) Fail(errTextAfterEnd, "(at '" + Peek().text + "')");
  }

  ExprPtr ParseExpr() { return Or(); }

 private:
  ExprPtr Node(Expr::K k) {
    auto e = std::make_shared<Expr>();
    e->k = k;
    return e;
  }
  ExprPtr Binary(const std::string& op, ExprPtr a, ExprPtr b) {
    auto e = Node(Expr::K::Binary);
    e->op = op;
    e->kids = {std::move(a), std::move(b)};
    return e;
  }

  ExprPtr Or() {
    ExprPtr left = And();
    for (;;) {
      if (TakeWord("OR")) {
        left = Binary("OR", left, And());
      } else if (IsWord("XOR") || IsWord("EQV") || IsWord("IMP")) {
        Fail(syntaxError_, Unsupported("the operator " + Upper(Peek().text)));
      } else {
        return left;
      }
    }
  }
  ExprPtr And() {
    ExprPtr left = Not();
    while (TakeWord("AND")) left = Binary("AND", left, Not());
    return left;
  }
  ExprPtr Not() {
    if (TakeWord("NOT")) {
      auto e = Node(Expr::K::Not);
      e->kids = {Not()};
      return e;
    }
    return Comparison();
  }
  ExprPtr Comparison() {
    ExprPtr left = Concatenation();
    for (;;) {
      const Token& t = Peek();
      if (t.kind == Token::Symbol && (t.text == "=" || t.text == "<>" || t.text == "<" || t.text == ">" ||
                                      t.text == "<=" || t.text == ">=")) {
        const std::string op = t.text;
        ++pos_;
        left = Binary(op, left, Concatenation());
      } else if (IsWord("BETWEEN") || (IsWord("NOT") && IsWord("BETWEEN", 1))) {
        const bool negated = TakeWord("NOT");
        ++pos_;
        auto e = Node(Expr::K::Between);
        e->negated = negated;
        ExprPtr lo = Concatenation();
        ExpectWord("AND", syntaxError_);
        e->kids = {left, lo, Concatenation()};
        left = e;
      } else if (TakeWord("IS")) {
        auto e = Node(Expr::K::IsNull);
        e->negated = TakeWord("NOT");
        ExpectWord("NULL", syntaxError_);
        e->kids = {left};
        left = e;
      } else if (IsWord("LIKE") || IsWord("IN") || (IsWord("NOT") && (IsWord("LIKE", 1) || IsWord("IN", 1)))) {
        Fail(syntaxError_, Unsupported("the operator " + Upper(IsWord("NOT") ? Peek(1).text : Peek().text)));
      } else {
        return left;
      }
    }
  }
  ExprPtr Concatenation() {
    ExprPtr e = Additive();
    if (IsSymbol("&")) Fail(syntaxError_, Unsupported("joining texts with &"));
    return e;
  }
  ExprPtr Additive() {
    ExprPtr left = ModLevel();
    for (;;) {
      if (TakeSymbol("+")) left = Binary("+", left, ModLevel());
      else if (TakeSymbol("-")) left = Binary("-", left, ModLevel());
      else return left;
    }
  }
  ExprPtr ModLevel() {
    ExprPtr left = IntDivLevel();
    while (TakeWord("MOD")) left = Binary("MOD", left, IntDivLevel());
    return left;
  }
  ExprPtr IntDivLevel() {
    ExprPtr left = Multiplicative();
    while (TakeSymbol("\\")) left = Binary("\\", left, Multiplicative());
    return left;
  }
  ExprPtr Multiplicative() {
    ExprPtr left = Unary();
    for (;;) {
      if (TakeSymbol("*")) left = Binary("*", left, Unary());
      else if (TakeSymbol("/")) left = Binary("/", left, Unary());
      else return left;
    }
  }
  ExprPtr Unary() {
    if (TakeSymbol("-")) {
      auto e = Node(Expr::K::Neg);
      e->kids = {Unary()};
      return e;
    }
    if (TakeSymbol("+")) return Unary();
    return PowerLevel();
  }
  ExprPtr PowerLevel() {
    ExprPtr left = Primary();
    while (TakeSymbol("^")) {
      ExprPtr right;
      if (TakeSymbol("-")) {
        right = Node(Expr::K::Neg);
        right->kids = {Primary()};
      } else {
        right = Primary();
      }
      left = Binary("^", left, right);
    }
    return left;
  }
  ExprPtr Primary() {
    const Token t = Peek();
    switch (t.kind) {
      case Token::Number: {
        ++pos_;
        auto e = Node(Expr::K::Number);
        e->text = t.text;
        const bool whole = t.text.find_first_of(".eE") == std::string::npos;
        const char* b = t.text.data();
        const char* end = b + t.text.size();
        if (whole && std::from_chars(b, end, e->ival).ec == std::errc() ) {
          e->isInt = true;
        } else {
          e->isInt = false;
          if (std::from_chars(b, end, e->dval).ec != std::errc()) Fail(syntaxError_, "(malformed number)");
        }
        return e;
      }
      case Token::Symbol:
        if (t.text == "(") {
          ++pos_;
          ExprPtr e = ParseExpr();
          ExpectSymbol(")", syntaxError_);
          return e;
        }
        FailHere(syntaxError_);
      case Token::String:
        Fail(syntaxError_, Unsupported("a text literal; values are passed as parameters"));
      case Token::Bracket: {
        ++pos_;
        auto e = Node(Expr::K::Name);
        e->text = t.text;
        return e;
      }
      case Token::Word: {
        const std::string upper = Upper(t.text);
        if (upper == "TRUE" || upper == "FALSE") {
          ++pos_;
          auto e = Node(Expr::K::Number);
          e->text = upper == "TRUE" ? "-1" : "0";
          e->ival = upper == "TRUE" ? -1 : 0;
          return e;
        }
        if (upper == "NULL") {
          ++pos_;
          return Node(Expr::K::Null);
        }
        if (IsReserved(upper)) FailHere(syntaxError_);
        ++pos_;
        if (TakeSymbol("(")) return Call(upper, t.text);
        if (IsSymbol(".")) Fail(syntaxError_, Unsupported("a qualified name"));
        auto e = Node(Expr::K::Name);
        e->text = t.text;
        return e;
      }
      default:
        FailHere(syntaxError_);
    }
  }
  ExprPtr Call(const std::string& upper, const std::string& written) {
    auto e = Node(Expr::K::Call);
    e->text = upper;
    if (upper == "COUNT" && TakeSymbol("*")) {
      e->star = true;
    } else if (upper == "INT" || upper == "COUNT") {
      e->kids = {ParseExpr()};
    } else {
      Raise(errUndefinedFunction, written);
    }
    ExpectSymbol(")", syntaxError_);
    return e;
  }

  const std::string& text_;
  int syntaxError_;
  std::vector<Token> tokens_;
  size_t pos_ = 0;

 public:
  size_t& Position() { return pos_; }
};

// ---------------------------------------------------------------------------------------
// Resolution and SQLite text

struct Scope {
  // Finds a name; returns the column index or -1.
  std::function<int(const std::string& name)> find;
  std::function<const std::string&(int)> sqlOf;
  std::function<ValueClass(int)> classOf;
  int unknownNameError;
  bool allowAggregates = false;
};

struct Out {
  std::string sql;
  ValueClass cls = ValueClass::Number;
  bool aggregate = false;
  bool usesColumn = false;
};

// A truth value where a number is wanted: -1 for true, as the engine has it.
std::string AsValue(const Out& o) { return o.cls == ValueClass::Bool ? "(-(" + o.sql + "))" : o.sql; }

void RequireNumber(const Out& o) {
  if (o.cls == ValueClass::Text) Raise(errTypeMismatch, "", "(a text column in arithmetic)");
}
void RequireComparable(const Out& a, const Out& b) {
  const bool at = a.cls == ValueClass::Text, bt = b.cls == ValueClass::Text;
  if (at != bt && a.cls != ValueClass::Null && b.cls != ValueClass::Null)
    Raise(errTypeMismatch, "", "(a text column compared with a number)");
}

// Texts are kept as bytes and compared byte by byte, which keeps the meaning of = and
// <> but not the engine's sort order of texts; so texts are never ordered.
void RequireOrderable(const Out& o) {
  if (o.cls == ValueClass::Text) Raise(errNotSupported, "", "(texts are stored as bytes and cannot be put in order)");
}

Out Emit(Expr& e, const Scope& sc) {
  Out o;
  auto kid = [&](size_t i) {
    Out k = Emit(*e.kids[i], sc);
    o.aggregate |= k.aggregate;
    o.usesColumn |= k.usesColumn;
    return k;
  };
  switch (e.k) {
    case Expr::K::Number:
      o.sql = e.isInt ? std::to_string(e.ival) : e.text;
      return o;
    case Expr::K::Null:
      o.sql = "NULL";
      o.cls = ValueClass::Null;
      return o;
    case Expr::K::Name: {
      const int c = sc.find(e.text);
      if (c < 0) {
        if (sc.unknownNameError == errTooFewParameters) Raise(errTooFewParameters, "1", "('" + e.text + "' is no column of the table)");
        Raise(sc.unknownNameError, e.text);
      }
      e.column = c;
      o.sql = sc.sqlOf(c);
      o.cls = sc.classOf(c);
      o.usesColumn = true;
      return o;
    }
    case Expr::K::Neg: {
      const Out a = kid(0);
      RequireNumber(a);
      o.sql = "(-" + AsValue(a) + ")";
      return o;
    }
    case Expr::K::Not: {
      const Out a = kid(0);
      if (a.cls == ValueClass::Text) Raise(errTypeMismatch, "", "(Not of a text column)");
      e.logical = a.cls == ValueClass::Bool;
      o.sql = e.logical ? "(NOT " + a.sql + ")" : "qve_bnot(" + a.sql + ")";
      o.cls = e.logical ? ValueClass::Bool : ValueClass::Number;
      return o;
    }
    case Expr::K::Binary: {
      const Out a = kid(0), b = kid(1);
      const std::string& op = e.op;
      if (op == "AND" || op == "OR") {
        if (a.cls == ValueClass::Text || b.cls == ValueClass::Text) Raise(errTypeMismatch, "", "(And/Or of a text column)");
        const bool aTruth = a.cls == ValueClass::Bool || a.cls == ValueClass::Null;
        const bool bTruth = b.cls == ValueClass::Bool || b.cls == ValueClass::Null;
        e.logical = aTruth && bTruth;
        if (e.logical) {
          o.sql = "(" + a.sql + " " + op + " " + b.sql + ")";
          o.cls = ValueClass::Bool;
        } else {
          o.sql = std::string(op == "AND" ? "qve_band(" : "qve_bor(") + AsValue(a) + ", " + AsValue(b) + ")";
        }
        return o;
      }
      if (op == "=" || op == "<>" || op == "<" || op == ">" || op == "<=" || op == ">=") {
        RequireComparable(a, b);
        if (op != "=" && op != "<>") RequireOrderable(a);
        o.sql = "(" + AsValue(a) + " " + op + " " + AsValue(b) + ")";
        o.cls = ValueClass::Bool;
        return o;
      }
      RequireNumber(a);
      RequireNumber(b);
      if (op == "+" || op == "-" || op == "*") o.sql = "(" + AsValue(a) + " " + op + " " + AsValue(b) + ")";
      else if (op == "/") o.sql = "qve_div(" + AsValue(a) + ", " + AsValue(b) + ")";
      else if (op == "\\") o.sql = "qve_idiv(" + AsValue(a) + ", " + AsValue(b) + ")";
      else if (op == "MOD") o.sql = "qve_mod(" + AsValue(a) + ", " + AsValue(b) + ")";
      else o.sql = "qve_pow(" + AsValue(a) + ", " + AsValue(b) + ")";
      return o;
    }
    case Expr::K::Between: {
      const Out x = kid(0), lo = kid(1), hi = kid(2);
      RequireComparable(x, lo);
      RequireComparable(x, hi);
      RequireOrderable(x);
      o.sql = "(" + AsValue(x) + (e.negated ? " NOT" : "") + " BETWEEN " + AsValue(lo) + " AND " + AsValue(hi) + ")";
      o.cls = ValueClass::Bool;
      return o;
    }
    case Expr::K::IsNull: {
      const Out x = kid(0);
      o.sql = "(" + x.sql + (e.negated ? " IS NOT NULL)" : " IS NULL)");
      o.cls = ValueClass::Bool;
      return o;
    }
    case Expr::K::Call: {
      if (e.text == "COUNT") {
        if (!sc.allowAggregates) Raise(errExpressionSyntax, "", "(Count is only allowed in the column list, HAVING and ORDER BY of a query)");
        if (e.star) {
          o.sql = "count(*)";
        } else {
          const Out a = kid(0);
          if (a.aggregate) Raise(errExpressionSyntax, "", "(Count of an aggregate)");
          o.sql = "count(" + AsValue(a) + ")";
        }
        o.aggregate = true;
        return o;
      }
      const Out a = kid(0);
      RequireNumber(a);
      o.sql = "qve_int(" + AsValue(a) + ")";
      return o;
    }
  }
  return o;
}

// The truth of a condition (WHERE, HAVING, criteria).
Out EmitCondition(Expr& e, const Scope& sc) {
  Out o = Emit(e, sc);
  if (o.cls == ValueClass::Text) Raise(errTypeMismatch, "", "(a text column used as a condition)");
  return o;
}

Scope TableScope(const TableInfo& t, std::vector<std::string>& quoted) {
  quoted.clear();
  for (const auto& c : t.columns) quoted.push_back(QuoteName(c.name));
  Scope sc;
  sc.find = [&t](const std::string& name) { return t.Find(name); };
  sc.sqlOf = [&quoted](int i) -> const std::string& { return quoted[static_cast<size_t>(i)]; };
  sc.classOf = [&t](int i) { return IsTextType(t.columns[static_cast<size_t>(i)].type) ? ValueClass::Text : ValueClass::Number; };
  sc.unknownNameError = errTooFewParameters;
  return sc;
}

const TableInfo& FindTable(Parser& p, const TableLookup& tables, int syntaxError) {
  std::string name;
  if (!p.TakeName(&name)) p.FailHere(syntaxError);
  const TableInfo* t = tables(name);
  if (!t) Raise(errTableNotFound, name);
  if (p.IsWord("IN")) p.Fail(errFromSyntax, Unsupported("reading from another file"));
  if (p.IsSymbol(",") || p.IsWord("AS") || p.IsWord("INNER") || p.IsWord("LEFT") || p.IsWord("RIGHT") || p.IsWord("JOIN"))
    p.Fail(errFromSyntax, Unsupported("more than one table or a table alias"));
  return *t;
}

std::string WhereClause(Parser& p, const Scope& sc) {
  if (!p.TakeWord("WHERE")) return "";
  ExprPtr w = p.ParseExpr();
  const Out o = EmitCondition(*w, sc);
  if (o.aggregate) Raise(errSelectSyntax, "", "(Count in WHERE)");
  return " WHERE " + o.sql;
}

std::string Join(const std::vector<std::string>& parts) {
  std::string s;
  for (size_t i = 0; i < parts.size(); ++i) s += (i ? ", " : "") + parts[i];
  return s;
}

SelectPlan ParseSelect(Parser& p, const TableLookup& tables) {
  p.ExpectWord("SELECT", errSelectSyntax);
  p.TakeWord("ALL");
  if (p.IsWord("DISTINCT") || p.IsWord("DISTINCTROW") || p.IsWord("TOP"))
    p.Fail(errSelectSyntax, Unsupported(Upper(p.Peek().text)));
  struct Item { ExprPtr expr; std::string alias; };
  std::vector<Item> items;
  const bool star = p.TakeSymbol("*");
  if (!star) {
    do {
      Item it{p.ParseExpr(), ""};
      if (p.TakeWord("AS") && !p.TakeName(&it.alias)) p.FailHere(errSelectSyntax);
      items.push_back(std::move(it));
    } while (p.TakeSymbol(","));
  }
  p.ExpectWord("FROM", errSelectSyntax);
  const TableInfo& table = FindTable(p, tables, errFromSyntax);
  std::vector<std::string> quoted;
  Scope sc = TableScope(table, quoted);

  SelectPlan plan;
  plan.table = &table;
  std::vector<std::string> itemSql;
  bool anyAggregate = false;
  std::vector<Out> outs;
  if (star) {
    for (size_t i = 0; i < table.columns.size(); ++i) {
      const auto& c = table.columns[i];
      OutputColumn oc{c.name, c.type, static_cast<int>(i), IsTextType(c.type) ? ValueClass::Text : ValueClass::Number, quoted[i]};
      plan.columns.push_back(oc);
      Out o;
      o.sql = quoted[i];
      o.usesColumn = true;
      outs.push_back(o);
    }
  } else {
    sc.allowAggregates = true;
    int unnamed = 1000;
    for (auto& it : items) {
      const Out o = Emit(*it.expr, sc);
      OutputColumn oc;
      oc.sql = AsValue(o);
      oc.cls = o.cls == ValueClass::Bool ? ValueClass::Number : o.cls;
      if (it.expr->k == Expr::K::Name) {
        const auto& c = table.columns[static_cast<size_t>(it.expr->column)];
        oc.name = c.name;
        oc.type = c.type;
        oc.tableColumn = it.expr->column;
      }
      if (!it.alias.empty()) oc.name = it.alias;
      if (oc.name.empty()) oc.name = "Expr" + std::to_string(unnamed++);
      anyAggregate |= o.aggregate;
      plan.columns.push_back(oc);
      outs.push_back(o);
    }
    sc.allowAggregates = false;
  }
  for (const auto& c : plan.columns) itemSql.push_back(c.sql);

  const std::string where = WhereClause(p, sc);

  std::vector<std::string> groups;
  if (p.TakeWord("GROUP")) {
    p.ExpectWord("BY", errSelectSyntax);
    do {
      ExprPtr g = p.ParseExpr();
      const Out o = Emit(*g, sc);
      groups.push_back(AsValue(o));
    } while (p.TakeSymbol(","));
  }
  std::string having;
  sc.allowAggregates = true;
  if (p.TakeWord("HAVING")) {
    ExprPtr h = p.ParseExpr();
    having = " HAVING " + EmitCondition(*h, sc).sql;
  }
  const bool grouped = !groups.empty() || anyAggregate || !having.empty();
  sc.allowAggregates = grouped;
  std::vector<std::string> orders;
  if (p.TakeWord("ORDER")) {
    p.ExpectWord("BY", errSelectSyntax);
    do {
      ExprPtr ob = p.ParseExpr();
      const Out o = Emit(*ob, sc);
      RequireOrderable(o);
      std::string s = AsValue(o);
      if (p.TakeWord("DESC")) s += " DESC";
      else p.TakeWord("ASC");
      orders.push_back(s);
    } while (p.TakeSymbol(","));
  }
  p.Tail();

  if (grouped) {
    for (size_t i = 0; i < outs.size(); ++i) {
      if (!outs[i].aggregate && outs[i].usesColumn &&
          std::find(groups.begin(), groups.end(), plan.columns[i].sql) == groups.end())
        Raise(errNotInAggregate, plan.columns[i].name);
    }
  }
  // Without ORDER BY the rows come in the table's own order, groups by their keys; ties
  // of an ORDER BY keep the table's order, so the result never depends on the plan.
  if (!grouped) orders.push_back("rowid");
  else if (orders.empty()) orders = groups;
  const std::string order = orders.empty() ? "" : " ORDER BY " + Join(orders);
  const std::string from = " FROM main." + QuoteName(table.name);
  const std::string group = groups.empty() ? "" : " GROUP BY " + Join(groups);

  plan.updatable = !grouped;
  plan.sql = "SELECT " + std::string(plan.updatable ? "rowid, " : "") + Join(itemSql) + from + where + group + having + order;
  if (plan.updatable) {
    plan.keySql = "SELECT rowid" + from + where + order;
    plan.rowSql = "SELECT " + Join(itemSql) + from + " WHERE rowid = ?1";
  }
  return plan;
}

std::string ParseDelete(Parser& p, const TableLookup& tables) {
  p.ExpectWord("DELETE", errInvalidStatement);
  if (!p.TakeSymbol("*") && !p.IsWord("FROM")) p.Fail(errInvalidStatement, Unsupported("DELETE of named columns"));
  p.ExpectWord("FROM", errInvalidStatement);
  const TableInfo& table = FindTable(p, tables, errFromSyntax);
  std::vector<std::string> quoted;
  const Scope sc = TableScope(table, quoted);
  const std::string where = WhereClause(p, sc);
  p.Tail();
  return "DELETE FROM main." + QuoteName(table.name) + where;
}

InsertInPlan ParseInsertIn(Parser& p, const TableLookup& tables) {
  InsertInPlan plan;
  p.ExpectWord("INSERT", errInsertSyntax);
  p.ExpectWord("INTO", errInsertSyntax);
  if (!p.TakeName(&plan.targetTable)) p.FailHere(errInsertSyntax);
  if (!p.TakeWord("IN")) p.Fail(errInsertSyntax, Unsupported("INSERT INTO a table of the same file"));
  if (p.Peek().kind != Token::String) p.FailHere(errInsertSyntax);
  plan.path = p.Peek().text;
  ++p.Position();
  if (p.IsSymbol("(") || p.IsWord("VALUES")) p.Fail(errInsertSyntax, Unsupported("INSERT with a column list or VALUES"));
  p.ExpectWord("SELECT", errInsertSyntax);
  if (!p.TakeSymbol("*")) p.Fail(errInsertSyntax, Unsupported("INSERT ... SELECT of single columns"));
  p.ExpectWord("FROM", errInsertSyntax);
  const TableInfo& source = FindTable(p, tables, errFromSyntax);
  plan.source = &source;
  std::vector<std::string> quoted;
  const Scope sc = TableScope(source, quoted);
  plan.whereSql = WhereClause(p, sc);
  p.Tail();
  return plan;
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

int TableInfo::Find(const std::string& name) const {
  for (size_t i = 0; i < columns.size(); ++i) {
    if (SameText(columns[i].name, name)) return static_cast<int>(i);
  }
  return -1;
}

std::string QuoteName(const std::string& name) {
  std::string q = "\"";
  for (char c : name) {
    q += c;
    if (c == '"') q += '"';
  }
  return q + "\"";
}

Statement Translate(const std::string& jetSql, const TableLookup& tables) {
  Parser p(jetSql, errQuerySyntax);
  Statement st;
  if (p.IsWord("SELECT")) {
    st.kind = Statement::Select;
    st.select = ParseSelect(p, tables);
  } else if (p.IsWord("DELETE")) {
    st.kind = Statement::Delete;
    st.deleteSql = ParseDelete(p, tables);
  } else if (p.IsWord("INSERT")) {
    st.kind = Statement::InsertIn;
    st.insert = ParseInsertIn(p, tables);
  } else if (p.IsWord("UPDATE") || p.IsWord("TRANSFORM") || p.IsWord("PARAMETERS") || p.IsWord("CREATE") ||
             p.IsWord("ALTER") || p.IsWord("DROP")) {
    Raise(errNotSupported, "", Unsupported("the statement " + Upper(p.Peek().text)));
  } else {
    Raise(errInvalidStatement);
  }
  return st;
}

SelectPlan TablePlan(const TableInfo& table) {
  SelectPlan plan;
  plan.table = &table;
  plan.updatable = true;
  std::vector<std::string> items;
  for (size_t i = 0; i < table.columns.size(); ++i) {
    const auto& c = table.columns[i];
    items.push_back(QuoteName(c.name));
    plan.columns.push_back({c.name, c.type, static_cast<int>(i), IsTextType(c.type) ? ValueClass::Text : ValueClass::Number, items.back()});
  }
  const std::string from = " FROM main." + QuoteName(table.name);
  plan.sql = "SELECT rowid, " + Join(items) + from + " ORDER BY rowid";
  // Without ORDER BY SQLite reads the rowids from the smallest index, not the table.
  plan.keySql = "SELECT rowid" + from;
  plan.rowSql = "SELECT " + Join(items) + from + " WHERE rowid = ?1";
  plan.rangeSql = "SELECT rowid, " + Join(items) + from + " WHERE rowid BETWEEN ?1 AND ?2 ORDER BY rowid";
  return plan;
}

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
