// The byte form of every field type, from the writer's side.
#include <QtTest>

#include "platform/variant.h"
#include "store/Record_Put.h"
#include "support/byte_text.h"
#include "support/test_main.h"
#include "support/variant_print.h"

using qve::Variant;

namespace {
double Serial(int y, int m, int d, int h = 0, int mi = 0) {
  return qve::DateToSerial(QDate(y, m, d)) + (h * 60 + mi) / 1440.0;
}
}  // namespace

class RecordPutTest : public QObject {
  Q_OBJECT
 private slots:
  void encodeField_data() {
    QTest::addColumn<Variant>("value");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("hex");
    QTest::newRow("true") << Variant(true) << 1 << QByteArray("01 01");
    QTest::newRow("false") << Variant(false) << 1 << QByteArray("01 00");
    QTest::newRow("empty text as Boolean") << Variant("") << 1 << QByteArray("01 00");
    QTest::newRow("null as Boolean") << Variant::Null() << 1 << QByteArray("01 00");
    QTest::newRow("no value as Boolean") << Variant() << 1 << QByteArray("01 00");
    QTest::newRow("-1 as Boolean") << Variant(int16_t(-1)) << 1 << QByteArray("01 01");
    QTest::newRow("text True as Boolean") << Variant("True") << 1 << QByteArray("01 01");
    QTest::newRow("byte 200") << Variant(int16_t(200)) << 2 << QByteArray("02 c8");
    QTest::newRow("empty byte") << Variant() << 2 << QByteArray("02 00");
    QTest::newRow("integer -2") << Variant(int16_t(-2)) << 3 << QByteArray("03 fe ff");
    QTest::newRow("integer 70000 keeps two bytes") << Variant(int32_t(70000)) << 3 << QByteArray("03 70 11");
    QTest::newRow("long 70000") << Variant(int32_t(70000)) << 4 << QByteArray("04 70 11 01 00");
    QTest::newRow("long -1") << Variant(int32_t(-1)) << 4 << QByteArray("04 ff ff ff ff");
    QTest::newRow("currency -1.5") << Variant::Currency(-15000) << 5 << QByteArray("05 68 c5 ff ff ff ff ff ff");
    QTest::newRow("currency of a double 1.25") << Variant(1.25) << 5 << QByteArray("05 d4 30 00 00 00 00 00 00");
    QTest::newRow("empty currency") << Variant("") << 5 << QByteArray("05 00 00 00 00 00 00 00 00");
    QTest::newRow("single 2.5") << Variant(2.5f) << 6 << QByteArray("06 00 00 20 40");
    QTest::newRow("single of a word") << Variant("abc") << 6 << QByteArray("06 00 00 00 00");
    QTest::newRow("double -2.5") << Variant(-2.5) << 7 << QByteArray("07 00 00 00 00 00 00 04 c0");
    QTest::newRow("double 0") << Variant(0.0) << 7 << QByteArray("07 00 00 00 00 00 00 00 00");
    QTest::newRow("double below 1E-200") << Variant(9E-201) << 7 << QByteArray("07 00 00 00 00 00 00 00 00");
    QTest::newRow("double of a date is 0") << Variant::Date(35510) << 7 << QByteArray("07 00 00 00 00 00 00 00 00");
    QTest::newRow("double value of a date") << Variant::Date(35510) << 8 << QByteArray("08 00 00 00 00 c0 56 e1 40");
    QTest::newRow("double value of a Long") << Variant(int32_t(-2)) << 8 << QByteArray("08 00 00 00 00 00 00 00 c0");
    QTest::newRow("text") << Variant("abc") << 10 << QByteArray("0a 03 61 62 63");
    QTest::newRow("empty text") << Variant("") << 10 << QByteArray("0a 00");
    QTest::newRow("null text") << Variant::Null() << 12 << QByteArray("0c 00");
    QTest::newRow("number as text") << Variant(int32_t(42)) << 10 << QByteArray("0a 02 34 32");
    QTest::newRow("time 08:00") << Variant::Date(8.0 / 24) << 22 << QByteArray("16 ab aa aa 3e");
    QTest::newRow("time of a date at 08:00") << Variant::Date(Serial(1997, 3, 21, 8, 0)) << 22
                                             << QByteArray("16 ab aa aa 3e");
    QTest::newRow("time 12:00") << Variant::Date(0.5) << 22 << QByteArray("16 00 00 00 3f");
    QTest::newRow("date 1997-03-21") << Variant::Date(Serial(1997, 3, 21)) << 25 << QByteArray("19 a0 05 00 00");
    QTest::newRow("date a minute before the base") << Variant::Date(Serial(1997, 3, 19, 23, 59)) << 25
                                                   << QByteArray("19 ff ff ff ff");
    QTest::newRow("text of a date") << Variant("3/21/1997 8:00 AM") << 25 << QByteArray("19 80 07 00 00");
    QTest::newRow("empty date") << Variant() << 25 << QByteArray("19 00 00 00 00");
    QTest::newRow("no date") << Variant("soon") << 25 << QByteArray("19 00 00 00 00");
    QTest::newRow("unknown code 9") << Variant(int32_t(1)) << 9 << QByteArray("");
    QTest::newRow("unknown code 0") << Variant(int32_t(1)) << 0 << QByteArray("");
  }
  void encodeField() {
    QFETCH(Variant, value);
    QFETCH(int, code);
    QFETCH(QByteArray, hex);
    QCOMPARE(Hex(Record_Put::EncodeField(value, static_cast<uint8_t>(code))), hex);
  }

  void textLengthForms_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<int>("stored");
    QTest::newRow("254: one length byte") << 254 << QByteArray("0a fe") << 254;
    QTest::newRow("255: the long form") << 255 << QByteArray("0a ff ff 00") << 255;
    QTest::newRow("256") << 256 << QByteArray("0a ff 00 01") << 256;
    QTest::newRow("40000") << 40000 << QByteArray("0a ff 40 9c") << 40000;
    QTest::newRow("65000") << 65000 << QByteArray("0a ff e8 fd") << 65000;
    QTest::newRow("65001 is cut to 65000") << 65001 << QByteArray("0a ff e8 fd") << 65000;
  }
  void textLengthForms() {
    QFETCH(int, length);
    QFETCH(QByteArray, head);
    QFETCH(int, stored);
    std::string text;
    for (int i = 0; i < length; ++i) text.push_back(static_cast<char>('a' + i % 26));
    const std::string field = Record_Put::EncodeField(Variant(text), ftText);
    const size_t headSize = static_cast<size_t>(head.count(' ') + 1);
    QCOMPARE(Hex(field.substr(0, headSize)), head);
    QCOMPARE(field.size(), headSize + static_cast<size_t>(stored));
    QVERIFY(field.compare(headSize, std::string::npos, text, 0, static_cast<size_t>(stored)) == 0);
  }
  void textKeepsEveryByte() {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    const std::string field = Record_Put::EncodeField(Variant(all), ftLongText);
    QCOMPARE(Hex(field.substr(0, 4)), QByteArray("0c ff 00 01"));
    QCOMPARE(Hex(field.substr(4)), Hex(all));
  }
};

QVE_TEST_MAIN(RecordPutTest)
#include "Record_Put_test.moc"
