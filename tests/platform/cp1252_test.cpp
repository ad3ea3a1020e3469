#include "platform/cp1252.h"
#include "support/test_main.h"

class Cp1252Test : public QObject {
  Q_OBJECT
 private slots:
  void everyByteRoundTrips() {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    const QString text = qve::FromBytes(all);
    QCOMPARE(text.size(), 256);
    QCOMPARE(qve::ToBytes(text), all);
  }
  void knownCharacters_data() {
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("code");
    QTest::newRow("euro") << 0x80 << 0x20AC;
    QTest::newRow("undefined 81") << 0x81 << 0x81;
    QTest::newRow("OE") << 0x8C << 0x0152;
    QTest::newRow("undefined 8D") << 0x8D << 0x8D;
    QTest::newRow("undefined 8F") << 0x8F << 0x8F;
    QTest::newRow("undefined 90") << 0x90 << 0x90;
    QTest::newRow("undefined 9D") << 0x9D << 0x9D;
    QTest::newRow("Y diaeresis") << 0x9F << 0x0178;
    QTest::newRow("nbsp") << 0xA0 << 0xA0;
    QTest::newRow("y diaeresis") << 0xFF << 0xFF;
  }
  void knownCharacters() {
    QFETCH(int, byte);
    QFETCH(int, code);
    QCOMPARE(int(qve::Cp1252ToUnicode(static_cast<unsigned char>(byte))), code);
    QCOMPARE(int(qve::UnicodeToCp1252(static_cast<char16_t>(code))), byte);
  }
  void charactersOutsideBecomeQuestionMarks() {
    QCOMPARE(qve::ToBytes(QString::fromUtf8("a\u0100b\u4E2D")), std::string("a?b?"));
    // One character outside the basic plane is one "?", not two.
    QCOMPARE(qve::ToBytes(QString::fromUtf8("x\U0001F600y")), std::string("x?y"));
  }
};

QVE_TEST_MAIN(Cp1252Test)
#include "cp1252_test.moc"
