// The Palm file reader on bytes written from the file layout: numbers, texts, tags,
// typed fields, repeat rules, and records; every short or damaged input stops with the
// reader's error instead of reading on.
#include <QtTest>

#include "importers/PalmReader.h"
#include "support/palm_bytes.h"
#include "support/test_main.h"

using namespace ImportPalm;

namespace {

std::string Hex(const char* hex) { return QByteArray::fromHex(hex).toStdString(); }

}  // namespace

class PalmReader_test : public QObject {
  Q_OBJECT

 private slots:
  void longs_data() {
    QTest::addColumn<QString>("bytes");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<int>("value");
    QTest::newRow("one") << "01000000" << false << 1;
    QTest::newRow("order") << "78563412" << false << 0x12345678;
    QTest::newRow("largest") << "ffffff7f" << false << 2147483647;
    QTest::newRow("minus one") << "ffffffff" << false << 0;
    QTest::newRow("top byte 255") << "000000ff" << false << 0;
    QTest::newRow("top byte 128") << "00000080" << true << 0;
    QTest::newRow("top byte 254") << "000000fe" << true << 0;
    QTest::newRow("three bytes") << "010000" << true << 0;
  }
  void longs() {
    QFETCH(QString, bytes);
    QFETCH(bool, fails);
    QFETCH(int, value);
    PalmFile f(Hex(bytes.toLatin1().constData()));
    if (fails) {
      QVERIFY_THROWS_EXCEPTION(PalmReadError, ReadLong(f));
    } else {
      QCOMPARE(ReadLong(f), value);
      QCOMPARE(f.Remaining(), size_t{0});
    }
  }

  void shortsAndSixteenBits() {
    PalmFile f(Hex("ffff3412"));
    QCOMPARE(ReadShort(f), 65535);
    QCOMPARE(ReadShort(f), 0x1234);
    QVERIFY_THROWS_EXCEPTION(PalmReadError, ReadShort(f));
    PalmFile one(Hex("01"));
    QVERIFY_THROWS_EXCEPTION(PalmReadError, ReadShort(one));
    QCOMPARE(ToInt16(32767), int16_t{32767});
    QVERIFY_THROWS_EXCEPTION(PalmReadError, ToInt16(32768));
  }

