// Little-endian two's-complement integers of 1 to 4 bytes.
#include <QtTest>

#include "store/dbConvert.h"
#include "support/byte_text.h"
#include "support/test_main.h"
#include "support/variant_print.h"

using qve::Variant;

class DbConvertTest : public QObject {
  Q_OBJECT
 private slots:
  void longToBytes_data() {
    QTest::addColumn<Variant>("value");
    QTest::addColumn<int>("n");
    QTest::addColumn<QByteArray>("hex");
    QTest::newRow("-2 in 2") << Variant(int32_t(-2)) << 2 << QByteArray("fe ff");
    QTest::newRow("70000 in 2 keeps the low bytes") << Variant(int32_t(70000)) << 2 << QByteArray("70 11");
    QTest::newRow("70000 in 4") << Variant(int32_t(70000)) << 4 << QByteArray("70 11 01 00");
    QTest::newRow("-1 in 4") << Variant(int32_t(-1)) << 4 << QByteArray("ff ff ff ff");
    QTest::newRow("smallest Long") << Variant(int32_t(-2147483647 - 1)) << 4 << QByteArray("00 00 00 80");
    QTest::newRow("largest Long") << Variant(int32_t(2147483647)) << 4 << QByteArray("ff ff ff 7f");
    QTest::newRow("255 in 1") << Variant(int16_t(255)) << 1 << QByteArray("ff");
    QTest::newRow("2.5 rounds to even") << Variant(2.5) << 1 << QByteArray("02");
    QTest::newRow("3.5 rounds to even") << Variant(3.5) << 1 << QByteArray("04");
    QTest::newRow("-2.5 rounds to even") << Variant(-2.5) << 2 << QByteArray("fe ff");
    QTest::newRow("-0.4 is 0") << Variant(-0.4) << 2 << QByteArray("00 00");
    QTest::newRow("a numeric text") << Variant("1440") << 4 << QByteArray("a0 05 00 00");
    QTest::newRow("beyond the Long range, low bytes") << Variant(4294967297.0) << 4 << QByteArray("01 00 00 00");
  }
  void longToBytes() {
    QFETCH(Variant, value);
    QFETCH(int, n);
    QFETCH(QByteArray, hex);
    QCOMPARE(Hex(db::LongToBytes(value, n)), hex);
  }

  void bytesToLong_data() {
    QTest::addColumn<QByteArray>("hex");
    QTest::addColumn<int>("value");
    QTest::newRow("ff ff is -1") << QByteArray("ffff") << -1;
    QTest::newRow("ff is -1") << QByteArray("ff") << -1;
    QTest::newRow("7f") << QByteArray("7f") << 127;
    QTest::newRow("80 is -128") << QByteArray("80") << -128;
    QTest::newRow("three bytes") << QByteArray("010203") << 0x030201;
    QTest::newRow("smallest Long") << QByteArray("00000080") << -2147483647 - 1;
    QTest::newRow("largest Long") << QByteArray("ffffff7f") << 2147483647;
    QTest::newRow("1440") << QByteArray("a0050000") << 1440;
    QTest::newRow("-1440") << QByteArray("60faffff") << -1440;
  }
  void bytesToLong() {
    QFETCH(QByteArray, hex);
    QFETCH(int, value);
    const QByteArray raw = QByteArray::fromHex(hex);
    QCOMPARE(db::BytesToLong(std::vector<uint8_t>(raw.begin(), raw.end())), value);
    QCOMPARE(db::TextToLong(raw.toStdString()), value);
  }
  void textToLongOfOtherLengths() {
    QCOMPARE(db::TextToLong(std::string(5, '\x01')), 0);
    QCOMPARE(db::TextToLong(""), 0);
    QCOMPARE(db::TextToLong(Bytes({0xFF})), -1);
    QCOMPARE(db::BytesToLong({}), 0);
  }
};

QVE_TEST_MAIN(DbConvertTest)
#include "dbConvert_test.moc"
