// The diary row: the known bytes of one day's record and row, the week's first day under
// Sunday-first and Monday-first locales, loading a week into its panels (days with and
// without text, rows outside the week or unreadable skipped), and storing a day again.
#include <QtTest>
#include <string>

#include "notes/DiaryRecord.h"
#include "platform/variant.h"
#include "shell/Sections.h"
#include "store/CALENDAR.h"
#include "store/CRY.h"
#include "store/db.h"
#include "support/byte_text.h"
#include "support/store_file.h"
#include "support/stored_rows.h"
#include "support/test_main.h"

using DiaryRecord::DiaryPanel;
using DiaryRecord::DiaryWeek;

namespace {

double D(int y, int m, int d) { return qve::DateToSerial(QDate(y, m, d)); }

// 2001-02-03 00:00 is MinuteStamp 2039040 = 0x001F1D00.
const std::string kDayBytes = Bytes({25, 0x00, 0x1d, 0x1f, 0x00});

StoredRow RowOf(int32_t pk) {
  for (const StoredRow& r : RowsOfSection(13))
    if (r.fPK == pk) return r;
  return {};
}

int32_t Save(const std::string& text, double day, std::string tag = "-1") {
  DiaryPanel p{text, tag};
  DiaryRecord::SaveDiaryEntry(p, day);
  return std::stoi(p.Tag);
}

void UseLocale(QLocale::Language language, QLocale::Territory territory) { QLocale::setDefault(QLocale(language, territory)); }

}  // namespace

class DiaryRecord_test : public QObject {
  Q_OBJECT

  StoreFile* file_ = nullptr;

 private slots:
  void init() {
    file_ = new StoreFile;
    QVERIFY(file_->created());
    file_->openAsMain();
    LoadRandomKeyPool();
    Sections::CalReload = false;
  }
  void cleanup() {
    delete file_;
    file_ = nullptr;
    CRY::WipeBytes(CRY::KeyPoolBytes);
    UseLocale(QLocale::English, QLocale::UnitedStates);
  }

  void recordBytes_data() {
    QTest::addColumn<std::string>("text");
    QTest::addColumn<std::string>("expected");
    QTest::newRow("text") << Cp("Café €5") << Bytes({0, 12, 7}) + Cp("Café €5") + Bytes({1}) + kDayBytes;
    QTest::newRow("long text") << std::string(300, 'x')
                               << Bytes({0, 12, 255, 0x2c, 0x01}) + std::string(300, 'x') + Bytes({1}) + kDayBytes;
    // An emptied day keeps its row with the day alone in the record.
    QTest::newRow("no text") << std::string() << Bytes({1}) + kDayBytes;
  }
  void recordBytes() {
    QFETCH(std::string, text);
    QFETCH(std::string, expected);
    // A time of day is dropped: the record holds the day.
    QCOMPARE(Hex(DiaryRecord::BuildRecord(text, D(2001, 2, 3) + 0.75)), Hex(expected));

    const int32_t pk = Save(text, D(2001, 2, 3));
    const StoredRow row = RowOf(pk);
    QCOMPARE(row.fSec, 13);
    QCOMPARE(row.fSub, 0);
    QCOMPARE(LongOf(row.AE), 1);
    QCOMPARE(Hex(Deciphered(row.fEtx)), Hex(expected));
    QCOMPARE(Hex(CRY::CryptField(2, row.fT1)), Hex(kDayBytes));
    const INDICES::SlotCode slot = CALENDAR::DateToSlotCode(D(2001, 2, 3), 1);
    QVERIFY(row.fR2 >= slot.lower && row.fR2 <= slot.upper);
    for (const qve::Variant& t : {row.fT2, row.fT3}) {
      const size_t n = TextOf(t).size();
      QVERIFY2(n == 8 || n == 16 || n == 24, std::to_string(n).c_str());
    }
    QVERIFY(Sections::CalReload);
  }

  void weekStart_data() {
    QTest::addColumn<bool>("mondayFirst");
    QTest::addColumn<double>("date");
    QTest::addColumn<double>("start");
    QTest::addColumn<int>("weekday");
    // 2001-02-04 is a Sunday.
    QTest::newRow("Sunday, Sunday-first") << false << D(2001, 2, 4) << D(2001, 2, 4) << 1;
    QTest::newRow("Saturday, Sunday-first") << false << D(2001, 2, 3) + 0.5 << D(2001, 1, 28) << 7;
    QTest::newRow("Sunday, Monday-first") << true << D(2001, 2, 4) << D(2001, 1, 29) << 7;
    QTest::newRow("Monday, Monday-first") << true << D(2001, 1, 29) << D(2001, 1, 29) << 1;
    QTest::newRow("across the year") << true << D(2002, 1, 1) << D(2001, 12, 31) << 2;
  }
  void weekStart() {
    QFETCH(bool, mondayFirst);
    QFETCH(double, date);
    QFETCH(double, start);
    QFETCH(int, weekday);
    if (mondayFirst) UseLocale(QLocale::German, QLocale::Germany);
    QCOMPARE(DiaryRecord::WeekStart(date), start);
    QCOMPARE(DiaryRecord::WeekdayFromWeekStart(date), weekday);
  }

  void emptyWeek() {
    Save("other week", D(2001, 2, 11));
    DiaryWeek week;
    week[3] = DiaryPanel{"left over", "77"};
    QCOMPARE(DiaryRecord::LoadDiaryWeek(week, D(2001, 2, 7)), D(2001, 2, 4));
    for (const DiaryPanel& p : week) {
      QCOMPARE(p.Text, std::string());
      QCOMPARE(p.Tag, std::string("-1"));
    }
  }

