// Column types and default values, and the table and index definitions that make and
// describe a file's tables.
#include <algorithm>
#include <charconv>
#include <cstring>

#include "platform/dao_internal.h"

namespace qve::dao {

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
namespace {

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

}  // namespace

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

}  // namespace qve::dao
