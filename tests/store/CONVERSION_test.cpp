// Minute and day stamps, the hour and minute routines, local time of a universal time,
// and the byte forms of currency amounts and floats with their bit texts.
#include <QTimeZone>
#include <QtTest>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <random>

#include "platform/msgbox.h"
#include "platform/variant.h"
#include "store/CONVERSION.h"
#include "support/byte_text.h"
#include "support/msgbox_script.h"
#include "support/variant_print.h"
#include "support/test_main.h"

using qve::Variant;

namespace {

double Serial(int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
  return qve::DateTimeToSerial(QDateTime(QDate(y, m, d), QTime(h, mi, s), QTimeZone::utc()));
}

CONVERSION::Bytes Vec(const std::string& s) { return CONVERSION::Bytes(s.begin(), s.end()); }

// The IEEE pattern the hardware gives, little-endian, for comparison.
std::string DoubleBytes(double v) {
  std::string s(8, '\0');
  std::memcpy(s.data(), &v, 8);
  return s;
}
std::string FloatBytes(float v) {
  std::string s(4, '\0');
  std::memcpy(s.data(), &v, 4);
  return s;
}
std::string Encode(double v, int bits) {
  return CONVERSION::BitsToText(CONVERSION::FloatToBits(Variant(v), bits));
}

class TimeZoneScope {
 public:
  explicit TimeZoneScope(const char* tz) : saved_(qgetenv("TZ")) { qputenv("TZ", tz); }
  ~TimeZoneScope() { saved_.isNull() ? qunsetenv("TZ") : qputenv("TZ", saved_); }
 private:
  QByteArray saved_;
};

}  // namespace

class ConversionTest : public QObject {
  Q_OBJECT
 private slots:
  // ---- stamps ----

  void minutesToDate_data() {
    QTest::addColumn<int>("minutes");
    QTest::addColumn<double>("serial");
    QTest::newRow("base") << 0 << Serial(1997, 3, 20);
    QTest::newRow("next day") << 1440 << Serial(1997, 3, 21);
    QTest::newRow("a minute before") << -1 << Serial(1997, 3, 19, 23, 59);
    QTest::newRow("8:00 next day") << 1920 << Serial(1997, 3, 21, 8, 0);
    QTest::newRow("first picker day") << -26324 * 1440 << Serial(1925, 2, 22);
  }
  void minutesToDate() {
    QFETCH(int, minutes);
    QFETCH(double, serial);
    QCOMPARE(CONVERSION::MinutesToDate(minutes), serial);
  }

  void dateToMinutes_data() {
    QTest::addColumn<Variant>("value");
    QTest::addColumn<int>("minutes");
    QTest::newRow("next day") << Variant::Date(Serial(1997, 3, 21)) << 1440;
    QTest::newRow("a minute before") << Variant::Date(Serial(1997, 3, 19, 23, 59)) << -1;
    QTest::newRow("seconds dropped") << Variant::Date(Serial(1997, 3, 20, 0, 0, 59)) << 0;
    QTest::newRow("before, seconds dropped") << Variant::Date(Serial(1997, 3, 19, 23, 59, 59)) << -1;
    QTest::newRow("empty text") << Variant("") << 0;
    QTest::newRow("no value") << Variant() << 0;
    QTest::newRow("null") << Variant::Null() << 0;
    QTest::newRow("a number is no date") << Variant(35510.0) << 0;
    QTest::newRow("a word is no date") << Variant("tomorrow") << 0;
    QTest::newRow("text of a date") << Variant("3/21/1997") << 1440;
    QTest::newRow("text of a date and time") << Variant("3/21/1997 8:00:00 AM") << 1920;
    QTest::newRow("ISO text") << Variant("1997-03-21 08:00") << 1920;
    QTest::newRow("two-digit year") << Variant("3/21/97") << 1440;
    QTest::newRow("long form") << Variant("Friday, March 21, 1997") << 1440;
    QTest::newRow("a time alone lies on day 0") << Variant("8:00 AM") << -35509 * 1440 + 480;
    QTest::newRow("no such day") << Variant("3/32/1997") << 0;
    QTest::newRow("no such time") << Variant("3/21/1997 25:00") << 0;
  }
  void dateToMinutes() {
    QFETCH(Variant, value);
    QFETCH(int, minutes);
    QCOMPARE(CONVERSION::DateToMinutes(value), minutes);
  }
  void minuteStampsRoundTripThroughTheirText() {
    for (int m : {0, 1, -1, 1439, 1440, 527039, -4000000, 30000000}) {
      const std::string text = Variant::Date(CONVERSION::MinutesToDate(m)).toText();
      QCOMPARE(CONVERSION::DateToMinutes(Variant(text)), m);
    }
  }

