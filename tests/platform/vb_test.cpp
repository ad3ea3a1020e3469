#include "platform/random.h"
#include "platform/variant.h"
#include "platform/vb.h"
#include "support/test_main.h"

using namespace qve;

class VbTest : public QObject {
  Q_OBJECT
 private slots:
  void rounding_data() {
    QTest::addColumn<double>("v");
    QTest::addColumn<int>("clng");
    QTest::newRow("0.5") << 0.5 << 0;
    QTest::newRow("1.5") << 1.5 << 2;
    QTest::newRow("2.5") << 2.5 << 2;
    QTest::newRow("-2.5") << -2.5 << -2;
    QTest::newRow("-3.5") << -3.5 << -4;
    QTest::newRow("2.6") << 2.6 << 3;
  }
  void rounding() {
    QFETCH(double, v);
    QFETCH(int, clng);
    QCOMPARE(vb::CLng(v), clng);
    QCOMPARE(int(vb::CInt(v)), clng);
  }
  void overflowIsAnError() {
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, vb::CInt(32767.5 + 1));
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, vb::CLng(3e9));
  }
  void divisionAndModulo() {
    QCOMPARE(vb::IntDiv(7, 2), int64_t(3));
    QCOMPARE(vb::IntDiv(-7, 2), int64_t(-3));
    QCOMPARE(vb::IntDiv(7.5, 2), int64_t(4));  // 7.5 rounds to 8 first
    QCOMPARE(vb::Mod(-7, 3), int64_t(-1));
    QCOMPARE(vb::Mod(7, -3), int64_t(1));
    QCOMPARE(vb::Int(-2.5), -3.0);
    QCOMPARE(vb::Fix(-2.5), -2.0);
    QCOMPARE(int(vb::True), -1);
  }
  void variantTexts() {
    QCOMPARE(Variant(true).toText(), std::string("True"));
    QCOMPARE(Variant(int16_t(-5)).toText(), std::string("-5"));
    QCOMPARE(Variant(2.5).toText(), std::string("2.5"));
    QCOMPARE(Variant(0.1 + 0.2).toText(), std::string("0.3"));
    QCOMPARE(Variant(1e20).toText(), std::string("1E+20"));
    QCOMPARE(Variant::Currency(-15000).toText(), std::string("-1.5"));
    QCOMPARE(Variant::Null().toText(), std::string());
    QCOMPARE(Variant::Date(35510).toText(), std::string("3/21/1997"));
    QCOMPARE(Variant::Date(35510 + 1.0 / 3).toText(), std::string("3/21/1997 8:00:00 AM"));
    QCOMPARE(Variant::Date(0.5).toText(), std::string("12:00:00 PM"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(Variant(2.5).toText(), std::string("2,5"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  }
  void variantNumbers() {
    QVERIFY(Variant("12.5").isNumeric());
    QVERIFY(!Variant("12a").isNumeric());
    QVERIFY(!Variant::Date(1).isNumeric());
    QCOMPARE(Variant("12.5").toDouble(), 12.5);
    QVERIFY(Variant().isBlank() && Variant::Null().isBlank() && Variant("").isBlank());
  }
  void dateSerials() {
    QCOMPARE(DateToSerial(QDate(1997, 3, 20)), 35509.0);
    QCOMPARE(SerialToDate(35509.75), QDate(1997, 3, 20));
    QCOMPARE(SerialToTime(35509.75), QTime(18, 0));
    // Before the epoch the fraction still counts forward from midnight.
    QCOMPARE(SerialToDateTime(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    QCOMPARE(DateTimeToSerial(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
  }
  void randomFractions() {
    SeedRandom(7);
    const double a = Rnd();
    SeedRandom(7);
    QCOMPARE(Rnd(), a);
    // Reseeding from the clock twice in a row never repeats a draw.
    Randomize();
    const double b = Rnd();
    Randomize();
    QVERIFY(Rnd() != b);
    for (int i = 0; i < 10000; ++i) {
      const double r = Rnd();
      QVERIFY(r >= 0 && r < 1);
    }
  }
};

QVE_TEST_MAIN(VbTest)
#include "vb_test.moc"
