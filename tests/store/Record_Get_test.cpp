// Reading plain records: every field type as text, the array rules, records that are cut
// short or damaged, single fields, and typed values.
#include <QtTest>

#include "platform/variant.h"
#include "store/CRY.h"
#include "store/Record_Get.h"
#include "support/byte_text.h"
#include "support/test_main.h"
#include "support/variant_print.h"

using qve::Variant;

namespace {

// A record of one field of each kind, written out byte by byte.
std::string EveryKindRecord() {
  return Bytes({0, 4, 0x2A, 0, 0, 0}) +                          // 0 Long 42
         Bytes({1, 1, 1}) +                                      // 1 true
         Bytes({2, 10, 3}) + "abc" +                             // 2 text
         Bytes({3, 5, 0x68, 0xC5, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}) +  // 3 currency -1.5
         Bytes({4, 7, 0, 0, 0, 0, 0, 0, 0x04, 0xC0}) +           // 4 double -2.5
         Bytes({5, 25, 0xA0, 0x05, 0, 0}) +                      // 5 date 1997-03-21
         Bytes({6, 22, 0xAB, 0xAA, 0xAA, 0x3E}) +                // 6 time 08:00
         Bytes({7, 2, 0xFF}) +                                   // 7 byte 255
         Bytes({8, 3, 0xFE, 0xFF}) +                             // 8 integer -2
         Bytes({9, 6, 0, 0, 0x20, 0x40}) +                       // 9 single 2.5
         Bytes({10, 1, 0}) +                                     // 10 false
         Bytes({11, 10, 0}) +                                    // 11 empty text
         Bytes({12, 25, 0x80, 0x07, 0, 0}) +                     // 12 date 1997-03-21 08:00
         Bytes({13, 8, 0, 0, 0, 0, 0xC0, 0x56, 0xE1, 0x40}) +    // 13 double value 35510
         Bytes({14, 12, 255, 2, 0}) + "xy" +                     // 14 long form of a short text
         Bytes({15, 25, 0xFF, 0xFF, 0xFF, 0xFF});                // 15 a minute before the base
}

const char* const kEveryKindTexts[] = {
    "42", "True", "abc", "-1.5", "-2.5", "3/21/1997", "0.333333343267441", "255", "-2", "2.5",
    "False", "", "3/21/1997 8:00:00 AM", "35510", "xy", "3/19/1997 11:59:00 PM"};

// A key pool of 270 fixed bytes, enough for the field cipher to work.
CRY::Bytes FixedKeyPool() {
  CRY::Bytes pool(270);
  for (size_t i = 0; i < pool.size(); ++i) pool[i] = static_cast<uint8_t>(i * 37 + 11);
  return pool;
}

std::vector<Variant> Sized(size_t n, const Variant& fill = Variant("old")) { return std::vector<Variant>(n, fill); }

}  // namespace

