// The tokenizer and the parser of the engine's SQL dialect.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>

#include "platform/jetsql_internal.h"

namespace qve::dao::jet {

namespace {

bool IsWordStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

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

std::string Unsupported(const std::string& what) { return "(" + what + " is not supported by this engine)"; }

ExprPtr Parser::Node(Expr::K k) {
  auto e = std::make_shared<Expr>();
  e->k = k;
  return e;
}

ExprPtr Parser::Binary(const std::string& op, ExprPtr a, ExprPtr b) {
  auto e = Node(Expr::K::Binary);
  e->op = op;
  e->kids = {std::move(a), std::move(b)};
  return e;
}

ExprPtr Parser::Or() {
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

ExprPtr Parser::And() {
  ExprPtr left = Not();
  while (TakeWord("AND")) left = Binary("AND", left, Not());
  return left;
}

ExprPtr Parser::Not() {
  if (TakeWord("NOT")) {
    auto e = Node(Expr::K::Not);
    e->kids = {Not()};
    return e;
  }
  return Comparison();
}

ExprPtr Parser::Comparison() {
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

ExprPtr Parser::Concatenation() {
  ExprPtr e = Additive();
  if (IsSymbol("&")) Fail(syntaxError_, Unsupported("joining texts with &"));
  return e;
}

ExprPtr Parser::Additive() {
  ExprPtr left = ModLevel();
  for (;;) {
    if (TakeSymbol("+")) left = Binary("+", left, ModLevel());
    else if (TakeSymbol("-")) left = Binary("-", left, ModLevel());
    else return left;
  }
}

ExprPtr Parser::ModLevel() {
  ExprPtr left = IntDivLevel();
  while (TakeWord("MOD")) left = Binary("MOD", left, IntDivLevel());
  return left;
}

ExprPtr Parser::IntDivLevel() {
  ExprPtr left = Multiplicative();
  while (TakeSymbol("\\")) left = Binary("\\", left, Multiplicative());
  return left;
}

ExprPtr Parser::Multiplicative() {
  ExprPtr left = Unary();
  for (;;) {
    if (TakeSymbol("*")) left = Binary("*", left, Unary());
    else if (TakeSymbol("/")) left = Binary("/", left, Unary());
    else return left;
  }
}

ExprPtr Parser::Unary() {
  if (TakeSymbol("-")) {
    auto e = Node(Expr::K::Neg);
    e->kids = {Unary()};
    return e;
  }
  if (TakeSymbol("+")) return Unary();
  return PowerLevel();
}

ExprPtr Parser::PowerLevel() {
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

ExprPtr Parser::Primary() {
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

ExprPtr Parser::Call(const std::string& upper, const std::string& written) {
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

}  // namespace qve::dao::jet
