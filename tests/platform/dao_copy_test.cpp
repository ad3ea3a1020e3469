// Copying rows into another database file: the rows arrive unchanged, the other file's
// path is a bound value whatever characters it holds, the file itself is refused, and the
// copy is written or rolled back together with the changes of the open file.
#include <QDir>
#include <QtTest>

#include <map>
#include <vector>

#include "platform/dao.h"
#include "platform/transaction.h"
#include "support/dao_fixture.h"
#include "support/test_main.h"

using namespace qve::dao;
using qve::Variant;

namespace {

// Every column of every row, by fPK.
std::map<int32_t, std::vector<Variant>> Rows(Database& db) {
  std::map<int32_t, std::vector<Variant>> rows;
  Recordset rs = db.OpenRecordset("tt", dbOpenSnapshot);
  for (; !rs.Eof(); rs.MoveNext()) {
    std::vector<Variant> values;
    for (int i = 0; i < rs.FieldCount(); ++i) values.push_back(rs.Fields(i).Value());
    rows[static_cast<int32_t>(rs.Fields("fPK").Value().toDouble())] = values;
  }
  rs.Close();
  return rows;
}

}  // namespace

class DaoCopyTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  int files_ = 0;
  Database main_;
  std::string archive_;
  std::map<std::string, int32_t> pk_;

  std::string Fresh(const std::string& name) { return FixturePath(dir_, std::to_string(++files_) + name); }

 private slots:
  void init() {
    main_ = CreateTtFile(Fresh("main.qve"));
    // Bytes of every kind, as enciphered values hold them.
    const std::string binary("\0\x81\"'\xff text", 11);
    pk_["a1"] = AddTtRow(main_, {{"fEtx", Variant(binary)}, {"fSec", Variant(uint8_t{12})}, {"fR3", Variant(5)},
                                 {"fT1", Variant(std::string("\x04\x01\x02\x03\x04", 5))}, {"AE", Variant(int16_t{3})}});
    pk_["a2"] = AddTtRow(main_, {{"fEtx", Variant(std::string("a2"))}, {"fSec", Variant(uint8_t{12})},
                                 {"fR3", Variant(-7)}, {"fF2", Variant(true)}, {"fG1", Variant(int16_t{-1})}});
    pk_["late"] = AddTtRow(main_, {{"fEtx", Variant(std::string("late"))}, {"fSec", Variant(uint8_t{12})},
                                   {"fR3", Variant(900)}});
    pk_["memo"] = AddTtRow(main_, {{"fEtx", Variant(std::string("memo"))}, {"fSec", Variant(uint8_t{14})},
                                   {"fR3", Variant(1)}});
    // A folder name that would end or break an SQL text.
    const QString folder = QString("it's \"an\" archive; DROP TABLE tt; --%1").arg(files_);
    QVERIFY(QDir(dir_.path()).mkpath(folder));
    archive_ = FixturePath(dir_, folder.toStdString() + "/Personal.qva");
    CreateTtFile(archive_).Close();
  }
  void cleanup() {
    while (DBEngine().Workspaces(0).Depth() > 0) DBEngine().Workspaces(0).Rollback();
    main_.Close();
  }

  void copiesTheMatchingRowsUnchanged() {
    const auto before = Rows(main_);
    QCOMPARE(main_.CopyRowsTo(archive_, "tt", "(fSec=12) And (fR3 <= 5)"), 2);
    QCOMPARE(main_.RecordsAffected(), 2);
    Database a = DBEngine().OpenDatabase(archive_);
    const auto copied = Rows(a);
    QCOMPARE(int(copied.size()), 2);
    for (const char* label : {"a1", "a2"}) {
      QVERIFY2(copied.count(pk_[label]) == 1, label);
      QVERIFY2(copied.at(pk_[label]) == before.at(pk_[label]), label);
    }
    a.Close();
    QVERIFY(Rows(main_) == before);
  }

  void theOpenFileItselfIsRefused() {
    const auto before = Rows(main_);
    try {
      main_.CopyRowsTo(main_.Name(), "tt", "fSec=12");
      QFAIL("no error");
    } catch (const EngineError& e) {
      QCOMPARE(e.number, int(errFileInUse));
    }
    QVERIFY(Rows(main_) == before);
  }

  void criteriaCarryNoTexts() {
    QVERIFY_THROWS_EXCEPTION(EngineError, main_.CopyRowsTo(archive_, "tt", "fEtx = \"a2\""));
  }

  // Copy and delete in one transaction: both files change together or neither does.
  void theCopyFollowsTheTransaction_data() {
    QTest::addColumn<bool>("commit");
    QTest::newRow("committed") << true;
    QTest::newRow("rolled back") << false;
  }
  void theCopyFollowsTheTransaction() {
    QFETCH(bool, commit);
    const auto before = Rows(main_);
    {
      Transaction t;
      QCOMPARE(main_.CopyRowsTo(archive_, "tt", "fSec=12 And fR3 < 0"), 1);
      main_.Execute("DELETE * FROM tt WHERE fSec=12 And fR3 < 0;");
      QCOMPARE(main_.RecordsAffected(), 1);
      if (commit) t.Commit();
    }
    Database a = DBEngine().OpenDatabase(archive_);
    const auto archived = Rows(a);
    a.Close();
    if (commit) {
      QCOMPARE(int(archived.size()), 1);
      QVERIFY(archived.at(pk_["a2"]) == before.at(pk_["a2"]));
      QCOMPARE(int(Rows(main_).size()), 3);
    } else {
      QVERIFY(archived.empty());
      QVERIFY(Rows(main_) == before);
    }
  }
};

QVE_TEST_MAIN(DaoCopyTest)
#include "dao_copy_test.moc"