  void texts_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("consumed");
    QTest::newRow("empty") << QByteArray::fromHex("0041") << false << QByteArray() << 1;
    QTest::newRow("short") << QByteArray::fromHex("03414243ff") << false << QByteArray("ABC") << 4;
    QTest::newRow("byte kept") << QByteArray::fromHex("01e9") << false << QByteArray("\xe9") << 2;
    const QByteArray long300 = QByteArray::fromHex("ff2c01") + QByteArray(300, 'x');
    QTest::newRow("300 characters") << long300 << false << QByteArray(300, 'x') << 303;
    QTest::newRow("length above 32767") << QByteArray::fromHex("ff0080") + QByteArray(10, 'x') << true
                                        << QByteArray() << 0;
    QTest::newRow("cut short") << QByteArray::fromHex("0541") << true << QByteArray() << 0;
    QTest::newRow("long length cut short") << QByteArray::fromHex("ff2c01") + QByteArray(299, 'x') << true
                                           << QByteArray() << 0;
    QTest::newRow("no length") << QByteArray() << true << QByteArray() << 0;
  }
  void texts() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, fails);
    QFETCH(QByteArray, text);
    QFETCH(int, consumed);
    PalmFile f(bytes.toStdString());
    if (fails) {
      QVERIFY_THROWS_EXCEPTION(PalmReadError, ReadCString(f));
      return;
    }
    QCOMPARE(QByteArray::fromStdString(ReadCString(f)), text);
    QCOMPARE(f.Position(), size_t(consumed));
  }

  void charsAndTags() {
    PalmFile f(Hex("00014241000a42414142"));
    QCOMPARE(ReadVersionTag(f), std::string("AB10"));
    const std::string odd = ReadVersionTag(f);  // 00 0A 42 41
    QCOMPARE(odd, std::string("AB100"));
    QCOMPARE(ReadChars(f, 0), std::string());
    QCOMPARE(ReadChars(f, 2), std::string("AB"));
    QVERIFY_THROWS_EXCEPTION(PalmReadError, ReadChars(f, 1));
    PalmFile tags(Hex("0001424400015044000144540001504d"));
    QCOMPARE(ReadVersionTag(tags), std::string("DB10"));
    QCOMPARE(ReadVersionTag(tags), std::string("DP10"));
    QCOMPARE(ReadVersionTag(tags), std::string("TD10"));
    QCOMPARE(ReadVersionTag(tags), std::string("MP10"));
  }

  void typedFields() {
    // Integer 7; Booleans 1, 2 and -1; a text field with its dropped Long.
    PalmFile f(Hex("0100000007000000"
                   "0600000001000000"
                   "0600000002000000"
                   "06000000ffffffff"
                   "05000000aabbcc00024869"));
    QCOMPARE(ReadIntField(f), 7);
    QCOMPARE(ReadBoolField(f), true);
    QCOMPARE(ReadBoolField(f), false);
    QCOMPARE(ReadBoolField(f), false);
    QCOMPARE(ReadStringField(f), std::string("Hi"));
    QCOMPARE(f.Remaining(), size_t{0});
    PalmFile label(Hex("0100000000800000"));  // a phone label of 32768
    QVERIFY_THROWS_EXCEPTION(PalmReadError, ReadPhoneEntry(label));
  }

  void categoryEntry() {
    PalmFile f(Hex("02000000" "11000000" "01000000" "0848e46e646c657273" "0448e46e64"));
    const PalmCategoryEntry e = ReadCategoryEntry(f);
    QCOMPARE(e.Index, 2);
    QCOMPARE(e.Id, 17);
    QCOMPARE(e.DirtyFlag, 1);
    QCOMPARE(e.LongName, std::string("H\xe4ndlers"));
    QCOMPARE(e.ShortName, std::string("H\xe4nd"));
    QCOMPARE(f.Remaining(), size_t{0});
  }

  // The repeat field after its field type: which parts each flag and brand read.
  void repeatEvents_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("lastException");
    QTest::addColumn<int>("brand");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QList<int>>("brandData");  // DayIndex, mask, WeekIndex, DayNumber, MonthIndex
    const QByteArray type = QByteArray::fromHex("08000000");
    const QByteArray rule = QByteArray::fromHex("01000000" "00000000" "00000000");  // Interval, EndDate, FirstDay
    QTest::newRow("no rule, three exceptions")
        << type + QByteArray::fromHex("0300" "0a000000" "0b000000" "0c000000" "0000") << 12 << 0 << ""
        << QList<int>{0, -1, 0, 0, 0};
    QTest::newRow("class entry, brand 2")
        << type + QByteArray::fromHex("0000" "ffff" "0100" "0300") + "Rpt" + QByteArray::fromHex("02000000") + rule +
               QByteArray::fromHex("05000000" "2a")
        << 0 << 2 << "Rpt" << QList<int>{5, 0x2a, 0, 0, 0};
    QTest::newRow("no class entry, brand 6")
        << type + QByteArray::fromHex("0000" "0100" "06000000") + rule +
               QByteArray::fromHex("03000000" "04000000" "05000000")
        << 0 << 6 << "" << QList<int>{3, -1, 4, 0, 5};
    QTest::newRow("brand 5") << type + QByteArray::fromHex("0000" "0100" "05000000") + rule +
                                    QByteArray::fromHex("1c000000" "0b000000")
                             << 0 << 5 << "" << QList<int>{0, -1, 0, 28, 11};
    QTest::newRow("brand 7 reads nothing more")
        << type + QByteArray::fromHex("0000" "0100" "07000000") + rule << 0 << 7 << "" << QList<int>{0, -1, 0, 0, 0};
  }
  void repeatEvents() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, lastException);
    QFETCH(int, brand);
    QFETCH(QString, className);
    QFETCH(QList<int>, brandData);
    PalmFile f(bytes.toStdString());
    const PalmRepeatEvent e = ReadRepeatEvent(f);
    QCOMPARE(f.Remaining(), size_t{0});
    QCOMPARE(e.LastException, lastException);
    QCOMPARE(e.Brand, brand);
    QCOMPARE(QString::fromStdString(e.Class.Name), className);
    QCOMPARE(e.BrandData.DayIndex, brandData[0]);
    QCOMPARE(e.BrandData.DaysMask.empty() ? -1 : static_cast<uint8_t>(e.BrandData.DaysMask[0]), brandData[1]);
    QCOMPARE(e.BrandData.WeekIndex, brandData[2]);
    QCOMPARE(e.BrandData.DayNumber, brandData[3]);
    QCOMPARE(e.BrandData.MonthIndex, brandData[4]);
    if (brand != 0) QCOMPARE(e.Interval, 1);
  }

  // Counts and lengths are held against the bytes left: a claim the file cannot hold
  // stops at once.
  void countsBeyondTheFile() {
    PalmFile exceptions(Hex("08000000" "ffff" "00000000"));
    QVERIFY_THROWS_EXCEPTION(PalmReadError, ReadRepeatEvent(exceptions));
    PalmFile className(Hex("ffff" "ff7f" "4142"));
    QVERIFY_THROWS_EXCEPTION(PalmReadError, ReadClassEntry(className));
  }

  void addressRecord() {
    PalmContact c;
    c.id = 4711;
    c.status = 129;
    c.last = "Doe";
    c.first = "John";
    c.title = "Dr.";
    c.company = "Acme";
    c.phones[1] = {7, "555-1"};
    c.phones[4] = {4, "j@x.org"};
    c.address = "Main St 1";
    c.city = "Springfield";
    c.state = "IL";
    c.zip = "62701";
    c.country = "USA";
    c.note = std::string(300, 'n');
    c.priv = true;
    c.category = 2;
    c.custom[0] = "c1";
    c.custom[3] = "c4";
    c.displayPhone = 2;
    PalmBytes b;
    AppendContact(b, c);
    PalmFile f(b.str());
    const PalmAddressRecord r = ReadAddressRecord(f);
    QCOMPARE(f.Remaining(), size_t{0});
    QCOMPARE(r.RecordID, 4711);
    QCOMPARE(r.Status, 129);
    QCOMPARE(r.LastName, std::string("Doe"));
    QCOMPARE(r.FirstName, std::string("John"));
    QCOMPARE(r.Title, std::string("Dr."));
    QCOMPARE(r.Company, std::string("Acme"));
    QCOMPARE(r.Phones[0].Phone, std::string());
    QCOMPARE(r.Phones[1].Label, int16_t{7});
    QCOMPARE(r.Phones[1].Phone, std::string("555-1"));
    QCOMPARE(r.Phones[4].Phone, std::string("j@x.org"));
    QCOMPARE(r.Address, std::string("Main St 1"));
    QCOMPARE(r.Country, std::string("USA"));
    QCOMPARE(r.Note.size(), size_t{300});
    QCOMPARE(r.Private, true);
    QCOMPARE(r.Category, 2);
    QCOMPARE(r.Custom1, std::string("c1"));
    QCOMPARE(r.Custom4, std::string("c4"));
    QCOMPARE(r.DisplayPhone, 2);

    // Every cut of the record stops with the reader's error.
    for (size_t cut = 0; cut < b.size(); cut += 7) {
      PalmFile shortFile(b.str().substr(0, cut));
      QVERIFY_THROWS_EXCEPTION(PalmReadError, ReadAddressRecord(shortFile));
    }
  }

  void datebookRecord() {
    PalmBytes b;
    b.intField(9).intField(0).intField(0).intField(1000).intField(4600).textField("Meet").intField(60);
    b.textField("").boolField(false).boolField(true).intField(1).boolField(true).intField(5).intField(0);
    b.u32(8).u16(0).u16(0);  // a repeat field without rule
    PalmFile f(b.str());
    const PalmDatebookRecord r = ReadDatebookRecord(f);
    QCOMPARE(f.Remaining(), size_t{0});
    QCOMPARE(r.RecordID, 9);
    QCOMPARE(r.StartTime, 1000);
    QCOMPARE(r.EndTime, 4600);
    QCOMPARE(r.Description, std::string("Meet"));
    QCOMPARE(r.Duration, 60);
    QCOMPARE(r.Private, true);
    QCOMPARE(r.AlarmSet, true);
    QCOMPARE(r.AlarmAdvUnits, 5);
    QCOMPARE(r.Repeat.RepeatFlag, 0);
  }
};

QVE_TEST_MAIN(PalmReader_test)
#include "PalmReader_test.moc"