  void dateTextsFollowTheLocale() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const std::string text = Variant::Date(CONVERSION::MinutesToDate(1920)).toText();
    const int32_t minutes = CONVERSION::DateToMinutes(Variant(text));
    const int32_t shortForm = CONVERSION::DateToMinutes(Variant("21.3.97 8:00"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(text, std::string("21.03.1997 08:00:00"));
    QCOMPARE(minutes, 1920);
    QCOMPARE(shortForm, 1920);
  }

  void dateToDays_data() {
    QTest::addColumn<Variant>("value");
    QTest::addColumn<int>("days");
    QTest::newRow("2100 is held at 32767") << Variant::Date(Serial(2100, 1, 1)) << 32767;
    QTest::newRow("1800 is held at -32768") << Variant::Date(Serial(1800, 1, 1)) << -32768;
    QTest::newRow("time ignored") << Variant::Date(Serial(1997, 3, 20, 23, 0)) << 0;
    QTest::newRow("day before") << Variant::Date(Serial(1997, 3, 19)) << -1;
    QTest::newRow("day before, late") << Variant::Date(Serial(1997, 3, 19, 23, 59)) << -1;
    QTest::newRow("a year on") << Variant::Date(Serial(1998, 3, 20)) << 365;
    QTest::newRow("text") << Variant("3/22/1997") << 2;
    QTest::newRow("no date") << Variant(int32_t(5)) << 0;
  }
  void dateToDays() {
    QFETCH(Variant, value);
    QFETCH(int, days);
    QCOMPARE(int(CONVERSION::DateToDays(value)), days);
  }

  void dayAndTimeOfStamps() {
    QCOMPARE(CONVERSION::DayOf(-1), -1);
    QCOMPARE(CONVERSION::DayOf(1439), 0);
    QCOMPARE(CONVERSION::DayOf(1440), 1);
    QCOMPARE(CONVERSION::DayStartMinutes(-1), -1440);
    QCOMPARE(CONVERSION::DayStartMinutes(3000), 2880);
    QCOMPARE(CONVERSION::HourOf(-1), 23);
    QCOMPARE(CONVERSION::MinuteOf(-1), 59);
    QCOMPARE(CONVERSION::HourOf(600), 10);
    QCOMPARE(CONVERSION::HourOf(-1440), 0);
    QCOMPARE(CONVERSION::HourText(65), std::string("01"));
    QCOMPARE(CONVERSION::MinuteText(65), std::string("05"));
    QCOMPARE(CONVERSION::HourText(1439), std::string("23"));
    QCOMPARE(CONVERSION::MinuteSlot(605, 5), 1);
    QCOMPARE(CONVERSION::MinuteSlot(-1, 5), 11);
  }

  void endOfAppointment() {
    QCOMPARE(CONVERSION::EndHourText(0, 1440), std::string("24"));
    QCOMPARE(CONVERSION::EndHourText(0, 1439), std::string("23"));
    QCOMPARE(CONVERSION::EndHourText(600, 630), std::string("10"));
    QCOMPARE(CONVERSION::EndHourOf(0, 1440), 24);
    QCOMPARE(CONVERSION::EndHourOf(100, 1500), 1);

    int32_t end = 3000;
    QCOMPARE(CONVERSION::EndMinuteText(100, end), std::string("00"));
    QCOMPARE(end, 2880);  // moved back to the midnight that begins its day
    end = 1439;
    QCOMPARE(CONVERSION::EndMinuteOf(0, end), 59);
    QCOMPARE(end, 1439);
    end = 1435;
    QCOMPARE(CONVERSION::EndMinuteSlot(0, end, 5), 11);
    end = 1440 + 55;
    QCOMPARE(CONVERSION::EndMinuteSlot(0, end, 5), 0);
    QCOMPARE(end, 1440);
  }

  void timeOfDayMinutes_data() {
    QTest::addColumn<Variant>("value");
    QTest::addColumn<int>("minutes");
    QTest::newRow("08:00") << Variant::Date(8.0 / 24) << 480;
    QTest::newRow("07:30") << Variant::Date(7.5 / 24) << 450;
    QTest::newRow("07:30 on a day") << Variant::Date(Serial(2005, 6, 1, 7, 30)) << 450;
    QTest::newRow("rounded up") << Variant::Date(Serial(2005, 6, 1, 7, 30, 40)) << 451;
    QTest::newRow("midnight next") << Variant::Date(Serial(2005, 6, 1, 23, 59, 45)) << 1440;
    QTest::newRow("text") << Variant("7:30 AM") << 450;
    QTest::newRow("text, 24 hours") << Variant("19:15") << 1155;
    QTest::newRow("no date") << Variant(0.5) << 0;
  }
  void timeOfDayMinutes() {
    QFETCH(Variant, value);
    QFETCH(int, minutes);
    QCOMPARE(CONVERSION::TimeOfDayMinutes(value), minutes);
  }

  // Local time follows the system zone's own changeover rules, in both hemispheres.
  void utcToLocal_data() {
    QTest::addColumn<QByteArray>("tz");
    QTest::addColumn<double>("utc");
    QTest::addColumn<double>("local");
    const QByteArray cet = "CET-1CEST,M3.5.0,M10.5.0/3";
    const QByteArray sydney = "AEST-10AEDT,M10.1.0,M4.1.0/3";
    const QByteArray newYork = "EST5EDT,M3.2.0,M11.1.0";
    QTest::newRow("CET winter") << cet << Serial(2005, 1, 10, 12, 0) << Serial(2005, 1, 10, 13, 0);
    QTest::newRow("CET summer") << cet << Serial(2005, 7, 1, 12, 0) << Serial(2005, 7, 1, 14, 0);
    QTest::newRow("CET before the 01:00 UTC change") << cet << Serial(2005, 3, 26, 23, 30)
                                                     << Serial(2005, 3, 27, 0, 30);
    QTest::newRow("CET after the spring change") << cet << Serial(2005, 3, 27, 1, 30) << Serial(2005, 3, 27, 3, 30);
    QTest::newRow("CET before the autumn change") << cet << Serial(2005, 10, 29, 23, 30)
                                                  << Serial(2005, 10, 30, 1, 30);
    QTest::newRow("CET after the autumn change") << cet << Serial(2005, 10, 30, 1, 30) << Serial(2005, 10, 30, 2, 30);
    QTest::newRow("Sydney January is summer") << sydney << Serial(2005, 1, 15, 0, 0) << Serial(2005, 1, 15, 11, 0);
    QTest::newRow("Sydney July is winter") << sydney << Serial(2005, 7, 15, 0, 0) << Serial(2005, 7, 15, 10, 0);
    QTest::newRow("New York in late March") << newYork << Serial(2007, 3, 20, 12, 0) << Serial(2007, 3, 20, 8, 0);
  }
  void utcToLocal() {
    QFETCH(QByteArray, tz);
    QFETCH(double, utc);
    QFETCH(double, local);
    TimeZoneScope zone(tz.constData());
    QCOMPARE(CONVERSION::UtcToLocal(utc), local);
  }

  // ---- bit texts ----

  void bitTexts() {
    QCOMPARE(CONVERSION::ByteToBits(5), std::string("00000101"));
    QCOMPARE(CONVERSION::ByteToBits(0xA0), std::string("10100000"));
    QCOMPARE(CONVERSION::NumberToBits(5, 4), std::string("0101"));
    QCOMPARE(CONVERSION::NumberToBits(1440, 11), std::string("10110100000"));
    QCOMPARE(CONVERSION::NumberToBits(uint64_t{1} << 63, 64), "1" + std::string(63, '0'));
    // Little-endian: the last byte's bits come first and become the last byte again.
    QCOMPARE(CONVERSION::TextToBits(Bytes({0x01, 0x02})), std::string("0000001000000001"));
    QCOMPARE(Hex(CONVERSION::BitsToText("0000001000000001")), Hex(Bytes({0x01, 0x02})));
    QCOMPARE(int(CONVERSION::BitsToByte("10000001")), 129);
    QCOMPARE(Hex(CONVERSION::BitsToText("")), Hex(""));
  }
  void negation() {
    std::string bits = "0001";
    QCOMPARE(CONVERSION::NegateBits(bits), std::string("1111"));
    QCOMPARE(bits, std::string("1111"));
    bits = "0000";
    QCOMPARE(CONVERSION::NegateBits(bits), std::string("0000"));
    bits = "0100";
    QCOMPARE(CONVERSION::NegateBits(bits), std::string("1100"));

    CONVERSION::Bytes a{0x00, 0x00};
    CONVERSION::NegateBytes(a);
    QCOMPARE(a, (CONVERSION::Bytes{0x00, 0x00}));
    a = {0x01, 0x00};
    CONVERSION::NegateBytes(a);
    QCOMPARE(a, (CONVERSION::Bytes{0xFF, 0xFF}));
    a = {0x00, 0x01};
    CONVERSION::NegateBytes(a);
    QCOMPARE(a, (CONVERSION::Bytes{0x00, 0xFF}));
    a = {0xFF, 0x7F};
    CONVERSION::NegateBytes(a);
    QCOMPARE(a, (CONVERSION::Bytes{0x01, 0x80}));
  }
  void bitTextsOfWrongLengthShowTheirMessages() {
    MsgBoxScript script;
    script.expect("Conversion error (binary to string)!").expect("Irregular Binary String");
    QCOMPARE(CONVERSION::BitsToText("101"), std::string("0"));
    QCOMPARE(int(CONVERSION::BitsToByte("1010")), 0);
    QVE_VERIFY_SCRIPT(script);
    QCOMPARE(script.buttons(), (std::vector<int>{qve::vbOKOnly, qve::vbOKOnly}));
  }

  // ---- currency ----

  void currencyBytes_data() {
    QTest::addColumn<qlonglong>("scaled");
    QTest::addColumn<QByteArray>("hex");
    QTest::newRow("-1.5") << -15000LL << QByteArray("68 c5 ff ff ff ff ff ff");
    QTest::newRow("1.5") << 15000LL << QByteArray("98 3a 00 00 00 00 00 00");
    QTest::newRow("0") << 0LL << QByteArray("00 00 00 00 00 00 00 00");
    QTest::newRow("-0.0001") << -1LL << QByteArray("ff ff ff ff ff ff ff ff");
    QTest::newRow("largest") << std::numeric_limits<qlonglong>::max() << QByteArray("ff ff ff ff ff ff ff 7f");
    QTest::newRow("smallest") << std::numeric_limits<qlonglong>::min() << QByteArray("00 00 00 00 00 00 00 80");
  }
  void currencyBytes() {
    QFETCH(qlonglong, scaled);
    QFETCH(QByteArray, hex);
    const std::string bytes = CONVERSION::CurrencyToBytes(scaled);
    QCOMPARE(Hex(bytes), hex);
    QCOMPARE(CONVERSION::BytesToCurrency(Vec(bytes)), int64_t(scaled));
    QCOMPARE(CONVERSION::TextToCurrency(bytes), int64_t(scaled));
  }
  void currencyOfOtherLengthsIsZero() {
    QCOMPARE(CONVERSION::TextToCurrency(std::string(7, '\x01')), int64_t(0));
    QCOMPARE(CONVERSION::TextToCurrency(std::string(9, '\x01')), int64_t(0));
    QCOMPARE(CONVERSION::BytesToCurrency({}), int64_t(0));
  }

  // ---- floats ----

  void floatBytes_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("bits");
    QTest::addColumn<QByteArray>("hex");
    QTest::newRow("-2.5 double") << -2.5 << 64 << QByteArray("00 00 00 00 00 00 04 c0");
    QTest::newRow("2.5 single") << 2.5 << 32 << QByteArray("00 00 20 40");
    QTest::newRow("one third of a day, single") << double(1.0f / 3.0f) << 32 << QByteArray("ab aa aa 3e");
    QTest::newRow("0 double") << 0.0 << 64 << QByteArray("00 00 00 00 00 00 00 00");
    QTest::newRow("1E-201 double") << 1E-201 << 64 << QByteArray("00 00 00 00 00 00 00 00");
    QTest::newRow("-1E-201 single") << -1E-201 << 32 << QByteArray("00 00 00 00");
    // The binary32 fraction is cut off, not rounded: 0.1f would end in cd.
    QTest::newRow("0.1 cut to single") << 0.1 << 32 << QByteArray("cc cc cc 3d");
    QTest::newRow("just below 1, single") << std::nextafter(1.0, 0.0) << 32 << QByteArray("ff ff 7f 3f");
    QTest::newRow("1 single") << 1.0 << 32 << QByteArray("00 00 80 3f");
    QTest::newRow("2^-126 single") << std::ldexp(1.0, -126) << 32 << QByteArray("00 00 80 00");
    QTest::newRow("below binary32 is 0") << 1E-39 << 32 << QByteArray("00 00 00 00");
    QTest::newRow("above binary32 is held") << 1E39 << 32 << QByteArray("ff ff 7f 7f");
    QTest::newRow("below -binary32 is held") << -1E39 << 32 << QByteArray("ff ff 7f ff");
    QTest::newRow("largest double") << DBL_MAX << 64 << QByteArray("ff ff ff ff ff ff ef 7f");
  }
  void floatBytes() {
    QFETCH(double, value);
    QFETCH(int, bits);
    QFETCH(QByteArray, hex);
    QCOMPARE(Hex(Encode(value, bits)), hex);
  }

