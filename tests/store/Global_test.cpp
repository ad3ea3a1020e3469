// Letter codes, accent folding and name buckets of sort names; random filler texts; the
// system's time-zone offsets.
#include <QtTest>
#include <set>

#include "store/Global.h"
#include "support/byte_text.h"
#include "support/test_main.h"

class GlobalTest : public QObject {
  Q_OBJECT
 private slots:
  void letterIndex_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("A") << "A" << 1;
    QTest::newRow("a") << "a" << 1;
    QTest::newRow("Zebra") << "Zebra" << 26;
    QTest::newRow("z") << "z" << 26;
    QTest::newRow("digit") << "7a" << 0;
    QTest::newRow("space") << " A" << 0;
    QTest::newRow("at sign") << "@" << 0;
    QTest::newRow("Ä") << QStringLiteral("Ä") << 1;
    QTest::newRow("æ") << QStringLiteral("æ") << 1;
    QTest::newRow("ç") << QStringLiteral("ç") << 3;
    QTest::newRow("É") << QStringLiteral("Émile") << 5;
    QTest::newRow("ë") << QStringLiteral("ë") << 5;
    QTest::newRow("î") << QStringLiteral("î") << 9;
    QTest::newRow("ð") << QStringLiteral("ð") << 4;
    QTest::newRow("ñ") << QStringLiteral("ñ") << 14;
    QTest::newRow("ø") << QStringLiteral("ø") << 15;
    QTest::newRow("Ö") << QStringLiteral("Ö") << 15;
    QTest::newRow("ü") << QStringLiteral("ü") << 21;
    QTest::newRow("ý") << QStringLiteral("ý") << 25;
    QTest::newRow("þ") << QStringLiteral("þ") << 20;
    QTest::newRow("ß stays ß, code 223") << QStringLiteral("ß") << 19;
    QTest::newRow("×") << QStringLiteral("×") << 0;
    QTest::newRow("ÿ becomes Ÿ, code 159") << QStringLiteral("ÿ") << 0;
    QTest::newRow("€") << QStringLiteral("€") << 0;
    QTest::newRow("š") << QStringLiteral("š") << 0;
    QTest::newRow("µ") << QStringLiteral("µ") << 0;
    QTest::newRow("½") << QStringLiteral("½") << 0;
  }
  void letterIndex() {
    QFETCH(QString, text);
    QFETCH(int, code);
    QCOMPARE(Global::LetterIndex(qve::ToBytes(text)), code);
  }

  void foldAccents_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folded");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("Müller") << QStringLiteral("Müller") << "MULLER";
    QTest::newRow("Straße: ß folds to one S") << QStringLiteral("Straße") << "STRASE";
    QTest::newRow("éa€: 128 is not folded") << QStringLiteral("éa€") << QStringLiteral("EA€");
    QTest::newRow("½ becomes @") << QStringLiteral("½") << "@";
    QTest::newRow("ÿ becomes @") << QStringLiteral("ÿ") << "@";
    QTest::newRow("Ångström") << QStringLiteral("Ångström") << "ANGSTROM";
    QTest::newRow("plain") << "van der Berg, 2nd" << "VAN DER BERG, 2ND";
  }
  void foldAccents() {
    QFETCH(QString, text);
    QFETCH(QString, folded);
    QCOMPARE(qve::FromBytes(Global::FoldAccents(qve::ToBytes(text))), folded);
  }
  void foldAccentsFoldsEveryHighByte() {
    // The five bytes the code page leaves undefined are no letters either.
    QCOMPARE(Hex(Global::FoldAccents(Bytes({0x81, 0x8D, 0x8F, 0x90, 0x9D, 0xC0, 0xFF}))),
             Hex("@@@@@A@"));
  }

  void nameBucket_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("bucket");
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("digit then a: (0 + 1) \\ 23") << "1abc" << 0;
    QTest::newRow("Ab") << "Abbot" << 1;
    QTest::newRow("one letter A: 31 \\ 23") << "A" << 1;
    QTest::newRow("Zz") << "Zzyzx" << 36;
    QTest::newRow("ZZ") << "ZZ Top" << 36;
    QTest::newRow("digit then Z: 26 \\ 23") << "9Z" << 1;
    QTest::newRow("Emile") << "Emile" << 7;
    QTest::newRow("Émile like Emile") << QStringLiteral("Émile") << 7;
    QTest::newRow("Müller") << QStringLiteral("Müller") << 18;
    QTest::newRow("Straße") << QStringLiteral("Straße") << 26;
    QTest::newRow("leading space is used as it is") << " Anna" << 0;
  }
  void nameBucket() {
    QFETCH(QString, name);
    QFETCH(int, bucket);
    QCOMPARE(Global::GetNameBucket(qve::ToBytes(name)), bucket);
  }
  void bucketsNeverFallAsNamesRise() {
    int previous = 0;
    for (char a = 'A'; a <= 'Z'; ++a) {
      for (char b = 'A'; b <= 'Z'; ++b) {
        const int bucket = Global::GetNameBucket(std::string{a, b});
        QVERIFY(bucket >= previous && bucket <= 36);
        previous = bucket;
      }
    }
    QCOMPARE(previous, 36);
  }

  void randomBlocks() {
    QCOMPARE(Global::RandomBlocks(0).size(), size_t(0));
    for (int b = 1; b <= 3; ++b) {
      const std::string one = Global::RandomBlocks(b);
      QCOMPARE(one.size(), size_t(8 * b));
      QVERIFY(one != Global::RandomBlocks(b));
    }
  }
  void randomTextHasNineToSixteenBytes() {
    std::set<size_t> lengths;
    for (int i = 0; i < 500; ++i) {
      const size_t n = Global::RandomText().size();
      QVERIFY(n >= 9 && n <= 16);
      lengths.insert(n);
    }
    QCOMPARE(lengths.size(), size_t(8));
  }

  // The zones are POSIX rules, so no time-zone database is needed.
  void timeZoneOffsets_data() {
    QTest::addColumn<QByteArray>("tz");
    QTest::addColumn<int>("zone");
    QTest::addColumn<int>("daylight");
    QTest::newRow("universal") << QByteArray("UTC0") << 0 << 0;
    QTest::newRow("central Europe") << QByteArray("CET-1CEST,M3.5.0,M10.5.0/3") << 60 << 60;
    QTest::newRow("eastern US") << QByteArray("EST5EDT,M3.2.0,M11.1.0") << -300 << 60;
    QTest::newRow("Sydney") << QByteArray("AEST-10AEDT,M10.1.0,M4.1.0/3") << 600 << 60;
    QTest::newRow("India, no daylight time") << QByteArray("IST-5:30") << 330 << 0;
  }
  void timeZoneOffsets() {
    QFETCH(QByteArray, tz);
    QFETCH(int, zone);
    QFETCH(int, daylight);
    const QByteArray saved = qgetenv("TZ");
    qputenv("TZ", tz);
    Global::GetTimeZoneOffsets();
    saved.isNull() ? qunsetenv("TZ") : qputenv("TZ", saved);
    QCOMPARE(Global::ZoneOffsetMinutes, zone);
    QCOMPARE(Global::DaylightOffsetMinutes, daylight);
  }
};

QVE_TEST_MAIN(GlobalTest)
#include "Global_test.moc"
