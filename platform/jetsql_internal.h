#pragma once
// What the translation's files share: tokens, the parsed expression, the parser, and
// the emission of SQLite text that the criteria reuse. Only platform/jetsql*.cpp
// include it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/asciitext.h"
#include "platform/dao_error.h"
#include "platform/jetsql.h"

namespace qve::dao::jet {

using qve::ascii::SameText;
using qve::ascii::Upper;

// ---------------------------------------------------------------------------------------
// Tokens

struct Token {
  enum Kind { End, Word, Bracket, Number, String, Symbol } kind = End;
  std::string text;
};

std::vector<Token> Tokenize(const std::string& s, int syntaxError);
bool IsReserved(const std::string& upper);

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

using ExprPtr = std::shared_ptr<Expr>;

std::string Unsupported(const std::string& what);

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
  ExprPtr Node(Expr::K k);
  ExprPtr Binary(const std::string& op, ExprPtr a, ExprPtr b);
  ExprPtr Or();
  ExprPtr And();
  ExprPtr Not();
  ExprPtr Comparison();
  ExprPtr Concatenation();
  ExprPtr Additive();
  ExprPtr ModLevel();
  ExprPtr IntDivLevel();
  ExprPtr Multiplicative();
  ExprPtr Unary();
  ExprPtr PowerLevel();
  ExprPtr Primary();
  ExprPtr Call(const std::string& upper, const std::string& written);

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

// The truth of a condition (WHERE, HAVING, criteria).
Out EmitCondition(Expr& e, const Scope& sc);

}  // namespace qve::dao::jet
