// The engine's objects over SQLite: moving through recordsets, adding, editing and
// deleting rows, keys, handles and transactions, and the errors of opening files.
#include <QFile>
#include <deque>
#include <set>
#include <sqlite3.h>
#include <sys/stat.h>

#include "platform/cp1252.h"
#include "platform/dao.h"
#include "support/dao_fixture.h"
#include "support/test_main.h"

using namespace qve;
using namespace qve::dao;

namespace {

constexpr int32_t kBucketTest = 51130563;

int ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const EngineError& e) {
    return e.number;
  }
  return 0;
}

// Rows with fSec 1..n (wrapping past 255) and fEtx "r1".."rn".
Database FileWithRows(const std::string& path, int n) {
  Database db = CreateTtFile(path);
  Workspace& ws = DBEngine().Workspaces(0);
  ws.BeginTrans();
  Recordset rs = db.OpenRecordset("tt", dbOpenDynaset);
  for (int i = 1; i <= n; ++i) {
    rs.AddNew();
    rs.Fields("fSec") = Variant((i - 1) % 255 + 1);
    rs.Fields("fEtx") = Variant("r" + std::to_string(i));
    rs.Update();
  }
  ws.CommitTrans();
  return db;
}

std::string Labels(Recordset& rs) {
  std::string out;
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) out += (out.empty() ? "" : ",") + rs.Fields("fEtx").Value().str();
  return out;
}

int CountRows(const std::string& path, const std::string& where = "") {
  Database db = DBEngine().OpenDatabase(path);
  return db.OpenRecordset("SELECT * FROM tt" + where, dbOpenSnapshot).RecordCount();
}

// What SQLite stores, read past the engine.
std::string RawTypeOf(const std::string& path, const std::string& expr) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(QFile::encodeName(FromBytes(path)).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, ("SELECT " + expr + " FROM tt").c_str(), -1, &s, nullptr);
  std::string out = sqlite3_step(s) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) : "";
  sqlite3_finalize(s);
  sqlite3_close(db);
  return out;
}

}  // namespace

class DaoTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  int n_ = 0;
  std::string NewPath() { return FixturePath(dir_, "f" + std::to_string(++n_) + ".qve"); }

 private slots:
  void cleanup() {
    SetRandomKeySource(nullptr);
    QCOMPARE(DBEngine().Workspaces(0).Depth(), 0);
  }

  void moving_data() {
    QTest::addColumn<int>("type");
    QTest::newRow("dynaset of the table") << int(dbOpenDynaset);
    QTest::newRow("snapshot") << int(dbOpenSnapshot);
  }
  void moving() {
    QFETCH(int, type);
    Database db = FileWithRows(NewPath(), 5);
    Recordset rs = db.OpenRecordset("tt", type);
    QCOMPARE(rs.RecordCount(), 5);  // the full count right after opening
    QVERIFY(!rs.Eof() && !rs.Bof());
    QCOMPARE(rs.AbsolutePosition(), 0);
    QCOMPARE(rs.Fields("fEtx").Value().str(), std::string("r1"));
    rs.MoveLast();
    QCOMPARE(rs.Fields("fEtx").Value().str(), std::string("r5"));
    rs.MoveNext();
    QVERIFY(rs.Eof());
    QCOMPARE(rs.AbsolutePosition(), -1);
    QCOMPARE(ErrorOf([&] { rs.Fields("fEtx").Value(); }), int(errNoCurrentRecord));
    QCOMPARE(ErrorOf([&] { rs.MoveNext(); }), int(errNoCurrentRecord));
    rs.MovePrevious();
    QCOMPARE(rs.Fields("fSec").Value().toDouble(), 5.0);
    rs.MoveFirst();
    rs.MovePrevious();
    QVERIFY(rs.Bof());
    rs.SetAbsolutePosition(2);
    QCOMPARE(rs.Fields("fEtx").Value().str(), std::string("r3"));
    const Bookmark third = rs.Bookmark();
    rs.Move(1);
    QCOMPARE(rs.Fields("fEtx").Value().str(), std::string("r4"));
    rs.Move(-1, third);
    QCOMPARE(rs.Fields("fEtx").Value().str(), std::string("r2"));
    rs.Move(2, third);
    QCOMPARE(rs.Fields("fEtx").Value().str(), std::string("r5"));
    rs.SetBookmark(third);
    QCOMPARE(rs.AbsolutePosition(), 2);
    rs.Move(10);
    QVERIFY(rs.Eof());
    QCOMPARE(ErrorOf([&] { rs.SetAbsolutePosition(5); }), int(errInvalidArgument));
  }

  void emptyRecordset() {
    Database db = FileWithRows(NewPath(), 2);
    for (int type : {dbOpenDynaset, dbOpenSnapshot}) {
      Recordset rs = db.OpenRecordset("SELECT * FROM tt WHERE fSec = 9", type);
      QCOMPARE(rs.RecordCount(), 0);
      QVERIFY(rs.Eof() && rs.Bof());
      QCOMPARE(ErrorOf([&] { rs.MoveFirst(); }), int(errNoCurrentRecord));
      QCOMPARE(ErrorOf([&] { rs.MoveLast(); }), int(errNoCurrentRecord));
      rs.FindFirst("fSec = 9");
      QVERIFY(rs.NoMatch());
    }
  }

  void fieldsByNameInAnyCase() {
    Database db = FileWithRows(NewPath(), 1);
    Recordset rs = db.OpenRecordset("SELECT fPK, fEtx, fR2 \\ 2 AS Half FROM tt", dbOpenDynaset);
    QCOMPARE(rs.Fields("FETX").Value().str(), std::string("r1"));
    QCOMPARE(rs.Fields("fetx").Name(), std::string("fEtx"));
    QCOMPARE(rs.Fields("half").Value().toDouble(), 0.0);
    QCOMPARE(rs.Fields("fPK").Type(), int(dbLong));
    QCOMPARE(rs.FieldCount(), 3);
    QCOMPARE(ErrorOf([&] { rs.Fields("fSec"); }), int(errItemNotFound));
    rs.Edit();
    QCOMPARE(ErrorOf([&] { rs.Fields("Half") = Variant(3); }), int(errFieldNotUpdatable));
    QCOMPARE(ErrorOf([&] { rs.Fields("fPK") = Variant(3); }), int(errFieldNotUpdatable));
  }

  void everyByteSurvives() {
    const std::string path = NewPath();
    Database db = CreateTtFile(path);
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    AddTtRow(db, {{"fEtx", Variant(all)}, {"fT1", Variant(std::string("\0\x81\x8d\x8f\x90\x9d", 6))}, {"fT3", Variant("")}});
    Recordset rs = db.OpenRecordset("tt", dbOpenSnapshot);
    QCOMPARE(rs.Fields("fEtx").Value().str(), all);
    QCOMPARE(rs.Fields("fT1").Value().str(), std::string("\0\x81\x8d\x8f\x90\x9d", 6));
    const Variant empty = rs.Fields("fT3").Value();
    QVERIFY(empty.isString() && empty.str().empty());  // an empty text is not Null
    QCOMPARE(RawTypeOf(path, "typeof(fEtx)"), std::string("blob"));
    QCOMPARE(RawTypeOf(path, "typeof(fT1)"), std::string("blob"));
  }

  void valuesTakeTheColumnsType_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("given");
    QTest::addColumn<int>("number");  // the error, or 0
    QTest::addColumn<QString>("stored");
    QTest::newRow("byte rounds half to even") << "fSec" << "2.5" << 0 << "2";
    QTest::newRow("byte above 255") << "fSec" << "300" << int(errNumericOverflow) << "";
    QTest::newRow("byte below 0") << "fSec" << "-1" << int(errNumericOverflow) << "";
    QTest::newRow("text into a number") << "fR1" << "abc" << int(errConversion) << "";
    QTest::newRow("numeric text into a number") << "fR1" << "-12" << 0 << "-12";
    QTest::newRow("long overflow") << "fR1" << "2147483648" << int(errNumericOverflow) << "";
    QTest::newRow("integer") << "fG1" << "-32768" << 0 << "-32768";
    QTest::newRow("True into a Boolean is -1") << "fF1" << "True" << 0 << "-1";
    QTest::newRow("a number into a text") << "fT2" << "#17" << 0 << "17";
  }
  void valuesTakeTheColumnsType() {
    QFETCH(QString, column);
    QFETCH(QString, given);
    QFETCH(int, number);
    QFETCH(QString, stored);
    const std::string path = NewPath();
    Database db = CreateTtFile(path);
    Recordset rs = db.OpenRecordset("tt", dbOpenDynaset);
    rs.AddNew();
    const Variant value = given.startsWith('#') ? Variant(given.mid(1).toInt()) : Variant(given.toStdString());
    QCOMPARE(ErrorOf([&] { rs.Fields(column.toStdString()) = value; }), number);
    rs.Update();
    if (number == 0) {
      QCOMPARE(QString::fromStdString(RawTypeOf(path, column.toStdString())), stored);
      Recordset back = db.OpenRecordset("tt", dbOpenSnapshot);
      QCOMPARE(QString::fromStdString(back.Fields(column.toStdString()).Value().toText()),
               column == "fF1" ? QString("True") : stored);
    }
  }

  void addNewDrawsAnUnusedKey() {
    Database db = CreateTtFile(NewPath());
    const int32_t existing = AddTtRow(db, {{"fEtx", Variant("old")}});
    Recordset pending = db.OpenRecordset("tt", dbOpenDynaset);
    std::deque<int32_t> draws = {777};
    SetRandomKeySource([&] { const int32_t k = draws.front(); draws.pop_front(); return k; });
    pending.AddNew();  // holds 777 until its update
    QCOMPARE(pending.Fields("fPK").Value().toDouble(), 777.0);
    draws = {0, -1, existing, 777, 4242};
    Recordset rs = db.OpenRecordset("tt", dbOpenDynaset);
    rs.AddNew();
    // Readable before the update, and none of 0, -1, a key in the file or one held.
    QCOMPARE(rs.Fields("fPK").Value().toDouble(), 4242.0);
    QVERIFY(draws.empty());
    rs.Fields("fEtx") = Variant("new");
    rs.Update();
    pending.Update();
    SetRandomKeySource(nullptr);
    Recordset check = db.OpenRecordset("tt", dbOpenSnapshot);
    check.FindFirst("fPK = 4242");
    QVERIFY(!check.NoMatch());
    QCOMPARE(check.Fields("fEtx").Value().str(), std::string("new"));
    QCOMPARE(check.RecordCount(), 3);
  }

  void keysAreDistinct() {
    Database db = CreateTtFile(NewPath());
    Workspace& ws = DBEngine().Workspaces(0);
    ws.BeginTrans();
    Recordset rs = db.OpenRecordset("tt", dbOpenDynaset);
    std::set<int32_t> keys;
    for (int i = 0; i < 3000; ++i) {
      rs.AddNew();
      const auto k = static_cast<int32_t>(rs.Fields("fPK").Value().toDouble());
      QVERIFY(k != 0 && k != -1);
      keys.insert(k);
      rs.Update();
    }
    ws.CommitTrans();
    QCOMPARE(keys.size(), size_t(3000));
    QCOMPARE(rs.RecordCount(), 3000);
  }

  void addEditDelete() {
    const std::string path = NewPath();
    Database db = FileWithRows(path, 4);
    Recordset rs = db.OpenRecordset("SELECT * FROM tt WHERE fSec > 1 ORDER BY fSec DESC", dbOpenDynaset);
    QCOMPARE(Labels(rs), std::string("r4,r3,r2"));
    QCOMPARE(ErrorOf([&] { rs.Fields("fR1") = Variant(1); }), int(errUpdateWithoutEdit));
    QCOMPARE(ErrorOf([&] { rs.Update(); }), int(errUpdateWithoutEdit));
    rs.MoveFirst();
    rs.Edit();
    rs.Fields("fR1") = Variant(99);
    QCOMPARE(rs.Fields("fR1").Value().toDouble(), 99.0);  // the edit buffer
    rs.Update(dbUpdateRegular, false);
    QCOMPARE(rs.Fields("fR1").Value().toDouble(), 99.0);
    QCOMPARE(CountRows(path, " WHERE fR1 = 99 AND fSec = 4"), 1);
    // A cancelled edit writes nothing; moving away drops a pending edit.
    rs.Edit();
    rs.Fields("fR1") = Variant(5);
    rs.CancelUpdate();
    rs.Edit();
    rs.Fields("fR1") = Variant(6);
    rs.MoveNext();
    QCOMPARE(rs.EditMode(), int(dbEditNone));
    QCOMPARE(CountRows(path, " WHERE fR1 = 5 Or fR1 = 6"), 0);
    // A row added through a query's dynaset joins it at the end and gets the defaults.
    rs.AddNew();
    QCOMPARE(rs.EditMode(), int(dbEditAdd));
    rs.Fields("fEtx") = Variant("r9");
    rs.Update();
    QCOMPARE(rs.RecordCount(), 4);
    rs.SetBookmark(rs.LastModified());
    QCOMPARE(rs.Fields("fEtx").Value().str(), std::string("r9"));
    QCOMPARE(rs.Fields("fSec").Value().toDouble(), 0.0);
    QCOMPARE(rs.Fields("fT1").Value().str(), std::string("0"));
    QVERIFY(rs.Fields("fT3").Value().isNull());
    // Deleting: the record stays current but deleted until the next move.
    rs.MoveFirst();
    rs.MoveNext();  // r3
    rs.Delete();
    QCOMPARE(ErrorOf([&] { rs.Fields("fEtx").Value(); }), int(errRecordDeleted));
    QCOMPARE(ErrorOf([&] { rs.Delete(); }), int(errRecordDeleted));
    QVERIFY(!rs.Eof());
    rs.MoveNext();
    QCOMPARE(rs.Fields("fEtx").Value().str(), std::string("r2"));
    QCOMPARE(rs.RecordCount(), 3);
    QCOMPARE(Labels(rs), std::string("r4,r2,r9"));
    QCOMPARE(CountRows(path), 4);
  }

  // The pattern of removing duplicates: visit every row and delete some on the way.
  void deletingWhileVisiting() {
    Database db = FileWithRows(NewPath(), 6);
    Recordset rs = db.OpenRecordset("SELECT * FROM tt", dbOpenDynaset);
    std::string seen;
    while (!rs.Eof()) {
      const int sec = static_cast<int>(rs.Fields("fSec").Value().toDouble());
      seen += std::to_string(sec);
      if (sec % 2 == 0) rs.Delete();
      rs.MoveNext();
    }
    QCOMPARE(seen, std::string("123456"));
    QCOMPARE(Labels(rs), std::string("r1,r3,r5"));
  }

  void snapshotsAreReadOnlyCopies() {
    Database db = FileWithRows(NewPath(), 2);
    Recordset snap = db.OpenRecordset("SELECT * FROM tt", dbOpenSnapshot);
    QVERIFY(!snap.Updatable());
    QCOMPARE(ErrorOf([&] { snap.Edit(); }), int(errReadOnly));
    QCOMPARE(ErrorOf([&] { snap.AddNew(); }), int(errReadOnly));
    QCOMPARE(ErrorOf([&] { snap.Delete(); }), int(errReadOnly));
    Recordset grouped = db.OpenRecordset("SELECT fSec FROM tt GROUP BY fSec", dbOpenDynaset);
    QCOMPARE(ErrorOf([&] { grouped.Edit(); }), int(errReadOnly));
    db.Execute("DELETE * FROM tt WHERE fSec = 1");
    QCOMPARE(Labels(snap), std::string("r1,r2"));  // the copy taken at opening
  }

  void dynasetsReadCurrentValues() {
    Database db = FileWithRows(NewPath(), 3);
    Recordset a = db.OpenRecordset("SELECT * FROM tt", dbOpenDynaset);
    Recordset b = db.OpenRecordset("tt", dbOpenDynaset);
    QCOMPARE(a.Fields("fR1").Value().toDouble(), 0.0);
    b.Edit();
    b.Fields("fR1") = Variant(41);
    b.Update();
    QCOMPARE(a.Fields("fR1").Value().toDouble(), 41.0);
    b.MoveNext();
    b.Delete();
    a.MoveNext();
    QCOMPARE(ErrorOf([&] { a.Fields("fR1").Value(); }), int(errRecordDeleted));
    QCOMPARE(ErrorOf([&] { a.Edit(); }), int(errRecordDeleted));
  }

  // A whole table's rows are read in batches, each with the columns asked for so far. A
  // column first asked in the middle of a scan, rows visited again after their batch was
  // given up, a row changed or deleted in a batch already read, and an Edit (which needs
  // every column) all see the file's current values.
  void tableRowsReadInBatches() {
    const int n = 700;  // more than two batches
    Database db = FileWithRows(NewPath(), n);
    Recordset rs = db.OpenRecordset("tt", dbOpenDynaset);
    Recordset other = db.OpenRecordset("tt", dbOpenDynaset);
    int i = 1;
    for (; !rs.Eof(); rs.MoveNext(), ++i) {
      if (i == 402) {
        QCOMPARE(ErrorOf([&] { rs.Fields("fSec").Value(); }), int(errRecordDeleted));
        continue;
      }
      QCOMPARE(rs.Fields("fSec").Value().toDouble(), double((i - 1) % 255 + 1));
      if (i >= 300 && i != 401) QCOMPARE(QString::fromStdString(rs.Fields("fEtx").Value().str()), QString("r%1").arg(i));
      if (i == 400) {
        other.SetAbsolutePosition(400);  // row 401, in the batch just read
        other.Edit();
        other.Fields("fEtx") = Variant(std::string("changed"));
        other.Update();
        other.MoveNext();
        other.Delete();  // row 402
      }
      if (i == 401) QCOMPARE(rs.Fields("fEtx").Value().str(), std::string("changed"));
      if (i == 500) QCOMPARE(rs.Fields("fR2").Value().toDouble(), 0.0);  // first asked here
    }
    QCOMPARE(i, n + 1);
    rs.MoveFirst();
    QCOMPARE(rs.Fields("fEtx").Value().str(), std::string("r1"));  // its batch was given up
    rs.SetAbsolutePosition(650);
    rs.Edit();
    QCOMPARE(rs.Fields("fSec").Value().toDouble(), double(650 % 255 + 1));
    QCOMPARE(rs.Fields("fEtx").Value().str(), std::string("r651"));
    rs.Fields("fR3") = Variant(7);
    rs.Update();
    QCOMPARE(rs.Fields("fEtx").Value().str(), std::string("r651"));  // the update kept the other columns
    QCOMPARE(rs.Fields("fR3").Value().toDouble(), 7.0);
  }

  // A query in rowid order is read in batches too: its rows are those that met the
  // condition when it was opened, each with its current values, in rowid order; a row
  // changed so that it no longer meets the condition stays, one added later is not in it.
  void queryRowsReadInBatches() {
    Database db = FileWithRows(NewPath(), 900);  // fSec 1..255 repeating
    Recordset rs = db.OpenRecordset("SELECT fPK, fSec, fEtx FROM tt WHERE fSec <= 100", dbOpenDynaset);
    std::vector<std::string> expected;
    for (int i = 1; i <= 900; ++i) {
      if ((i - 1) % 255 + 1 <= 100) expected.push_back("r" + std::to_string(i));
    }
    QCOMPARE(rs.RecordCount(), static_cast<int32_t>(expected.size()));
    Recordset other = db.OpenRecordset("tt", dbOpenDynaset);
    other.FindFirst("fSec = 50");  // row r50: no longer meets the condition
    other.Edit();
    other.Fields("fSec") = Variant(200);
    other.Update();
    AddTtRow(db, {{"fSec", Variant(1)}, {"fEtx", Variant("added")}});
    std::vector<std::string> seen;
    for (; !rs.Eof(); rs.MoveNext()) {
      seen.push_back(rs.Fields("fEtx").Value().str());
      if (seen.back() == "r50") QCOMPARE(rs.Fields("fSec").Value().toDouble(), 200.0);
    }
    QCOMPARE(seen, expected);
    Recordset ordered = db.OpenRecordset("SELECT fEtx FROM tt WHERE fSec <= 2 ORDER BY fSec DESC", dbOpenDynaset);
    QCOMPARE(ordered.Fields("fEtx").Value().str(), std::string("r2"));  // fSec 2 first, then by rowid
  }

  void findFirst_data() {
    QTest::addColumn<int>("type");
    QTest::newRow("dynaset") << int(dbOpenDynaset);
    QTest::newRow("snapshot") << int(dbOpenSnapshot);
  }
  void findFirst() {
    QFETCH(int, type);
    Database db = CreateTtFile(NewPath());
    AddTtRow(db, {{"fEtx", Variant("a")}, {"fSec", Variant(1)}, {"fSub", Variant(1)}, {"fR1", Variant(0)}});
    AddTtRow(db, {{"fEtx", Variant("b")}, {"fSec", Variant(1)}, {"fSub", Variant(2)}, {"fR1", Variant(1)}});
    const int32_t c = AddTtRow(
        db, {{"fEtx", Variant("c")}, {"fSec", Variant(1)}, {"fSub", Variant(2)}, {"fR1", Variant(2)}, {"fR2", Variant(kBucketTest * 2)}});
    AddTtRow(db, {{"fEtx", Variant("d")}, {"fSec", Variant(2)}, {"fSub", Variant(2)}, {"fR1", Variant(3)}});
    Recordset rs = db.OpenRecordset("SELECT fPK, fEtx, fSec, fSub, fR2 \\ 51130563 AS X FROM tt ORDER BY fR1 DESC", type);
    rs.FindFirst("fSec=1 And fSub=2");
    QVERIFY(!rs.NoMatch());
    QCOMPARE(rs.Fields("fEtx").Value().str(), std::string("c"));  // first in the recordset's order
    rs.FindFirst("fSec = 3");
    QVERIFY(rs.NoMatch());
    QCOMPARE(rs.Fields("fEtx").Value().str(), std::string("c"));  // stays where it was
    rs.FindFirst("fPK=" + std::to_string(c));
    QCOMPARE(rs.AbsolutePosition(), 1);
    rs.FindFirst("X = 2");
    QCOMPARE(rs.Fields("fEtx").Value().str(), std::string("c"));
    rs.FindFirst("fSec = 1 And (fSub = 1 Or fSub = 3)");
    QCOMPARE(rs.Fields("fEtx").Value().str(), std::string("a"));
    rs.FindFirst("FSEC = 2");
    QCOMPARE(rs.Fields("fEtx").Value().str(), std::string("d"));
  }
  void handlesSeeEachOthersWrites() {
    const std::string path = NewPath();
    Database first = CreateTtFile(path);
    Database second = DBEngine().OpenDatabase(path);
    Recordset opened = second.OpenRecordset("tt", dbOpenDynaset);
    AddTtRow(first, {{"fEtx", Variant("one")}});
    QCOMPARE(second.OpenRecordset("tt", dbOpenSnapshot).RecordCount(), 1);
    Recordset rs = second.OpenRecordset("tt", dbOpenDynaset);
    rs.Edit();
    rs.Fields("fEtx") = Variant("two");
    rs.Update();
    Database later = DBEngine().OpenDatabase(path);
    QCOMPARE(later.OpenRecordset("tt", dbOpenSnapshot).Fields("fEtx").Value().str(), std::string("two"));
    QCOMPARE(first.OpenRecordset("tt", dbOpenSnapshot).Fields("fEtx").Value().str(), std::string("two"));
    second.Close();
    QCOMPARE(ErrorOf([&] { second.OpenRecordset("tt"); }), int(errObjectInvalid));
    QCOMPARE(ErrorOf([&] { Database().OpenRecordset("tt"); }), int(errObjectNotSet));
  }

  void rollbackLeavesNothing() {
    const std::string path = NewPath(), other = NewPath();
    CreateTtFile(other).Close();
    Database a = FileWithRows(path, 2);
    Database b = DBEngine().OpenDatabase(path);
    Workspace& ws = DBEngine().Workspaces(0);
    ws.BeginTrans();
    Recordset rs = a.OpenRecordset("tt", dbOpenDynaset);
    for (int i = 0; i < 3; ++i) {
      rs.AddNew();
      rs.Update();
    }
    b.Execute("DELETE * FROM tt WHERE fSec = 1");
    Database joined = DBEngine().OpenDatabase(other);  // opened inside: joins the transaction
    AddTtRow(joined, {{"fEtx", Variant("x")}});
    QCOMPARE(b.OpenRecordset("tt", dbOpenSnapshot).RecordCount(), 4);  // seen inside the transaction
    ws.Rollback();
    QCOMPARE(CountRows(path), 2);
    QCOMPARE(CountRows(other), 0);
    QCOMPARE(RawTypeOf(path, "count(*)"), std::string("2"));
    QCOMPARE(ErrorOf([&] { rs.SetAbsolutePosition(3); rs.Fields("fEtx").Value(); }), int(errRecordDeleted));
    QCOMPARE(ErrorOf([&] { ws.CommitTrans(); }), int(errNoTransaction));
    QCOMPARE(ErrorOf([&] { ws.Rollback(); }), int(errNoTransaction));
  }

  // Every file the engine opens or creates for writing keeps a rollback journal beside it
  // and writes through before a commit returns: a backup can take the one file whole,
  // and a crash leaves either the old rows or the new ones. The journal exists while a
  // change is open and is deleted (not kept, not a write-ahead log) when it ends.
  // A file that another program left in write-ahead-log mode (which SQLite keeps in the
  // file) is written with the rollback journal too.
  void filesAreWrittenWithARollbackJournal_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("opened") << "opened";
    QTest::newRow("created") << "created";
    QTest::newRow("left in WAL mode") << "wal";
  }
  void filesAreWrittenWithARollbackJournal() {
    QFETCH(QString, kind);
    const std::string path = NewPath();
    Database db;
    if (kind == "created") {
      db = CreateTtFile(path);
    } else {
      CreateTtFile(path).Close();
      if (kind == "wal") {
        sqlite3* raw = nullptr;
        sqlite3_open_v2(QFile::encodeName(FromBytes(path)).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(raw, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_close(raw);
        QCOMPARE(RawTypeOf(path, "count(*)"), std::string("0"));
      }
      db = DBEngine().OpenDatabase(path);
    }
    QCOMPARE(db.Setting("journal_mode"), std::string("delete"));
    QCOMPARE(db.Setting("synchronous"), std::string("2"));
    const QString journal = FromBytes(path) + "-journal";
    Workspace& ws = DBEngine().Workspaces(0);
    ws.BeginTrans();
    AddTtRow(db, {{"fEtx", Variant("pending")}});
    QVERIFY(QFile::exists(journal));
    ws.CommitTrans();
    QVERIFY(!QFile::exists(journal));
    QVERIFY(!QFile::exists(FromBytes(path) + "-wal"));
    QCOMPARE(ErrorOf([&] { db.Setting("cache_size"); }), int(errItemNotFound));
  }

  void nestedTransactions() {
    const std::string path = NewPath();
    Database db = CreateTtFile(path);
    Workspace& ws = DBEngine().Workspaces(0);
    ws.BeginTrans();
    AddTtRow(db, {{"fEtx", Variant("kept")}});
    ws.BeginTrans();
    AddTtRow(db, {{"fEtx", Variant("dropped")}});
    ws.Rollback();
    ws.BeginTrans();
    AddTtRow(db, {{"fEtx", Variant("inner")}});
    ws.CommitTrans();
    ws.CommitTrans();
    Recordset rs = db.OpenRecordset("tt", dbOpenSnapshot);
    QCOMPARE(Labels(rs), std::string("kept,inner"));
    QCOMPARE(RawTypeOf(path, "count(*)"), std::string("2"));
  }

  void readOnlyHandle() {
    const std::string path = NewPath();
    FileWithRows(path, 1).Close();
    Database db = DBEngine().OpenDatabase(path, false, true);
    QVERIFY(!db.Updatable());
    Recordset rs = db.OpenRecordset("tt", dbOpenDynaset);
    QVERIFY(!rs.Updatable());
    QCOMPARE(ErrorOf([&] { rs.AddNew(); }), int(errReadOnly));
    QCOMPARE(ErrorOf([&] { db.Execute("DELETE * FROM tt"); }), int(errReadOnly));
    QCOMPARE(rs.Fields("fEtx").Value().str(), std::string("r1"));
  }

  void openingErrors_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<int>("number");
    QTest::newRow("garbage") << "garbage" << true << int(errNotADatabase);
    QTest::newRow("garbage, for writing") << "garbage" << false << int(errNotADatabase);
    QTest::newRow("empty file") << "empty" << true << int(errNotADatabase);
    QTest::newRow("truncated") << "truncated" << true << int(errNotADatabase);
    QTest::newRow("missing file") << "missing" << true << int(errFileNotFound);
    QTest::newRow("missing folder") << "nofolder" << true << int(errInvalidPath);
    QTest::newRow("a folder") << "folder" << true << int(errFileNotFound);
    QTest::newRow("read-only file for writing") << "readonly" << false << int(errCannotOpenFile);
    QTest::newRow("read-only file for reading") << "readonly" << true << 0;
  }
  void openingErrors() {
    QFETCH(QString, kind);
    QFETCH(bool, readOnly);
    QFETCH(int, number);
    std::string path = NewPath();
    if (kind == "garbage") WriteBytes(path, std::string(8192, 'Z'));
    if (kind == "empty") WriteBytes(path, "");
    if (kind == "truncated") {
      FileWithRows(path, 400).Close();
      const std::string whole = ReadBytes(path);
      WriteBytes(path, whole.substr(0, whole.size() / 2));
    }
    if (kind == "nofolder") path = FixturePath(dir_, "nowhere/x.qve");
    if (kind == "folder") {
      QDir(dir_.path()).mkdir("afolder");
      path = FixturePath(dir_, "afolder");
    }
    if (kind == "readonly") {
      FileWithRows(path, 1).Close();
      ::chmod(QFile::encodeName(FromBytes(path)).constData(), 0444);
    }
    try {
      Database db = DBEngine().OpenDatabase(path, false, readOnly);
      QCOMPARE(0, number);
    } catch (const EngineError& e) {
      QCOMPARE(e.number, number);
      if (number != errInvalidPath) QVERIFY2(e.description.find(path) != std::string::npos, e.description.c_str());
    }
  }

  void createDatabase() {
    const std::string path = NewPath();
    DBEngine().CreateDatabase(path, dbLangGeneral, dbVersion40).Close();
    QVERIFY(QFile::exists(FromBytes(path)));  // the file exists at once
    const std::string bytes = ReadBytes(path);
    QCOMPARE(ErrorOf([&] { DBEngine().CreateDatabase(path, dbLangGeneral); }), int(errDatabaseExists));
    QCOMPARE(ReadBytes(path), bytes);
    QCOMPARE(ErrorOf([&] { DBEngine().CreateDatabase(FixturePath(dir_, "no/where.qve"), dbLangGeneral); }), int(errInvalidPath));
    QCOMPARE(ErrorOf([&] { DBEngine().CreateDatabase(NewPath(), dbLangGeneral, dbVersion40 | 2); }), int(errInvalidArgument));
    Database db = DBEngine().OpenDatabase(path);
    QCOMPARE(ErrorOf([&] { db.OpenRecordset("tt"); }), int(errTableNotFound));
  }

  void defaultsChangeOnATableWithRows() {
    const std::string path = NewPath();
    Database db = FileWithRows(path, 3);
    db.Execute("DELETE * FROM tt WHERE fSec = 2");
    db.TableDefs()("tt").Fields()("fR5").SetDefaultValue("7");
    QCOMPARE(db.TableDefs()("tt").Fields()("fR5").DefaultValue(), std::string("7"));
    QCOMPARE(db.TableDefs()("tt").Indexes().Count(), 8);
    Recordset rs = db.OpenRecordset("tt", dbOpenDynaset);
    QCOMPARE(Labels(rs), std::string("r1,r3"));
    QCOMPARE(RawTypeOf(path, "group_concat(rowid)"), std::string("1,3"));  // rows keep their rowids
    rs.AddNew();
    QCOMPARE(rs.Fields("fR5").Value().toDouble(), 7.0);
  }

  void compact() {
    const std::string path = NewPath(), out = NewPath();
    Database db = FileWithRows(path, 50);
    db.Execute("DELETE * FROM tt WHERE fSec > 10");
    DBEngine().CompactDatabase(path, out);
    QCOMPARE(CountRows(out), 10);
    QCOMPARE(DBEngine().OpenDatabase(out).TableDefs()("tt").Indexes().Count(), 8);
    QCOMPARE(ErrorOf([&] { DBEngine().CompactDatabase(path, out); }), int(errDatabaseExists));
    QCOMPARE(ErrorOf([&] { DBEngine().CompactDatabase(FixturePath(dir_, "missing.qve"), NewPath()); }), int(errFileNotFound));
  }

  void repair() {
    // A sound file is left as it is.
    const std::string sound = NewPath();
    FileWithRows(sound, 5).Close();
    const std::string soundBytes = ReadBytes(sound);
    QCOMPARE(DBEngine().RepairDatabase(sound), std::string());
    QCOMPARE(ReadBytes(sound), soundBytes);
    QVERIFY(!QFile::exists(FromBytes(sound) + ".damaged"));
    // A file of which nothing reads as a database is left as it is.
    const std::string garbage = NewPath();
    WriteBytes(garbage, std::string(5000, 'G'));
    QCOMPARE(DBEngine().RepairDatabase(garbage), std::string());
    QCOMPARE(ReadBytes(garbage), std::string(5000, 'G'));
    // A truncated file is rebuilt from the rows that can still be read.
    const std::string cut = NewPath();
    {
      Database db = FileWithRows(cut, 600);
      Workspace& ws = DBEngine().Workspaces(0);
      ws.BeginTrans();
      Recordset rs = db.OpenRecordset("tt", dbOpenDynaset);
      for (; !rs.Eof(); rs.MoveNext()) {
        rs.Edit();
        rs.Fields("fEtx") = Variant(std::string(200, 'e'));
        rs.Update();
      }
      ws.CommitTrans();
    }
    const std::string whole = ReadBytes(cut);
    WriteBytes(cut, whole.substr(0, whole.size() * 2 / 3));
    QFile::setPermissions(FromBytes(cut), QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(ErrorOf([&] { DBEngine().OpenDatabase(cut); }), int(errNotADatabase));
    // The damaged original stays beside the rebuilt file, under the next free name.
    WriteBytes(cut + ".damaged", "an earlier one");
    const std::string damaged = ReadBytes(cut);
    QCOMPARE(DBEngine().RepairDatabase(cut), cut + ".damaged1");
    QCOMPARE(ReadBytes(cut + ".damaged1"), damaged);
    QCOMPARE(ReadBytes(cut + ".damaged"), std::string("an earlier one"));
    // The rebuilt file keeps the owner-only permissions of the damaged one.
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    QCOMPARE(QFile::permissions(FromBytes(cut)) & (others | QFile::ReadOwner | QFile::WriteOwner), QFile::ReadOwner | QFile::WriteOwner);
    const int left = CountRows(cut);
    QVERIFY2(left > 100 && left < 600, std::to_string(left).c_str());
    Database repaired = DBEngine().OpenDatabase(cut);
    QCOMPARE(repaired.TableDefs()("tt").Indexes().Count(), 8);
    QVERIFY(!QFile::exists(FromBytes(cut) + ".repair"));
    AddTtRow(repaired, {{"fEtx", Variant("after")}});
    // An open file is not repaired under its handles.
    QCOMPARE(ErrorOf([&] { DBEngine().RepairDatabase(cut); }), int(errFileInUse));
    QCOMPARE(ErrorOf([&] { DBEngine().RepairDatabase(FixturePath(dir_, "missing.qve")); }), int(errFileNotFound));
  }

  void replaceFile() {
    const std::string target = NewPath(), fresh = NewPath();
    WriteBytes(target, "old");
    WriteBytes(fresh, "new");
    ReplaceFile(fresh, target);
    QCOMPARE(ReadBytes(target), std::string("new"));
    QVERIFY(!QFile::exists(FromBytes(fresh)));
    QCOMPARE(ErrorOf([&] { ReplaceFile(fresh, target); }), int(errDiskIo));
    QCOMPARE(ReadBytes(target), std::string("new"));
  }
};

QVE_TEST_MAIN(DaoTest)
#include "dao_test.moc"
