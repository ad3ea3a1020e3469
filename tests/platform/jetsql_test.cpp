// The SQL the program sends, run against a small fixture of table tt: the rows that
// come back and their order, the engine's number semantics, and the forms refused.
#include <QFile>
#include <QRegularExpression>
#include <map>

#include "platform/dao.h"
#include "support/dao_fixture.h"
#include "support/test_main.h"

using namespace qve;
using namespace qve::dao;

namespace {

constexpr int32_t kBucket = 51130563;  // width of one of 42 name slots over 0..2147483647

// Labels in fEtx name the rows; the SQL texts below refer to a row's key as {pk:label}.
void FillFixture(Database& db, std::map<std::string, int32_t>& pk) {
  using V = Variant;
  auto add = [&](const char* label, std::initializer_list<std::pair<const char*, Variant>> values) {
    Recordset rs = db.OpenRecordset("tt", dbOpenDynaset);
    rs.AddNew();
    pk[label] = static_cast<int32_t>(rs.Fields("fPK").Value().toDouble());
    rs.Fields("fEtx") = V(label);
    for (const auto& [name, value] : values) rs.Fields(name) = value;
    rs.Update();
  };
  add("u1", {{"fSec", V(2)}, {"fSub", V(0)}});
  add("u2", {{"fSec", V(2)}, {"fSub", V(1)}});
  add("pref", {{"fSec", V(5)}, {"fSub", V(1)}});
  add("lbl", {{"fSec", V(9)}, {"fSub", V(3)}});
  add("cat", {{"fSec", V(10)}, {"fSub", V(15)}});
  add("a1", {{"fSec", V(11)}, {"fG1", V(3)}});
  add("a2", {{"fSec", V(11)}, {"fG1", V(0)}});
  add("a3", {{"fSec", V(11)}, {"fG1", V(3)}});
  // Single appointments: fR3 slot codes below zero too (days before the kind's base).
  add("s1", {{"fSec", V(12)}, {"fSub", V(1)}, {"fR3", V(-150)}, {"fR1", V(20)}});
  add("s2", {{"fSec", V(12)}, {"fSub", V(2)}, {"fR3", V(-50)}, {"fR1", V(7)}});
  add("s3", {{"fSec", V(12)}, {"fSub", V(1)}, {"fR3", V(-10)}, {"fR1", V(3)}});
  add("s4", {{"fSec", V(12)}, {"fSub", V(1)}, {"fR3", V(30)}, {"fR1", V(1)}});
  add("s5", {{"fSec", V(12)}, {"fSub", V(1)}, {"fR3", V(250)}, {"fR1", V(2)}});
  add("r1", {{"fSec", V(12)}, {"fSub", V(148)}, {"fR4", V(500)}, {"fR2", V(10)}, {"fR1", V(5)}});
  add("r2", {{"fSec", V(12)}, {"fSub", V(150)}, {"fR4", V(900)}, {"fR2", V(-20)}, {"fR1", V(9)}});
  add("d1", {{"fSec", V(13)}, {"fR2", V(100)}});
  add("d2", {{"fSec", V(13)}, {"fR2", V(300)}});
  add("m1", {{"fSec", V(14)}, {"fG1", V(2)}, {"fR2", V(kBucket * 3 + 5)}, {"fR1", V(10)}, {"fT1", V("dup")}});
  add("m2", {{"fSec", V(14)}, {"fG1", V(2)}, {"fR2", V(kBucket * 1 + 7)}, {"fR1", V(50)}, {"fT1", V("dup")}});
  add("m3", {{"fSec", V(14)}, {"fG1", V(1)}, {"fR2", V(kBucket * 3 + 1)}, {"fR1", V(5)}, {"fT1", V("x")}});
  add("m4", {{"fSec", V(14)}, {"fG1", V(0)}, {"fR2", V(kBucket * 5 + 1)}, {"fR1", V(1)}, {"fT1", V::Null()}});
  add("m5", {{"fSec", V(14)}, {"fG1", V(0)}, {"fR2", V(kBucket * 5 + 2)}, {"fR1", V(2)}, {"fT1", V::Null()}});
  add("t1", {{"fSec", V(15)}, {"fF3", V(false)}, {"fG1", V(2)}});
  add("t2", {{"fSec", V(15)}, {"fF3", V(true)}, {"fG1", V(2)}});
  add("t3", {{"fSec", V(15)}, {"fF3", V(false)}, {"fG1", V(1)}});
  // Budget rows: fR1 Mod 4 is the credit/debit and public/private code.
  add("b1", {{"fSec", V(17)}, {"fR1", V(4003)}, {"fR3", V(100)}, {"fG1", V(4)}});
  add("b2", {{"fSec", V(17)}, {"fR1", V(4001)}, {"fR3", V(50)}, {"fG1", V(4)}});
  add("b3", {{"fSec", V(17)}, {"fR1", V(4002)}, {"fR3", V(70)}, {"fG1", V(4)}});
  add("b4", {{"fSec", V(17)}, {"fR1", V(4000)}, {"fR3", V(500)}, {"fG1", V(4)}});
  add("b5", {{"fSec", V(17)}, {"fR1", V(-5)}, {"fR3", V(60)}, {"fG1", V(1)}});
}

std::string Column(Recordset& rs, const std::string& name) {
  std::string out;
  for (; !rs.Eof(); rs.MoveNext()) out += (out.empty() ? "" : ",") + rs.Fields(name).Value().toText();
  return out;
}

}  // namespace

class JetSqlTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  std::string fixture_;
  std::map<std::string, int32_t> pk_;

  std::string Sql(const QString& text) const {
    std::string s = text.toStdString();
    static const QRegularExpression ref("\\{pk:(\\w+)\\}");
    QString q = text;
    for (auto m = ref.match(q); m.hasMatch(); m = ref.match(q))
      q.replace(m.capturedStart(), m.capturedLength(), QString::number(pk_.at(m.captured(1).toStdString())));
    return q.toStdString();
  }
  std::string CopyOfFixture(const char* name) {
    const std::string path = FixturePath(dir_, name);
    QFile::remove(QString::fromStdString(path));
    QFile::copy(QString::fromStdString(fixture_), QString::fromStdString(path));
    return path;
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    fixture_ = FixturePath(dir_, "fixture.qve");
    Database db = CreateTtFile(fixture_);
    FillFixture(db, pk_);
    db.Close();
  }

  void queryForms_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("expected");
    QTest::newRow("users") << "SELECT * FROM tt WHERE fSec=2 WITH OWNERACCESS OPTION;" << "fEtx" << "u1,u2";
    QTest::newRow("sections above 10, by key")
        << "SELECT fSec FROM tt GROUP BY fSec HAVING fSec>10;" << "fSec" << "11,12,13,14,15,17";
    QTest::newRow("duplicate keys") << "SELECT fT1 FROM tt WHERE fSec=14 And Not(fT1 Is Null) GROUP BY fT1 HAVING (Count(fPK)>1);"
                                    << "fT1" << "dup";
    QTest::newRow("section, no tail, table order") << "SELECT * FROM tt WHERE fSec=14" << "fEtx" << "m1,m2,m3,m4,m5";
    QTest::newRow("user row by key") << "SELECT * FROM tt WHERE fSec=2 And fPK={pk:u2} WITH OWNERACCESS OPTION;" << "fEtx" << "u2";
    QTest::newRow("category list") << "SELECT * FROM tt WHERE fSec=10 And fSub=15 WITH OWNERACCESS OPTION;" << "fEtx" << "cat";
    QTest::newRow("category of a row") << "SELECT fG1 FROM tt WHERE fPK={pk:a3} WITH OWNERACCESS OPTION;" << "fG1" << "3";
    QTest::newRow("preferences") << "SELECT * FROM tt WHERE fSec=5 And fSub=1 WITH OWNERACCESS OPTION;" << "fEtx" << "pref";
    QTest::newRow("field labels") << "SELECT * FROM tt WHERE fSec=9 And fSub=3 WITH OWNERACCESS OPTION;" << "fEtx" << "lbl";
    QTest::newRow("row by key, blanks") << "SELECT * FROM tt WHERE fPK = {pk:s4} WITH OWNERACCESS OPTION;" << "fEtx" << "s4";
    QTest::newRow("contacts of a category") << "SELECT * FROM tt WHERE fSec=11 And fG1 = 3 WITH OWNERACCESS OPTION;" << "fEtx" << "a1,a3";
    QTest::newRow("all contacts") << "SELECT * FROM tt WHERE fSec=11 WITH OWNERACCESS OPTION;" << "fEtx" << "a1,a2,a3";
    QTest::newRow("rows of a day by order index")
        << "SELECT fPK, fT1, fR1, AE FROM tt WHERE (fSec=12) AND ([fR3] Between -60 And 40)ORDER BY [fR1] WITH OWNERACCESS OPTION;"
        << "fR1" << "1,3,5,7,9";
    QTest::newRow("series in a period")
        << "SELECT * FROM tt WHERE (fSec=12) AND (fSub >= 148) AND ((fR4 < 600 AND fR2 > 0)) WITH OWNERACCESS OPTION;" << "fEtx" << "r1";
    QTest::newRow("single appointments by day, negative codes floored")
        << "SELECT * FROM tt WHERE ((fSec=12) AND (fSub < 148) AND (fR3 Between -200 And 300)) ORDER BY Int([fR3]/100), fR1 "
           "WITH OWNERACCESS OPTION;"
        << "fEtx" << "s1,s3,s2,s4,s5";
    QTest::newRow("open tasks of a category")
        << "SELECT * FROM tt WHERE fSec=15 And fF3 = False And fG1 = 2 WITH OWNERACCESS OPTION;" << "fEtx" << "t1";
    QTest::newRow("open tasks, two blanks") << "SELECT * FROM tt WHERE fSec=15 And fF3 = False  WITH OWNERACCESS OPTION;" << "fEtx" << "t1,t3";
    QTest::newRow("all tasks") << "SELECT * FROM tt WHERE fSec=15 WITH OWNERACCESS OPTION;" << "fEtx" << "t1,t2,t3";
    QTest::newRow("diary days") << "SELECT * FROM tt WHERE fSec=13 And (fR2 Between 50 And 200) WITH OWNERACCESS OPTION;" << "fEtx" << "d1";
    QTest::newRow("budget month, debit and private")
        << "SELECT * FROM tt WHERE fSec=17 And fG1 = 4 And (fR3 Between 40 And 200) And (((fR1 Mod 4) Mod 2) =1)  "
           "And (((fR1 Mod 4) \\ 2) =1)  ORDER BY fR3 WITH OWNERACCESS OPTION;"
        << "fEtx" << "b1";
    QTest::newRow("budget month, credit")
        << "SELECT * FROM tt WHERE fSec=17 And (fR3 Between 40 And 600) And (((fR1 Mod 4) Mod 2) =0)  ORDER BY fR3 WITH OWNERACCESS OPTION;"
        << "fEtx" << "b3,b4";
    QTest::newRow("budget month, all") << "SELECT * FROM tt WHERE fSec=17 And (fR3 Between 40 And 200) ORDER BY fR3 WITH OWNERACCESS OPTION;"
                                       << "fEtx" << "b2,b5,b3,b1";
    QTest::newRow("balance codes, Mod keeps the sign")
        << "SELECT [fR1] Mod 4 AS CDBW, fT1, fG1 FROM tt WHERE ((fR3 Between 40 And 200) AND (fSec=17));" << "CDBW" << "3,1,2,-1";
    QTest::newRow("memo list by bucket")
        << "SELECT fPK, fT1, fEtx, fR1, Int(fR2/51130563) AS X, fG1 FROM tt WHERE fSec=14 ORDER BY Int(fR2/51130563), fR1 "
           "WITH OWNERACCESS OPTION;"
        << "fEtx" << "m2,m3,m1,m4,m5";
    QTest::newRow("memo list bucket numbers")
        << "SELECT fPK, fT1, fEtx, fR1, Int(fR2/51130563) AS X, fG1 FROM tt WHERE fSec=14 ORDER BY Int(fR2/51130563), fR1 "
           "WITH OWNERACCESS OPTION;"
        << "X" << "1,3,3,5,5";
    QTest::newRow("memo list of a category, \\ bucket")
        << "SELECT fPK, fT1, fEtx, fR1, fR2 \\ 51130563 AS X, fG1 FROM tt WHERE fSec=14 And fG1=2 ORDER BY fR2 \\ 51130563, fR1 "
           "WITH OWNERACCESS OPTION;"
        << "fEtx" << "m2,m1";
    QTest::newRow("rows of a name bucket")
        << "SELECT fPK, AE, fT1, fR2, fR1 FROM tt WHERE fR2 Between 153391689 And 204522251 And fSec=14 ORDER BY fR1" << "fR1" << "5,10";
    QTest::newRow("whole table") << "tt" << "fEtx"
                                 << "u1,u2,pref,lbl,cat,a1,a2,a3,s1,s2,s3,s4,s5,r1,r2,d1,d2,m1,m2,m3,m4,m5,t1,t2,t3,b1,b2,b3,b4,b5";
  }
  void queryForms() {
    QFETCH(QString, sql);
    QFETCH(QString, column);
    QFETCH(QString, expected);
    Database db = DBEngine().OpenDatabase(fixture_);
    for (int type : {dbOpenDynaset, dbOpenSnapshot}) {
      Recordset rs = db.OpenRecordset(Sql(sql), type);
      QCOMPARE(rs.RecordCount(), expected.isEmpty() ? 0 : int(expected.count(',') + 1));
      QCOMPARE(QString::fromStdString(Column(rs, column.toStdString())), expected);
    }
  }

  void deleteForms_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("left");
    QTest::addColumn<int>("affected");
    QTest::newRow("one contact") << "DELETE * FROM tt WHERE fPK={pk:a2} WITH OWNERACCESS OPTION;" << 11 << "a1,a3" << 1;
    QTest::newRow("contacts of a category") << "DELETE * FROM tt WHERE fSec=11 And fG1=3 WITH OWNERACCESS OPTION;" << 11 << "a2" << 2;
    QTest::newRow("all contacts") << "DELETE * FROM tt WHERE fSec=11 WITH OWNERACCESS OPTION;" << 11 << "" << 3;
    QTest::newRow("completed tasks") << "DELETE * FROM tt WHERE fSec=15 And fF3=True WITH OWNERACCESS OPTION;" << 15 << "t1,t3" << 1;
    QTest::newRow("memos of a category") << "DELETE * FROM tt WHERE fSec=14 And fG1=2 WITH OWNERACCESS OPTION;" << 14 << "m3,m4,m5" << 2;
    QTest::newRow("series before a day") << "DELETE * FROM tt WHERE ((fSec=12) AND (fSub > 147) AND (fR4 < 600));" << 12
                                         << "s1,s2,s3,s4,s5,r2" << 1;
    QTest::newRow("single appointments up to a day") << "DELETE * FROM tt WHERE ((fSec=12) AND (fSub < 148) AND (fR3 <= -10));" << 12
                                                     << "s4,s5,r1,r2" << 3;
    QTest::newRow("without the star") << "DELETE FROM tt WHERE fSec=13" << 13 << "" << 2;
  }
  void deleteForms() {
    QFETCH(QString, sql);
    QFETCH(int, section);
    QFETCH(QString, left);
    QFETCH(int, affected);
    Database db = DBEngine().OpenDatabase(CopyOfFixture("delete.qve"));
    db.Execute(Sql(sql));
    QCOMPARE(db.RecordsAffected(), affected);
    Recordset rs = db.OpenRecordset("SELECT * FROM tt WHERE fSec=" + std::to_string(section), dbOpenSnapshot);
    QCOMPARE(QString::fromStdString(Column(rs, "fEtx")), left);
    rs.Close();
    db.Close();
  }

  void archiveCopiesRowsWithTheirKeys() {
    QDir(dir_.path()).mkpath("it's an archive");
    const std::string archive = FixturePath(dir_, "it's an archive/Personal.qva");
    CreateTtFile(archive).Close();
    Database db = DBEngine().OpenDatabase(CopyOfFixture("main.qve"));
    Workspace& ws = DBEngine().Workspaces(0);
    ws.BeginTrans();
    db.Execute("INSERT INTO tt IN \"" + archive + "\" SELECT * From tt WHERE ((fSec=12) AND (fSub > 147) AND (fR4 < 600));");
    ws.CommitTrans();
    QCOMPARE(db.RecordsAffected(), 1);
    ws.BeginTrans();
    db.Execute("INSERT INTO tt IN \"" + archive + "\" SELECT * From tt WHERE ((fSec=12) AND (fSub < 148) AND (fR3 <= -10));");
    ws.CommitTrans();
    QCOMPARE(db.RecordsAffected(), 3);
    // A copy that is rolled back leaves the archive as it was.
    ws.BeginTrans();
    db.Execute("INSERT INTO tt IN \"" + archive + "\" SELECT * From tt WHERE fSec=14;");
    ws.Rollback();

    Database a = DBEngine().OpenDatabase(archive);
    Recordset rs = a.OpenRecordset("tt", dbOpenSnapshot);
    QCOMPARE(QString::fromStdString(Column(rs, "fEtx")), QString("r1,s1,s2,s3"));
    for (const char* label : {"r1", "s1", "s2", "s3"}) {
      rs.FindFirst("fPK = " + std::to_string(pk_[label]));
      QVERIFY2(!rs.NoMatch(), label);
      QCOMPARE(rs.Fields("fEtx").Value().str(), std::string(label));
    }
  }

  void archiveErrors_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("number");
    QTest::newRow("missing file") << "missing.qva" << int(errFileNotFound);
    QTest::newRow("missing folder") << "nowhere/x.qva" << int(errInvalidPath);
    QTest::newRow("not a database") << "garbage.qva" << int(errNotADatabase);
    QTest::newRow("no table tt") << "empty.qva" << int(errTableNotFound);
  }
  void archiveErrors() {
    QFETCH(QString, target);
    QFETCH(int, number);
    WriteBytes(FixturePath(dir_, "garbage.qva"), std::string(4096, 'x'));
    if (!QFile::exists(dir_.filePath("empty.qva"))) DBEngine().CreateDatabase(FixturePath(dir_, "empty.qva"), dbLangGeneral).Close();
    Database db = DBEngine().OpenDatabase(CopyOfFixture("main2.qve"));
    try {
      db.Execute("INSERT INTO tt IN \"" + FixturePath(dir_, target.toStdString()) + "\" SELECT * FROM tt WHERE fSec=12;");
      QFAIL("no error");
    } catch (const EngineError& e) {
      QCOMPARE(e.number, number);
    }
  }

  // Each expression computed by SQLite as a column, and as FindFirst criteria both by
  // SQLite (dynaset) and by the engine's evaluator (snapshot): all three must agree.
  void numberSemantics_data() {
    QTest::addColumn<QString>("expr");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("whole");
    QTest::newRow("/ divides in floating point") << "fR1 / 2" << 3.5 << false;
    QTest::newRow("/ negative") << "fR2 / 2" << -3.5 << false;
    QTest::newRow("Int floors") << "Int(fR2 / 2)" << -4.0 << false;
    QTest::newRow("Int of positive") << "Int(fR1 / 2)" << 3.0 << false;
    QTest::newRow("Int of a whole number") << "Int(fR2)" << -7.0 << true;
    QTest::newRow("\\ truncates") << "fR2 \\ 2" << -3.0 << true;
    QTest::newRow("\\ rounds 7.5 to 8 first") << "(fR1 + 0.5) \\ 2" << 4.0 << true;
    QTest::newRow("\\ rounds 6.5 to 6 first") << "(fR1 - 0.5) \\ 2" << 3.0 << true;
    QTest::newRow("Mod keeps the dividend's sign") << "fR2 Mod 3" << -1.0 << true;
    QTest::newRow("Mod by a negative") << "fR1 Mod -3" << 1.0 << true;
    QTest::newRow("^") << "2 ^ 10" << 1024.0 << false;
    QTest::newRow("^ before unary minus") << "-2 ^ 2" << -4.0 << false;
    QTest::newRow("True is -1") << "(fR1 > 5)" << -1.0 << true;
    QTest::newRow("False is 0") << "(fR1 < 5)" << 0.0 << true;
    QTest::newRow("Not of a truth") << "(Not (fR1 > 5))" << 0.0 << true;
    QTest::newRow("Not of a number is bitwise") << "(Not fR1)" << -8.0 << true;
    QTest::newRow("And of numbers is bitwise") << "(fR1 And 3)" << 3.0 << true;
    QTest::newRow("Or of numbers is bitwise") << "(fR1 Or 8)" << 15.0 << true;
    QTest::newRow("True literal") << "True" << -1.0 << true;
    QTest::newRow("Is Null") << "(fR3 Is Null)" << 0.0 << true;
    QTest::newRow("Between") << "(fR1 Between 1 And 7)" << -1.0 << true;
    QTest::newRow("precedence: \\ before Mod before +") << "fR1 Mod 4 \\ 3 + 2" << 2.0 << true;
    QTest::newRow("Boolean column is -1") << "fF1" << -1.0 << true;
  }
  void numberSemantics() {
    QFETCH(QString, expr);
    QFETCH(double, value);
    QFETCH(bool, whole);
    QTemporaryDir d;
    Database db = CreateTtFile(FixturePath(d, "n.qve"));
    AddTtRow(db, {{"fR1", Variant(7)}, {"fR2", Variant(-7)}, {"fR3", Variant(0)}, {"fF1", Variant(true)}});
    Recordset rs = db.OpenRecordset("SELECT " + expr.toStdString() + " AS v FROM tt", dbOpenSnapshot);
    const Variant v = rs.Fields("v").Value();
    QCOMPARE(v.toDouble(), value);
    if (expr != "fF1") QCOMPARE(v.type() == VarType::Long, whole);
    char literal[32];
    std::snprintf(literal, sizeof literal, "%.17g", value);
    for (int type : {dbOpenDynaset, dbOpenSnapshot}) {
      Recordset all = db.OpenRecordset("SELECT * FROM tt", type);
      all.FindFirst("(" + expr.toStdString() + ") = " + literal);
      QVERIFY2(!all.NoMatch(), type == dbOpenDynaset ? "dynaset" : "snapshot");
      all.FindFirst("(" + expr.toStdString() + ") <> " + literal);
      QVERIFY(all.NoMatch());
    }
  }

  void divisionByZeroIsAnError() {
    QTemporaryDir d;
    Database db = CreateTtFile(FixturePath(d, "z.qve"));
    AddTtRow(db, {{"fR1", Variant(7)}});
    for (const char* expr : {"fR1 / fR3", "fR1 \\ fR3", "fR1 Mod fR3"}) {
      try {
        db.OpenRecordset(std::string("SELECT ") + expr + " AS v FROM tt", dbOpenSnapshot);
        QFAIL(expr);
      } catch (const EngineError& e) {
        QCOMPARE(e.number, int(errDivisionByZero));
      }
      Recordset rs = db.OpenRecordset("tt", dbOpenSnapshot);
      QVERIFY_THROWS_EXCEPTION(EngineError, rs.FindFirst(std::string(expr) + " = 1"));
    }
  }

  void refused_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("number");
    QTest::newRow("text column compared with a number") << "SELECT * FROM tt WHERE fT1 = 5" << int(errTypeMismatch);
    QTest::newRow("texts in order") << "SELECT * FROM tt ORDER BY fT1" << int(errNotSupported);
    QTest::newRow("texts compared by size") << "SELECT * FROM tt WHERE fT1 < fT2" << int(errNotSupported);
    QTest::newRow("arithmetic on a text column") << "SELECT fT1 + 1 AS x FROM tt" << int(errTypeMismatch);
    QTest::newRow("text literal") << "SELECT * FROM tt WHERE fT1 = 'abc'" << int(errQuerySyntax);
    QTest::newRow("Like") << "SELECT * FROM tt WHERE fSec Like 5" << int(errQuerySyntax);
    QTest::newRow("Xor") << "SELECT * FROM tt WHERE fSec = 1 Xor fSub = 1" << int(errQuerySyntax);
    QTest::newRow("&") << "SELECT fSec & fSub AS x FROM tt" << int(errQuerySyntax);
    QTest::newRow("unclosed parenthesis") << "SELECT * FROM tt WHERE (fSec = 1" << int(errQuerySyntax);
    QTest::newRow("UPDATE") << "UPDATE tt SET fSec = 1" << int(errNotSupported);
    QTest::newRow("DROP") << "DROP TABLE tt" << int(errNotSupported);
    QTest::newRow("no statement") << "FOO BAR" << int(errInvalidStatement);
    QTest::newRow("unknown table") << "SELECT * FROM nope" << int(errTableNotFound);
    QTest::newRow("unknown column") << "SELECT nope FROM tt" << int(errTooFewParameters);
    QTest::newRow("unknown column in ORDER BY") << "SELECT fPK AS X FROM tt ORDER BY X" << int(errTooFewParameters);
    QTest::newRow("text after the end") << "SELECT * FROM tt WHERE fSec = 1 garbage" << int(errTextAfterEnd);
    QTest::newRow("two statements") << "SELECT * FROM tt; SELECT * FROM tt" << int(errTextAfterEnd);
    QTest::newRow("DISTINCT") << "SELECT DISTINCT fSec FROM tt" << int(errSelectSyntax);
    QTest::newRow("unknown function") << "SELECT Sum(fR1) AS s FROM tt" << int(errUndefinedFunction);
    QTest::newRow("column outside GROUP BY") << "SELECT fSec, fSub FROM tt GROUP BY fSec" << int(errNotInAggregate);
    QTest::newRow("Count in WHERE") << "SELECT * FROM tt WHERE Count(fPK) > 1" << int(errExpressionSyntax);
    QTest::newRow("two tables") << "SELECT * FROM tt, tt" << int(errFromSyntax);
    QTest::newRow("reading another file") << "SELECT * FROM tt IN \"x.qve\"" << int(errFromSyntax);
    QTest::newRow("INSERT VALUES") << "INSERT INTO tt IN \"x\" VALUES (1)" << int(errInsertSyntax);
    QTest::newRow("INSERT of columns") << "INSERT INTO tt IN \"x\" SELECT fPK FROM tt" << int(errInsertSyntax);
    QTest::newRow("Execute of a SELECT") << "!SELECT * FROM tt" << int(errCannotExecuteSelect);
    QTest::newRow("recordset of a DELETE") << "?DELETE * FROM tt" << int(errInvalidOperation);
  }
  void refused() {
    QFETCH(QString, sql);
    QFETCH(int, number);
    Database db = DBEngine().OpenDatabase(fixture_);
    std::string text = sql.toStdString();
    const bool execute = text[0] == '!' || (text[0] != '?' && !text.starts_with("SELECT") && !text.starts_with("FOO"));
    if (text[0] == '!' || text[0] == '?') text = text.substr(1);
    try {
      if (execute) db.Execute(text);
      else db.OpenRecordset(text, dbOpenSnapshot);
      QFAIL("accepted");
    } catch (const EngineError& e) {
      QCOMPARE(e.number, number);
      QVERIFY(!e.description.empty());
    }
    // Nothing was changed on the way.
    Recordset rs = db.OpenRecordset("tt", dbOpenSnapshot);
    QCOMPARE(rs.RecordCount(), 30);
  }

  void criteriaErrors() {
    Database db = DBEngine().OpenDatabase(fixture_);
    for (int type : {dbOpenDynaset, dbOpenSnapshot}) {
      Recordset rs = db.OpenRecordset("SELECT fPK, fSec FROM tt", type);
      try {
        rs.FindFirst("fSub = 1");  // not a column of the recordset
        QFAIL("accepted");
      } catch (const EngineError& e) {
        QCOMPARE(e.number, int(errUnknownFieldInExpression));
        QVERIFY(e.description.find("fSub") != std::string::npos);
      }
      QVERIFY_THROWS_EXCEPTION(EngineError, rs.FindFirst("fSec ="));
      QVERIFY_THROWS_EXCEPTION(EngineError, rs.FindFirst("fSec = 1 WITH OWNERACCESS OPTION"));
    }
  }
};

QVE_TEST_MAIN(JetSqlTest)
#include "jetsql_test.moc"
