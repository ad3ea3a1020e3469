// Resolution of names and the SQLite text of statements and expressions.
#include <algorithm>

#include "platform/jetsql_internal.h"

namespace qve::dao::jet {

namespace {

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


}  // namespace

Out EmitCondition(Expr& e, const Scope& sc) {
  Out o = Emit(e, sc);
  if (o.cls == ValueClass::Text) Raise(errTypeMismatch, "", "(a text column used as a condition)");
  return o;
}

namespace {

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
    if (orders.size() == 1 && orders[0] == "rowid") {
      // Rows in rowid order can be read in batches by rowid range; the range selects by
      // rowid alone, as a dynaset keeps a row that no longer meets its condition.
      plan.rangeSql = "SELECT rowid, " + Join(itemSql) + from + " WHERE rowid BETWEEN ?1 AND ?2 ORDER BY rowid";
    }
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

}  // namespace qve::dao::jet
