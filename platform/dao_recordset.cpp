// Dynaset and snapshot recordsets: which rows they hold, how each row's values are read
// and written back, and finding a record by criteria.
#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/dao_counts.h"
#include "platform/dao_internal.h"
#include "platform/vb.h"

namespace qve::dao {

namespace {

constexpr int64_t kFetchBatch = 256;  // rows of a whole table read together

}  // namespace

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
  uint32_t batch = 0;         // a whole table: the batch of rows the cells were read in
  uint64_t columns = 0;       // the columns read (bit i: column i; every bit when all are)
};

constexpr uint64_t kAllColumns = ~uint64_t{0};

uint64_t ColumnBit(size_t i) { return i < 64 ? uint64_t{1} << i : kAllColumns; }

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
  std::unordered_map<std::string, int> fieldOfName;  // names as asked, found before
  // A whole table keeps the cells of one batch of rows at a time, and reads only the
  // columns asked for so far: a scan reads what it uses, and its memory stays small.
  uint32_t batch = 1;
  uint64_t wanted = 0;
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
    if (slot.block == kNoBlock || (lazy && slot.batch != batch)) {
      slot.block = static_cast<uint32_t>(cells.size() / width);
      cells.resize(cells.size() + width);
    }
    return &cells[slot.block * width];
  }

  void ReadRow(sqlite3_stmt* s, int first, RowSlot& slot, uint64_t columns = kAllColumns) {
    StoredCell* out = Block(slot);
    for (size_t i = 0; i < width; ++i) {
      if (!(columns & ColumnBit(i))) continue;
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
    slot.batch = batch;
    slot.columns = columns;
  }

  void MarkGone(RowSlot& slot) {
    slot.state = RowSlot::Gone;
    slot.stamp = conn->Stamp();
    slot.batch = batch;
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
    if (lazy) std::sort(keys.begin(), keys.end());  // rows in rowid order
  }

  // Reads the row at p again. A whole table's rows are in rowid order, so the rows
  // around p come with it in one statement: each statement outside a transaction costs
  // SQLite a lock and a check of the file, far more than reading a row.
  void Fetch(int64_t p) {
    if (lazy) return FetchBatch(p, wanted);
    FetchOne(p);
  }

  void FetchBatch(int64_t p, uint64_t columns) { FetchRange(p, std::min<int64_t>(p + kFetchBatch, Count()) - 1, columns); }

  // Reads every column of the row at p by its rowid.
  void FetchOne(int64_t p) {
    if (!rowStmt) rowStmt = conn->Cached(plan.rowSql);
    InUse use(rowStmt);
    sqlite3_bind_int64(rowStmt, 1, keys[static_cast<size_t>(p)]);
    const int rc = sqlite3_step(rowStmt);
    RowSlot& slot = rowSlots[static_cast<size_t>(p)];
    if (rc == SQLITE_ROW) ReadRow(rowStmt, 0, slot);
    else if (rc == SQLITE_DONE) MarkGone(slot);
    else conn->Fail(rc);
  }

  void FetchRange(int64_t first, int64_t last, uint64_t columns) {
    if (!rangeStmt) rangeStmt = conn->Cached(plan.rangeSql);
    // A new batch: the cells of the last one are given up (its rows read again if visited).
    ++batch;
    cells.clear();
    arena.clear();
    InUse use(rangeStmt);
    sqlite3_bind_int64(rangeStmt, 1, keys[static_cast<size_t>(first)]);
    sqlite3_bind_int64(rangeStmt, 2, keys[static_cast<size_t>(last)]);
    int64_t p = first;
    int rc = SQLITE_DONE;
    while (p <= last && (rc = sqlite3_step(rangeStmt)) == SQLITE_ROW) {
      const int64_t rowid = sqlite3_column_int64(rangeStmt, 0);
      for (; p <= last && keys[static_cast<size_t>(p)] < rowid; ++p) MarkGone(rowSlots[static_cast<size_t>(p)]);
      if (p <= last && keys[static_cast<size_t>(p)] == rowid) ReadRow(rangeStmt, 1, rowSlots[static_cast<size_t>(p++)], columns);
    }
    if (p <= last && rc != SQLITE_DONE && rc != SQLITE_ROW) conn->Fail(rc);
    for (; p <= last; ++p) MarkGone(rowSlots[static_cast<size_t>(p)]);
  }

  // The current row's cells with at least the columns asked for, read again when
  // anything may have changed since.
  const StoredCell* Current(uint64_t columns = kAllColumns) {
    CheckOpen();
    if (onDeleted) Raise(errRecordDeleted);
    if (!HasCurrent()) Raise(errNoCurrentRecord);
    RowSlot* slot = &rowSlots[static_cast<size_t>(pos)];
    if (lazy) wanted |= columns;  // later batches read it too
    if (keyed && (slot->state == RowSlot::Unread || slot->stamp != conn->Stamp() || (lazy && slot->batch != batch))) {
      Fetch(pos);
      slot = &rowSlots[static_cast<size_t>(pos)];
    }
    if (slot->state == RowSlot::Gone) Raise(errRecordDeleted);
    if (lazy && (slot->columns & columns) != columns) {
      // A column not asked for before in this batch: the batch is read again whole.
      FetchBatch(pos, kAllColumns);
      slot = &rowSlots[static_cast<size_t>(pos)];
      if (slot->state == RowSlot::Gone) Raise(errRecordDeleted);
    }
    return &cells[slot->block * width];
  }

  Variant ValueAt(int i) {
    if (editMode != dbEditNone) {
      CheckOpen();
      return buffer[static_cast<size_t>(i)];
    }
    return CellToVariant(Current(ColumnBit(static_cast<size_t>(i)))[i], plan.columns[static_cast<size_t>(i)].type, arena);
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
    if (auto it = fieldOfName.find(name); it != fieldOfName.end()) return it->second;
    const int found = FindFieldByName(name);
    if (found >= 0 && fieldOfName.size() < 256) fieldOfName.emplace(name, found);
    return found;
  }
  int FindFieldByName(const std::string& name) {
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
namespace {
ReadCounts readCounts;
}  // namespace

ReadCounts EngineReadCounts() { return readCounts; }

void Recordset::FindFirst(const std::string& criteria) {
  ++readCounts.finds;
  Impl().FindFirst(criteria);
}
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

// --- Database: opening recordsets ---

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

}  // namespace

jet::Statement TranslateOn(Connection& c, const std::string& sql, std::vector<std::shared_ptr<TableMeta>>* used) {
  return jet::Translate(sql, [&](const std::string& name) -> const TableInfo* {
    auto m = c.Table(name);
    if (!m) return nullptr;
    used->push_back(m);
    return &m->info;
  });
}

Recordset Database::OpenRecordset(const std::string& source, int type, int) {
  ++readCounts.recordsetsOpened;
  auto& d = Impl();
  Connection& c = d.C();
  if (type != dbOpenTable && type != dbOpenDynaset && type != dbOpenSnapshot && type != dbOpenForwardOnly)
    Raise(errInvalidArgument);
  auto rs = std::make_shared<RecordsetImpl>();
  rs->conn = d.conn;
  rs->type = (type == dbOpenSnapshot || type == dbOpenForwardOnly) ? dbOpenSnapshot : dbOpenDynaset;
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
  }
  rs->width = rs->plan.columns.size();
  for (size_t i = 0; i < rs->width; ++i) {
    for (size_t j = 0; j < i; ++j) {
      if (rs->plan.columns[i].tableColumn >= 0 && rs->plan.columns[i].tableColumn == rs->plan.columns[j].tableColumn)
        rs->repeatsColumns = true;
    }
  }
  rs->keyed = rs->type == dbOpenDynaset && rs->plan.updatable;
  // Rows in rowid order (a whole table, a query without ORDER BY) are read when visited,
  // a batch at a time; a query in another order is read at once.
  rs->lazy = rs->keyed && !rs->plan.rangeSql.empty();
  rs->updatable = rs->keyed && !d.readOnly && !c.readOnly;
  rs->Load();
  rs->pos = 0;
  return Recordset(rs);
}

}  // namespace qve::dao
