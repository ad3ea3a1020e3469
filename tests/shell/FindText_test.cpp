// The search's text test: code by code, or by the locale's lower case of Windows-1252
// characters, over records that hold binary bytes as well.
#include <QtTest>
#include <string>

#include "platform/cp1252.h"
#include "shell/FindText.h"
#include "support/test_main.h"

namespace {

std::string B(const QString& text) { return qve::ToBytes(text); }

}  // namespace

class FindText_test : public QObject {
  Q_OBJECT

 private slots:
  void matches_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("record");  // raw bytes
    QTest::addColumn<bool>("ignoringCase");
    QTest::addColumn<bool>("byCase");
    const auto bytes = [](const QString& s) { return QByteArray::fromStdString(B(s)); };
    QTest::newRow("ASCII") << "memo" << bytes("a Memo") << true << false;
    QTest::newRow("É é") << QString::fromUtf8("É") << bytes(QString::fromUtf8("café")) << true << false;
    QTest::newRow("Š š (0x8A 0x9A)") << QString::fromUtf8("š") << QByteArray("\x8A", 1) << true << false;
    QTest::newRow("Œ œ (0x8C 0x9C)") << QString::fromUtf8("Œ") << QByteArray("\x9C", 1) << true << false;
    QTest::newRow("Ž ž (0x8E 0x9E)") << QString::fromUtf8("ž") << QByteArray("\x8E", 1) << true << false;
    QTest::newRow("Ÿ ÿ (0x9F 0xFF)") << QString::fromUtf8("Ÿ") << QByteArray("\xFF", 1) << true << false;
    QTest::newRow("ß only itself") << "SS" << bytes(QString::fromUtf8("Straße")) << false << false;
    QTest::newRow("€ (0x80)") << QString::fromUtf8("5€") << QByteArray("\x0A\x02" "5\x80", 4) << true << true;
    QTest::newRow("accents differ") << "e" << bytes(QString::fromUtf8("é")) << false << false;
    // A text spanning a field's end and the next field's number and type bytes.
    QTest::newRow("across fields") << QString("b\x05\x0C") << QByteArray("\x04\x0C\x02" "ab\x05\x0C\x01z", 9) << true
                                   << true;
    QTest::newRow("a NUL byte in the record") << "xy" << QByteArray("\x00" "xy", 3) << true << true;
    QTest::newRow("empty text") << "" << QByteArray("abc") << true << true;
    QTest::newRow("longer than the record") << "abcd" << QByteArray("abc") << false << false;
  }
  void matches() {
    QFETCH(QString, text);
    QFETCH(QByteArray, record);
    QFETCH(bool, ignoringCase);
    QFETCH(bool, byCase);
    const std::string r = record.toStdString();
    QCOMPARE(FindText(B(text), false).In(r), ignoringCase);
    QCOMPARE(FindText(B(text), true).In(r), byCase);
  }

  void foldFollowsTheLocale() {
    // In Turkish the capital I is the dotless ı, which Windows-1252 lacks: it stays I.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    const auto turkish = FindText::LocaleFoldTable();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const auto english = FindText::LocaleFoldTable();
    QCOMPARE(int(english['I']), int('i'));
    QCOMPARE(int(turkish['I']), int('I'));
    QCOMPARE(int(english[0xC9]), 0xE9);  // É
    QCOMPARE(int(english[0x00]), 0x00);
  }
};

QVE_TEST_MAIN(FindText_test)
#include "FindText_test.moc"