  // Every double and every float comes back in its own IEEE pattern, powers of two and the
  // numbers just below them included.
  void floatsKeepTheirPatterns() {
    for (int e = -660; e <= 1023; ++e) {
      const double p = std::ldexp(1.0, e);
      for (double v : {p, std::nextafter(p, 0.0), -p, p * 1.5}) {
        if (std::fabs(v) < 1E-200 || std::isinf(v)) continue;
        QCOMPARE(Hex(Encode(v, 64)), Hex(DoubleBytes(v)));
        QCOMPARE(CONVERSION::TextToFloat(DoubleBytes(v)), v);
      }
    }
    for (int e = -126; e <= 127; ++e) {
      const float p = std::ldexp(1.0f, e);
      for (float v : {p, std::nextafter(p, 0.0f), -p, p * 1.25f}) {
        if (!std::isnormal(v)) continue;
        QCOMPARE(Hex(Encode(v, 32)), Hex(FloatBytes(v)));
        QCOMPARE(CONVERSION::TextToFloat(FloatBytes(v)), double(v));
      }
    }
    std::mt19937_64 gen(12345);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-600, 600);
    for (int i = 0; i < 20000; ++i) {
      const double v = std::ldexp(mantissa(gen), exponent(gen));
      if (std::fabs(v) < 1E-200) continue;
      QCOMPARE(Hex(Encode(v, 64)), Hex(DoubleBytes(v)));
      const float f = static_cast<float>(std::ldexp(mantissa(gen), exponent(gen) / 5));
      if (std::isnormal(f)) QCOMPARE(Hex(Encode(f, 32)), Hex(FloatBytes(f)));
    }
  }
  void floatsOfValuesThatAreNoNumbersAreZero() {
    QCOMPARE(CONVERSION::FloatToBits(Variant("abc"), 32), std::string(32, '0'));
    QCOMPARE(CONVERSION::FloatToBits(Variant(), 64), std::string(64, '0'));
    QCOMPARE(CONVERSION::FloatToBits(Variant::Date(35510), 64), std::string(64, '0'));
    QCOMPARE(CONVERSION::FloatToBits(Variant(std::nan("")), 64), std::string(64, '0'));
    QCOMPARE(Hex(CONVERSION::BitsToText(CONVERSION::FloatToBits(Variant("2.5"), 32))), QByteArray("00 00 20 40"));
    QCOMPARE(Hex(CONVERSION::BitsToText(CONVERSION::FloatToBits(Variant::Currency(-25000), 64))),
             QByteArray("00 00 00 00 00 00 04 c0"));
  }

  void floatTexts_data() {
    QTest::addColumn<QByteArray>("hex");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("-2.5 double") << QByteArray("00000000000004c0") << -2.5 << "-2.5";
    QTest::newRow("2.5 single") << QByteArray("00002040") << 2.5 << "2.5";
    QTest::newRow("08:00 as a single") << QByteArray("abaaaa3e") << double(1.0f / 3.0f) << "0.333333343267441";
    QTest::newRow("zeros") << QByteArray("0000000000000000") << 0.0 << "0";
    QTest::newRow("negative zero pattern, by the formula") << QByteArray("00000080") << -std::ldexp(1.0, -127)
                                                           << "-5.87747175411144E-39";
    QTest::newRow("exponent all ones, single") << QByteArray("0000807f") << std::ldexp(1.0, 128)
                                               << "3.40282366920938E+38";
    QTest::newRow("exponent all ones, double, held") << QByteArray("000000000000f07f") << DBL_MAX
                                                     << "1.79769313486232E+308";
    QTest::newRow("three bytes are no float") << QByteArray("abaaaa") << 0.0 << "0";
  }
  void floatTexts() {
    QFETCH(QByteArray, hex);
    QFETCH(double, value);
    QFETCH(QString, text);
    const std::string bytes = QByteArray::fromHex(hex).toStdString();
    QCOMPARE(CONVERSION::TextToFloat(bytes), value);
    QCOMPARE(QString::fromStdString(CONVERSION::BytesToFloatText(Vec(bytes))), text);
  }
  void floatTextsFollowTheLocale() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const std::string text = CONVERSION::BytesToFloatText(Vec(QByteArray::fromHex("00000000000004c0").toStdString()));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(text, std::string("-2,5"));
  }
};

QVE_TEST_MAIN(ConversionTest)
#include "CONVERSION_test.moc"