class RecordGetTest : public QObject {
  Q_OBJECT
 private slots:
  void decodesEveryKind() {
    std::vector<Variant> fields = Sized(20);
    Record_Get::DecodeRecord(fields, EveryKindRecord(), false);
    for (size_t i = 0; i < std::size(kEveryKindTexts); ++i) {
      QCOMPARE(fields[i], Variant(kEveryKindTexts[i]));
    }
    for (size_t i = std::size(kEveryKindTexts); i < fields.size(); ++i) QCOMPARE(fields[i], Variant(""));
  }
  void textsFollowTheLocale() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    std::vector<Variant> fields = Sized(20);
    Record_Get::DecodeRecord(fields, EveryKindRecord(), false);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(fields[3], Variant("-1,5"));
    QCOMPARE(fields[4], Variant("-2,5"));
    QCOMPARE(fields[5], Variant("21.03.1997"));
  }
  // Amounts read back with every digit they were stored with.
  void currencyTextsAreExact_data() {
    QTest::addColumn<qlonglong>("scaled");
    QTest::addColumn<QString>("text");
    QTest::newRow("1.1") << 11000LL << "1.1";
    QTest::newRow("0.0001") << 1LL << "0.0001";
    QTest::newRow("-1234.5678") << -12345678LL << "-1234.5678";
    QTest::newRow("whole") << 420000LL << "42";
    QTest::newRow("largest") << std::numeric_limits<qlonglong>::max() << "922337203685477.5807";
    QTest::newRow("smallest") << std::numeric_limits<qlonglong>::min() << "-922337203685477.5808";
  }
  void currencyTextsAreExact() {
    QFETCH(qlonglong, scaled);
    QFETCH(QString, text);
    std::string record = Bytes({0, 5});
    for (int i = 0; i < 8; ++i) record.push_back(static_cast<char>((static_cast<uint64_t>(scaled) >> (8 * i)) & 0xFF));
    std::vector<Variant> fields = Sized(1);
    Record_Get::DecodeRecord(fields, record, false);
    QCOMPARE(QString::fromStdString(fields[0].str()), text);
  }

  void longTextComesBackWhole() {
    std::string text(40000, 'q');
    text[39999] = 'z';
    std::vector<Variant> fields = Sized(1);
    Record_Get::DecodeRecord(fields, Bytes({0, 10, 255, 0x40, 0x9C}) + text, false);
    QCOMPARE(fields[0].str().size(), size_t(40000));
    QVERIFY(fields[0].str() == text);
  }
  void longestTextLengthIsUnsigned() {
    const std::string text(65000, 'k');
    std::vector<Variant> fields;
    Record_Get::DecodeRecord(fields, Bytes({3, 12, 255, 0xE8, 0xFD}) + text, false);
    QCOMPARE(fields.size(), size_t(4));
    QCOMPARE(fields[3].str().size(), size_t(65000));
  }

  void recordsWithoutFields_data() {
    QTest::addColumn<QByteArray>("record");
    QTest::newRow("one byte") << QByteArray("\x01", 1);
    QTest::newRow("two spaces") << QByteArray("  \x04\x2A\x00\x00\x00", 7);
    QTest::newRow("spaces of an empty value") << QByteArray("        ");
  }
  void recordsWithoutFields() {
    QFETCH(QByteArray, record);
    std::vector<Variant> fields = Sized(3);
    Record_Get::DecodeRecord(fields, record.toStdString(), false);
    QCOMPARE(fields, Sized(3, Variant("")));
    std::vector<Variant> unsized;
    Record_Get::DecodeRecord(unsized, record.toStdString(), false);
    QVERIFY(unsized.empty());
  }
  void emptyTextLeavesTheArrayAsItWas() {
    std::vector<Variant> fields = Sized(3);
    Record_Get::DecodeRecord(fields, "", false);
    QCOMPARE(fields, Sized(3));
  }
  void unsizedArrayEndsAtTheLastField() {
    std::vector<Variant> fields;
    Record_Get::DecodeRecord(fields, Bytes({0, 2, 7, 2, 2, 8, 5, 10, 1}) + "z", false);
    QCOMPARE(fields.size(), size_t(6));
    QCOMPARE(fields[0], Variant("7"));
    QCOMPARE(fields[2], Variant("8"));
    QCOMPARE(fields[5], Variant("z"));
    for (int unset : {1, 3, 4}) QCOMPARE(fields[unset], Variant());
  }
  void unsizedArrayKeepsFieldsOutOfOrder() {
    std::vector<Variant> fields;
    Record_Get::DecodeRecord(fields, Bytes({5, 2, 1, 2, 2, 9}), false);
    QCOMPARE(fields.size(), size_t(6));
    QCOMPARE(fields[5], Variant("1"));
    QCOMPARE(fields[2], Variant("9"));
  }
  void fieldBeyondASizedArrayIsAnError() {
    std::vector<Variant> fields = Sized(3);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range,
                             Record_Get::DecodeRecord(fields, Bytes({0, 2, 1, 3, 2, 1}), false));
  }
  void unknownCodeReadsNoValue() {
    // Code 9 carries nothing: the next header follows at once.
    std::vector<Variant> fields = Sized(3);
    Record_Get::DecodeRecord(fields, Bytes({0, 9, 1, 2, 7}), false);
    QCOMPARE(fields[0], Variant(""));
    QCOMPARE(fields[1], Variant("7"));
  }

  void recordCutShortKeepsTheFieldsBefore_data() {
    QTest::addColumn<QByteArray>("tail");
    QTest::newRow("text shorter than its length") << QByteArray("\x02\x0a\x0a" "abc", 6);
    QTest::newRow("long text length cut") << QByteArray("\x02\x0a\xff\x10", 4);
    QTest::newRow("text length missing") << QByteArray("\x02\x0a", 2);
    QTest::newRow("Long cut") << QByteArray("\x02\x04\x01\x02", 4);
    QTest::newRow("double cut") << QByteArray("\x02\x07\x01\x02\x03\x04\x05\x06\x07", 9);
    QTest::newRow("header cut") << QByteArray("\x02", 1);
    QTest::newRow("value missing") << QByteArray("\x02\x01", 2);
  }
  void recordCutShortKeepsTheFieldsBefore() {
    QFETCH(QByteArray, tail);
    std::vector<Variant> fields = Sized(4);
    Record_Get::DecodeRecord(fields, Bytes({0, 1, 1, 1, 10, 2}) + "hi" + tail.toStdString(), false);
    QCOMPARE(fields[0], Variant("True"));
    QCOMPARE(fields[1], Variant("hi"));
    QCOMPARE(fields[2], Variant(""));
    QCOMPARE(fields[3], Variant(""));
  }

  // ---- enciphered records ----

  // The deciphered bytes are parsed untrimmed: a record that ends in spaces keeps them.
  void decipheredRecordKeepsItsSpaces() {
    CRY::KeyPoolBytes = FixedKeyPool();
    const std::string record = Bytes({5, 4, 7, 0, 0, 0, 32, 10, 6}) + "tail  ";
    const std::string stored = CRY::CryptField(1, Variant(record));
    std::vector<Variant> fields;
    Record_Get::DecodeRecord(fields, stored, true);
    CRY::WipeBytes(CRY::KeyPoolBytes);
    QCOMPARE(fields.size(), size_t(33));
    QCOMPARE(fields[5], Variant("7"));
    QCOMPARE(fields[32], Variant("tail  "));
  }
  void decipheredRecordOfEveryKind() {
    CRY::KeyPoolBytes = FixedKeyPool();
    std::vector<Variant> fields = Sized(20);
    Record_Get::DecodeRecord(fields, CRY::CryptField(1, Variant(EveryKindRecord())), true);
    CRY::WipeBytes(CRY::KeyPoolBytes);
    for (size_t i = 0; i < std::size(kEveryKindTexts); ++i) QCOMPARE(fields[i], Variant(kEveryKindTexts[i]));
  }
  void refusedValueHoldsNoFields() {
    CRY::KeyPoolBytes = FixedKeyPool();
    const std::string stored = CRY::CryptField(1, Variant(EveryKindRecord()));
    std::vector<Variant> fields = Sized(20);
    Record_Get::DecodeRecord(fields, std::string(16, 'x'), true);  // a decoy's length
    QCOMPARE(fields, Sized(20, Variant("")));
    CRY::WipeBytes(CRY::KeyPoolBytes);
    fields = Sized(20);
    Record_Get::DecodeRecord(fields, stored, true);  // no key pool loaded
    QCOMPARE(fields, Sized(20, Variant("")));
  }

  // ---- single fields ----

  void getField_data() {
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("type");
    const QByteArray every = QByteArray::fromStdString(EveryKindRecord());
    QTest::newRow("Long") << every << 0 << "42" << 4;
    QTest::newRow("true as a digit") << every << 1 << "1" << 1;
    QTest::newRow("false as a digit") << every << 10 << "0" << 1;
    QTest::newRow("text") << every << 2 << "abc" << 10;
    QTest::newRow("currency") << every << 3 << "-1.5" << 5;
    QTest::newRow("date") << every << 5 << "3/21/1997" << 25;
    QTest::newRow("after a time field") << every << 7 << "255" << 2;
    QTest::newRow("integer") << every << 8 << "-2" << 3;
    QTest::newRow("single") << every << 9 << "2.5" << 6;
    QTest::newRow("long form of a short text") << every << 14 << "xy" << 12;
    QTest::newRow("last field") << every << 15 << "3/19/1997 11:59:00 PM" << 25;
    QTest::newRow("absent") << every << 16 << "" << 10;
    QTest::newRow("empty record") << QByteArray() << 0 << "" << 0;
    QTest::newRow("the single byte 0") << QByteArray("\x00", 1) << 0 << "" << 0;
    QTest::newRow("one other byte") << QByteArray("\x01", 1) << 1 << "" << 99;
    QTest::newRow("wanted field cut") << QByteArray("\x00\x01\x01\x01\x04\x2a\x00", 7) << 1 << "" << 99;
    QTest::newRow("skipped field cut") << QByteArray("\x00\x07\x01\x02", 4) << 1 << "" << 99;
    QTest::newRow("skipped text cut") << QByteArray("\x00\x0a\x09" "abc", 6) << 1 << "" << 99;
    QTest::newRow("header cut after a field") << QByteArray("\x00\x02\x05\x03", 4) << 1 << "" << 99;
    QTest::newRow("unknown code of the wanted field") << QByteArray("\x00\x02\x05\x01\x09", 5) << 1 << "" << 9;
    QTest::newRow("absent after an unknown code") << QByteArray("\x00\x09", 2) << 1 << "" << 10;
    QTest::newRow("found after an unknown code") << QByteArray("\x00\x09\x01\x02\x07", 5) << 1 << "7" << 2;
  }
  void getField() {
    QFETCH(QByteArray, record);
    QFETCH(int, field);
    QFETCH(QString, value);
    QFETCH(int, type);
    const Record_Get::FieldText f = Record_Get::GetField(record.toStdString(), static_cast<uint8_t>(field));
    QCOMPARE(QString::fromStdString(f.value), value);
    QCOMPARE(int(f.type), type);
  }
  void getFieldFindsALongText() {
    const std::string text(300, 'w');
    const std::string record = Bytes({0, 10, 255, 0x2C, 0x01}) + text + Bytes({1, 4, 1, 0, 0, 0});
    QVERIFY(Record_Get::GetField(record, 0).value == text);
    QCOMPARE(Record_Get::GetField(record, 0).length, 300);
    QCOMPARE(Record_Get::GetField(record, 1).value, std::string("1"));
  }

  // ---- typed values ----

  void decodeValue_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("code");
    QTest::addColumn<Variant>("value");
    QTest::newRow("empty is null") << QByteArray() << 4 << Variant::Null();
    QTest::newRow("empty text is null") << QByteArray() << 10 << Variant::Null();
    QTest::newRow("text") << QByteArray("abc") << 10 << Variant("abc");
    QTest::newRow("long text") << QByteArray("abc") << 12 << Variant("abc");
    QTest::newRow("false") << QByteArray("\x00", 1) << 1 << Variant(int16_t(0));
    QTest::newRow("true") << QByteArray("\x01", 1) << 1 << Variant(int16_t(1));
    QTest::newRow("other Boolean byte is null") << QByteArray("\x02", 1) << 1 << Variant::Null();
    QTest::newRow("byte") << QByteArray("\xc8", 1) << 2 << Variant(int16_t(200));
    QTest::newRow("integer") << QByteArray("\xfe\xff", 2) << 3 << Variant(int32_t(-2));
    QTest::newRow("long") << QByteArray("\xa0\x05\x00\x00", 4) << 4 << Variant(int32_t(1440));
    QTest::newRow("five bytes are no Long") << QByteArray("\x01\x00\x00\x00\x00", 5) << 4 << Variant(int32_t(0));
    QTest::newRow("currency") << QByteArray("\x68\xc5\xff\xff\xff\xff\xff\xff", 8) << 5 << Variant::Currency(-15000);
    QTest::newRow("currency of 7 bytes is 0") << QByteArray("\x68\xc5\xff\xff\xff\xff\xff", 7) << 5
                                              << Variant::Currency(0);
    QTest::newRow("single") << QByteArray("\x00\x00\x20\x40", 4) << 6 << Variant(2.5);
    QTest::newRow("double") << QByteArray("\x00\x00\x00\x00\x00\x00\x04\xc0", 8) << 7 << Variant(-2.5);
    QTest::newRow("double value") << QByteArray("\x00\x00\x00\x00\x00\x00\x04\xc0", 8) << 8 << Variant(-2.5);
    QTest::newRow("time") << QByteArray("\xab\xaa\xaa\x3e", 4) << 22 << Variant(double(1.0f / 3.0f));
    QTest::newRow("date") << QByteArray("\xa0\x05\x00\x00", 4) << 25 << Variant::Date(35510);
    QTest::newRow("date before the base") << QByteArray("\x60\xfa\xff\xff", 4) << 25 << Variant::Date(35508);
    QTest::newRow("unknown code") << QByteArray("\x01", 1) << 9 << Variant();
  }
  void decodeValue() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, code);
    QFETCH(Variant, value);
    QCOMPARE(Record_Get::DecodeValue(bytes.toStdString(), static_cast<uint8_t>(code)), value);
  }
  void decodeTypedValue() {
    QCOMPARE(Record_Get::DecodeTypedValue(""), Variant::Null());
    QCOMPARE(Record_Get::DecodeTypedValue(Bytes({4, 0x2A, 0, 0, 0})), Variant(int32_t(42)));
    QCOMPARE(Record_Get::DecodeTypedValue(Bytes({25, 0xA0, 0x05, 0, 0})), Variant::Date(35510));
    QCOMPARE(Record_Get::DecodeTypedValue(Bytes({10})), Variant::Null());
    QCOMPARE(Record_Get::DecodeTypedValue(Bytes({5, 0x10, 0x27, 0, 0, 0, 0, 0, 0})), Variant::Currency(10000));
  }
};

QVE_TEST_MAIN(RecordGetTest)
#include "Record_Get_test.moc"