  // The same rows land in other panels under the two first days of the week.
  void loadWeek_data() {
    QTest::addColumn<bool>("mondayFirst");
    QTest::addColumn<int>("sundayPanel");
    QTest::addColumn<int>("saturdayPanel");
    QTest::addColumn<int>("mondayPanel");
    QTest::newRow("Sunday-first") << false << 0 << 6 << 1;
    QTest::newRow("Monday-first") << true << 6 << 5 << 0;
  }
  void loadWeek() {
    QFETCH(bool, mondayFirst);
    QFETCH(int, sundayPanel);
    QFETCH(int, saturdayPanel);
    QFETCH(int, mondayPanel);
    if (mondayFirst) UseLocale(QLocale::German, QLocale::Germany);
    // Sunday 2001-02-04, Monday 2001-02-05 (emptied), Saturday 2001-02-10 or 2001-02-03.
    const double sunday = D(2001, 2, 4);
    const double saturday = mondayFirst ? D(2001, 2, 3) : D(2001, 2, 10);
    const double monday = mondayFirst ? D(2001, 1, 29) : D(2001, 2, 5);
    const int32_t pkSunday = Save(Cp("Zoë"), sunday);
    const int32_t pkSaturday = Save("Sat", saturday);
    const int32_t pkMonday = Save("", monday);
    DiaryWeek week;
    QCOMPARE(DiaryRecord::LoadDiaryWeek(week, sunday), DiaryRecord::WeekStart(sunday));
    for (int i = 0; i < 7; ++i) {
      const DiaryPanel& p = week[i];
      if (i == sundayPanel) {
        QCOMPARE(p.Text, Cp("Zoë"));
        QCOMPARE(p.Tag, std::to_string(pkSunday));
      } else if (i == saturdayPanel) {
        QCOMPARE(p.Text, std::string("Sat"));
        QCOMPARE(p.Tag, std::to_string(pkSaturday));
      } else if (i == mondayPanel) {
        QCOMPARE(p.Text, std::string());
        QCOMPARE(p.Tag, std::to_string(pkMonday));
      } else {
        QCOMPARE(p.Tag, std::string("-1"));
      }
    }
  }

  // The query's upper bound is the top of the last day's slot, so a row anywhere in it is
  // found; rows in the range whose record names another day, or that do not decipher,
  // have no panel and are skipped.
  void slotBoundsAndStrayRows() {
    const double ws = D(2001, 2, 4);
    const int32_t last = Save("last", ws + 6);
    file_->editRows("fPK=" + std::to_string(last),
                    [&](qve::dao::Recordset& rs) { rs.Fields("fR2") = qve::Variant(CALENDAR::DateToSlotCode(ws + 6, 1).upper); });
    const int32_t first = Save("first", ws);
    file_->editRows("fPK=" + std::to_string(first),
                    [&](qve::dao::Recordset& rs) { rs.Fields("fR2") = qve::Variant(CALENDAR::DateToSlotCode(ws, 1).lower); });
    const int32_t stray = PlantRow(13, 0, CRY::CryptField(1, qve::Variant(DiaryRecord::BuildRecord("stray", ws + 40))), 1);
    const int32_t broken = PlantRow(13, 0, "not a cipher text", 1);
    const int32_t noDay = PlantRow(13, 0, CRY::CryptField(1, qve::Variant(Bytes({0, 12, 1, 'x'}))), 1);
    for (int32_t pk : {stray, broken, noDay})
      file_->editRows("fPK=" + std::to_string(pk),
                      [&](qve::dao::Recordset& rs) { rs.Fields("fR2") = qve::Variant(CALENDAR::DateToSlotCode(ws + 3, 1).value); });
    DiaryWeek week;
    DiaryRecord::LoadDiaryWeek(week, ws + 2);
    QCOMPARE(week[6].Text, std::string("last"));
    QCOMPARE(week[0].Text, std::string("first"));
    for (int i = 1; i < 6; ++i) {
      QCOMPARE(week[i].Tag, std::string("-1"));
      QCOMPARE(week[i].Text, std::string());
    }
  }

  // Writing a new day and changing it again leaves one row: added with AE 1, then stored
  // again with bit value 2. An emptied day keeps its row.
  void storeAgain() {
    const double day = D(2001, 2, 6);
    DiaryPanel p{"one", "-1"};
    DiaryRecord::SaveDiaryEntry(p, day);
    const int32_t pk = std::stoi(p.Tag);
    QCOMPARE(LongOf(RowOf(pk).AE), 1);
    p.Text = "";
    Sections::CalReload = false;
    DiaryRecord::SaveDiaryEntry(p, day);
    QCOMPARE(p.Tag, std::to_string(pk));
    QCOMPARE(RowsOfSection(13).size(), size_t(1));
    QCOMPARE(LongOf(RowOf(pk).AE), 3);
    QCOMPARE(Hex(Deciphered(RowOf(pk).fEtx)), Hex(DiaryRecord::BuildRecord("", day)));
    QVERIFY(Sections::CalReload);
    DiaryWeek week;
    DiaryRecord::LoadDiaryWeek(week, day);
    QCOMPARE(week[2].Tag, std::to_string(pk));
    QCOMPARE(week[2].Text, std::string());
  }

  // A tag naming a row that is gone gives a new row for the day.
  void tagOfMissingRow() {
    const int32_t gone = Save("x", D(2001, 2, 6));
    file_->deleteRows("fPK=" + std::to_string(gone));
    const int32_t pk = Save("y", D(2001, 2, 6), std::to_string(gone));
    QVERIFY(pk != gone);
    QCOMPARE(RowsOfSection(13).size(), size_t(1));
    QCOMPARE(LongOf(RowOf(pk).AE), 1);
  }
};

QVE_TEST_MAIN(DiaryRecord_test)
#include "DiaryRecord_test.moc"
