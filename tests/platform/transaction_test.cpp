// The transaction guard: written whole on Commit, undone on every other way out.
#include <QtTest>

#include <stdexcept>

#include "platform/dao.h"
#include "platform/transaction.h"
#include "support/dao_fixture.h"
#include "support/test_main.h"

using namespace qve::dao;

namespace {

Workspace& Ws() { return DBEngine().Workspaces(0); }

int Rows(Database& d) { return d.OpenRecordset("t", dbOpenSnapshot).RecordCount(); }

void AddRow(Database& d, int32_t n) {
  Recordset rs = d.OpenRecordset("t");
  rs.AddNew();
  rs.Fields("n") = qve::Variant(n);
  rs.Update();
}

}  // namespace

class TransactionTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  Database db_;

 private slots:
  void init() {
    const std::string path = FixturePath(dir_, "t" + std::to_string(++files_) + ".db");
    db_ = DBEngine().CreateDatabase(path, dbLangGeneral);
    TableDef t = db_.CreateTableDef("t");
    t.Fields().Append(t.CreateField("n", dbLong));
    db_.TableDefs().Append(t);
  }
  void cleanup() {
    while (Ws().Depth() > 0) Ws().Rollback();
    db_.Close();
  }

  void commitWritesEveryRow() {
    {
      Transaction t;
      AddRow(db_, 1);
      AddRow(db_, 2);
      QVERIFY(t.Active());
      t.Commit();
      QVERIFY(!t.Active());
    }
    QCOMPARE(Ws().Depth(), 0);
    QCOMPARE(Rows(db_), 2);
  }

  // Leaving by an exception or by a return without Commit undoes the rows.
  void leavingWithoutCommitRollsBack_data() {
    QTest::addColumn<bool>("throws");
    QTest::newRow("exception") << true;
    QTest::newRow("return") << false;
  }
  void leavingWithoutCommitRollsBack() {
    QFETCH(bool, throws);
    AddRow(db_, 1);
    const auto change = [&] {
      Transaction t;
      AddRow(db_, 2);
      AddRow(db_, 3);
      if (throws) throw std::runtime_error("failed half way");
    };
    if (throws) QVERIFY_THROWS_EXCEPTION(std::runtime_error, change());
    else change();
    QCOMPARE(Ws().Depth(), 0);
    QCOMPARE(Rows(db_), 1);
  }

  // An inner guard rolled back undoes its own rows only; the outer one still commits.
  void guardsNest() {
    {
      Transaction outer;
      AddRow(db_, 1);
      {
        Transaction inner;
        QCOMPARE(Ws().Depth(), 2);
        AddRow(db_, 2);
      }
      QCOMPARE(Ws().Depth(), 1);
      outer.Commit();
    }
    QCOMPARE(Rows(db_), 1);
  }

  // Commit or Rollback after the guard has ended is the engine's "no transaction".
  void endingTwiceRaises() {
    Transaction t;
    t.Rollback();
    QCOMPARE(Ws().Depth(), 0);
    try {
      t.Commit();
      QFAIL("no error");
    } catch (const EngineError& e) {
      QCOMPARE(e.number, static_cast<int>(errNoTransaction));
    }
  }

 private:
  int files_ = 0;
};

QVE_TEST_MAIN(TransactionTest)
#include "transaction_test.moc"
