// Exact money: typed amounts read and amounts shown in the pinned en_US locale and in a
// locale with a decimal comma, the rounding of the fifth decimal and of the hundredths,
// and the edges of the 64-bit range.
#include <QLocale>
#include <QtTest>
#include <limits>

#include "budget/Money.h"
#include "support/test_main.h"

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr int64_t kRefused = 0x7EADBEEF;  // the table's mark for "no amount"

// Sets the default locale for one case and puts en_US back afterwards.
class LocaleScope {
 public:
  explicit LocaleScope(const QString& name) { QLocale::setDefault(QLocale(name)); }
  ~LocaleScope() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
};

}  // namespace

class Money_test : public QObject {
  Q_OBJECT

 private slots:
  void parse_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint64>("scaled");
    const QString us = "en_US", de = "de_DE";
    struct Row { const char* name; QString locale; const char* typed; int64_t scaled; };
    const Row rows[] = {
        {"us whole", us, "12", 120000},
        {"us two decimals", us, "12.34", 123400},
        {"us four decimals", us, "0.0001", 1},
        {"us leading point", us, ".5", 5000},
        {"us trailing point", us, "7.", 70000},
        {"us groups", us, "1,234,567.89", 12345678900},
        {"us blanks around", us, "  42.50 ", 425000},
        {"us negative", us, "-1,250.75", -12507500},
        {"us plus sign", us, "+3", 30000},
        {"us fifth decimal below half", us, "1.00004", 10000},
        {"us fifth decimal above half", us, "1.00006", 10001},
        {"us half to even down", us, "1.00005", 10000},
        {"us half to even up", us, "1.00015", 10002},
        {"us more than half", us, "1.000050001", 10001},
        {"us negative half to even", us, "-0.00025", -2},
        {"us range top", us, "922,337,203,685,477.5807", kMax},
        {"us range bottom", us, "-922337203685477.5808", kMin},
        {"us beyond top", us, "922337203685477.5808", kRefused},
        {"us beyond bottom", us, "-922337203685477.5809", kRefused},
        {"us rounded over the top", us, "922337203685477.58075", kRefused},
        {"us far beyond", us, "99999999999999999999999", kRefused},
        {"us empty", us, "", kRefused},
        {"us blank", us, "   ", kRefused},
        {"us sign only", us, "-", kRefused},
        {"us point only", us, ".", kRefused},
        {"us letters", us, "12a", kRefused},
        {"us exponent", us, "1e3", kRefused},
        {"us comma is a group", us, "1,5", kRefused},
        {"us short group", us, "1,23", kRefused},
        {"us long first group", us, "1234,567", kRefused},
        {"us two points", us, "1.2.3", kRefused},
        {"us group in decimals", us, "1.234,5", kRefused},
        {"us leading group", us, ",123", kRefused},
        {"de decimal comma", de, "12,34", 123400},
        {"de groups", de, "1.234.567,89", 12345678900},
        {"de negative", de, "-0,5", -5000},
        {"de point is a group", de, "0.5", kRefused},
        {"de us form", de, "1,234.56", kRefused},
        {"de range top", de, "922.337.203.685.477,5807", kMax},
    };
    for (const Row& r : rows) QTest::newRow(r.name) << r.locale << QString::fromUtf8(r.typed) << qint64{r.scaled};
  }
  void parse() {
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(qint64, scaled);
    LocaleScope scope(locale);
    const std::optional<Money::Currency> amount = Money::Parse(typed);
    if (scaled == kRefused) {
      QVERIFY2(!amount.has_value(), qPrintable(QString::number(amount ? amount->scaled : 0)));
    } else {
      QVERIFY(amount.has_value());
      QCOMPARE(amount->scaled, scaled);
    }
  }

  void format_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<qint64>("scaled");
    QTest::addColumn<QString>("grouped");
    QTest::addColumn<QString>("plain");
    const QString us = "en_US", de = "de_DE";
    QTest::newRow("us zero") << us << qint64{0} << "0.00" << "0.00";
    QTest::newRow("us cents") << us << qint64{500} << "0.05" << "0.05";
    QTest::newRow("us hundreds") << us << qint64{1234500} << "123.45" << "123.45";
    QTest::newRow("us thousands") << us << qint64{12345000} << "1,234.50" << "1234.50";
    QTest::newRow("us millions") << us << qint64{12345678900} << "1,234,567.89" << "1234567.89";
    QTest::newRow("us half away from zero") << us << qint64{1250050} << "125.01" << "125.01";
    QTest::newRow("us below half") << us << qint64{1250049} << "125.00" << "125.00";
    QTest::newRow("us negative half") << us << qint64{-1250050} << "-125.01" << "-125.01";
    QTest::newRow("us negative groups") << us << qint64{-10000000000} << "-1,000,000.00" << "-1000000.00";
    QTest::newRow("us negative rounds to zero") << us << qint64{-49} << "0.00" << "0.00";
    QTest::newRow("us carry into units") << us << qint64{99999950} << "10,000.00" << "10000.00";
    QTest::newRow("us range top") << us << qint64{kMax} << "922,337,203,685,477.58" << "922337203685477.58";
    QTest::newRow("us range bottom") << us << qint64{kMin} << "-922,337,203,685,477.58" << "-922337203685477.58";
    QTest::newRow("de thousands") << de << qint64{12345000} << "1.234,50" << "1234,50";
    QTest::newRow("de negative") << de << qint64{-5000} << "-0,50" << "-0,50";
  }
  void format() {
    QFETCH(QString, locale);
    QFETCH(qint64, scaled);
    QFETCH(QString, grouped);
    QFETCH(QString, plain);
    LocaleScope scope(locale);
    QCOMPARE(Money::FormatGrouped(Money::Currency::FromScaled(scaled)), grouped);
    QCOMPARE(Money::FormatPlain(Money::Currency::FromScaled(scaled)), plain);
  }

  // What the list shows can be typed back as the same amount in both locales.
  void shownAmountReadsBack_data() {
    QTest::addColumn<QString>("locale");
    QTest::newRow("en_US") << "en_US";
    QTest::newRow("de_DE") << "de_DE";
  }
  void shownAmountReadsBack() {
    QFETCH(QString, locale);
    LocaleScope scope(locale);
    for (int64_t cents : {int64_t{0}, int64_t{1}, int64_t{-99}, int64_t{123456789}, int64_t{-100000000000}}) {
      const auto amount = Money::Currency::FromCents(cents);
      QCOMPARE(Money::Parse(Money::FormatGrouped(amount)), std::optional(amount));
      QCOMPARE(Money::Parse(Money::FormatPlain(amount)), std::optional(amount));
    }
  }

  void checkedArithmeticKeepsTheRange() {
    const auto top = Money::Currency::FromScaled(kMax);
    const auto bottom = Money::Currency::FromScaled(kMin);
    const auto one = Money::Currency::FromScaled(1);
    QCOMPARE(Money::CheckedAdd(top, Money::Currency{}), std::optional(top));
    QVERIFY(!Money::CheckedAdd(top, one).has_value());
    QVERIFY(!Money::CheckedSubtract(bottom, one).has_value());
    QVERIFY(!Money::CheckedSubtract(Money::Currency{}, bottom).has_value());
    QCOMPARE(Money::CheckedAdd(bottom, top), std::optional(Money::Currency::FromScaled(-1)));
    QCOMPARE(Money::CheckedSubtract(Money::Currency::FromCents(1000), Money::Currency::FromCents(2550)),
             std::optional(Money::Currency::FromCents(-1550)));
  }
};

QVE_TEST_MAIN(Money_test)
#include "Money_test.moc"
