// The recurrence panel without widgets: the rule bytes it builds, its counts and end
// dates, the messages of its fields, and a round trip over every kind: the rule parses
// back to the same panel and expands to exactly the occurrences the panel promised.
#include <QtTest>

#include "calendar/CALENDAR_Redo.h"
#include "calendar/RecurrencePanel.h"
#include "platform/variant.h"
#include "store/GlobalShared.h"
#include "store/LanguageUS.h"
#include "support/msgbox_script.h"
#include "support/test_main.h"

namespace {

using CALENDAR::RecurrencePanel;

double D(int y, int m, int d) { return qve::DateToSerial(QDate(y, m, d)); }
QDate Q(double serial) { return qve::SerialToDate(serial); }
std::string Text(int n) { return LanguageUS::GetText(n); }

// A panel on an editor whose date picker is a plain value.
struct Harness {
  double date = 0;
  RecurrencePanel p;
  explicit Harness(double editorDate) : date(editorDate) {
    p.EditorDate = [this]() { return date; };
    p.SetEditorDate = [this](double d) { date = d; };
  }
};

std::vector<int> Bytes(const std::string& s) {
  std::vector<int> v;
  for (const char c : s) v.push_back(static_cast<unsigned char>(c));
  return v;
}

// The days on which the rule falls from `from` to `to`, through the calendar's expansion.
std::vector<QDate> Occurrences(const std::string& rule, double from, double to) {
  const int32_t base = static_cast<int32_t>(D(1997, 3, 20));
  std::vector<int32_t> starts;
  CALENDAR::ExpandRedo((static_cast<int32_t>(from) - base) * 1440, (static_cast<int32_t>(to) - base) * 1440, 600, rule,
                       starts);
  std::vector<QDate> days;
  for (const int32_t s : starts) days.push_back(Q(base + (s - 600) / 1440));
  return days;
}

}  // namespace

class RecurrencePanelTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    // The Part's examples count the week from Monday.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    Global::SkipEvents = false;
  }
  void cleanup() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

  void weeklyOnAWednesdayBuildsTheKnownBytes() {
    Harness h(D(2005, 2, 9));
    h.p.Redo_Click(RecurrencePanel::modeWeekly);
    QCOMPARE(h.p.PanelKind, int16_t{1});
    const CALENDAR::WeekdayFlags wednesdayOnly{0, 0, 1, 0, 0, 0, 0};
    QCOMPARE(h.p.RedoWeekdays, wednesdayOnly);
    QCOMPARE(h.p.RedoInterval, 1);
    QCOMPARE(h.p.SeriesCount, 5);
    QCOMPARE(Q(h.p.SeriesEnd), QDate(2005, 3, 9));
    QCOMPARE(Bytes(h.p.BuildRedoString()), (std::vector<int>{9, 16, 1, 67, 11, 95, 11}));
    QCOMPARE(h.p.InnerHeight(), RecurrencePanel::kHeightWithRule);
    h.p.Redo_Click(RecurrencePanel::modeNone);
    QCOMPARE(h.p.BuildRedoString(), std::string());
    QCOMPARE(h.p.InnerHeight(), RecurrencePanel::kHeightWithoutRule);
  }

  void monthlyOnTheFirstThursdayMovesTheAppointment() {
    Harness h(D(2005, 1, 20));
    h.p.Redo_Click(RecurrencePanel::modeMonthly);
    h.p.RedoAlt_Click(1);
    QCOMPARE(h.p.RedoWhich, uint8_t{3});
    QCOMPARE(h.p.RedoWeekday, uint8_t{4});  // Thursday, the week counted from Monday
    QCOMPARE(h.p.RedoNthInterval, 1);
    h.p.cboRedoWhen_Click(0);
    QCOMPARE(Q(h.p.SeriesStart), QDate(2005, 1, 6));
    QCOMPARE(Q(h.p.AnchorDate), QDate(2005, 1, 6));
    QCOMPARE(Q(h.date), QDate(2005, 1, 6));  // the editor's date follows
    QCOMPARE(Q(h.p.SeriesEnd), QDate(2005, 5, 5));
    QCOMPARE(h.p.SeriesCount, 5);
  }

  void dayFifteenEverySecondMonthSnapsTheEndDate() {
    Harness h(D(2005, 1, 15));
    h.p.Redo_Click(RecurrencePanel::modeMonthly);
    h.p.QQ_Change(2, "2");
    h.p.ctlDateEndRedo_Change(D(2005, 3, 20));
    QCOMPARE(h.p.PanelEndRule, int16_t{2});
    QCOMPARE(h.p.SeriesCount, 2);
    QCOMPARE(Q(h.p.SeriesEnd), QDate(2005, 3, 15));
  }

  void largeCountAndIntervalStopAtTheUpperLimit() {
    Harness h(D(2005, 1, 1));
    h.p.Redo_Click(RecurrencePanel::modeDaily);
    h.p.QQ_Change(0, "255");
    MsgBoxScript script;
    script.expect(Text(150)).expect(Text(150));
    h.p.occ_Change("255");
    QVE_VERIFY_SCRIPT(script);
    QCOMPARE(script.shown().size(), size_t{2});
    QCOMPARE(h.p.SeriesCount, 93);
    QCOMPARE(Q(h.p.SeriesEnd), QDate(2069, 4, 15));
  }

  // Decision: an end computed from a count lies on the day the expansion gives, a
  // monthly day beyond the month's length and 29 February running over.
  void endsFromACountFollowTheRunOver_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QDate>("anchor");
    QTest::addColumn<QDate>("end");
    QTest::newRow("day 31 monthly") << int{RecurrencePanel::modeMonthly} << QDate(2005, 1, 31) << QDate(2005, 3, 3);
    QTest::newRow("29 February yearly") << int{RecurrencePanel::modeYearly} << QDate(2004, 2, 29) << QDate(2005, 3, 1);
  }
  void endsFromACountFollowTheRunOver() {
    QFETCH(int, mode);
    QFETCH(QDate, anchor);
    QFETCH(QDate, end);
    Harness h(qve::DateToSerial(anchor));
    h.p.Redo_Click(static_cast<int16_t>(mode));
    h.p.occ_Change("2");
    QCOMPARE(Q(h.p.SeriesEnd), end);
    QCOMPARE(h.p.SeriesCount, 2);
    const std::vector<QDate> days = Occurrences(h.p.BuildRedoString(), h.p.SeriesStart, D(2006, 12, 31));
    QCOMPARE(days, (std::vector<QDate>{anchor, end}));
    // The end chosen as that day keeps it; a day earlier counts one occurrence.
    h.p.ctlDateEndRedo_Change(qve::DateToSerial(end));
    QCOMPARE(Q(h.p.SeriesEnd), end);
    QCOMPARE(h.p.SeriesCount, 2);
    h.p.ctlDateEndRedo_Change(qve::DateToSerial(end.addDays(-1)));
    QCOMPARE(h.p.SeriesCount, 1);
    QCOMPARE(Q(h.p.SeriesEnd), anchor);
  }

  // Decision: typed counts and intervals stay within 1..255; OK brings a stored interval
  // of 0 back to 1.
  void countsAndIntervalsStayWithinAByte() {
    Harness h(D(2005, 2, 9));
    h.p.Redo_Click(RecurrencePanel::modeWeekly);
    h.p.QQ_Change(1, "300");
    QCOMPARE(h.p.RedoInterval, 255);
    h.p.QQ_Change(1, "");
    QCOMPARE(h.p.RedoInterval, 1);
    h.p.occ_Change("0");
    QCOMPARE(h.p.SeriesCount, 1);
    QCOMPARE(Q(h.p.SeriesEnd), QDate(2005, 2, 9));
    h.p.occ_Change("99999999999999999999");
    QCOMPARE(h.p.SeriesCount, 255);

    const std::string zeroInterval = CALENDAR::MakeRedoString(1, 1, 16, 0, 2883, 2911);
    Harness opened(D(2005, 2, 9));
    opened.p.ParseRedoString(zeroInterval);
    QCOMPARE(opened.p.RedoInterval, 0);
    opened.p.CheckForSave();
    QCOMPARE(opened.p.RedoInterval, 1);
    QCOMPARE(Bytes(opened.p.BuildRedoString()), (std::vector<int>{9, 16, 1, 67, 11, 95, 11}));
  }

  void theLastWeekdayCannotBeUnticked() {
    Harness h(D(2005, 2, 9));
    h.p.Redo_Click(RecurrencePanel::modeWeekly);
    MsgBoxScript script;
    script.expect(Text(10));
    h.p.RedoWD_Click(2, false);
    QVE_VERIFY_SCRIPT(script);
    QCOMPARE(h.p.RedoWeekdays[2], uint8_t{1});
    // With a second day ticked it may go.
    h.p.RedoWD_Click(4, true);
    h.p.RedoWD_Click(2, false);
    QCOMPARE(h.p.RedoWeekdays[2], uint8_t{0});
    QCOMPARE(Q(h.p.SeriesStart), QDate(2005, 2, 11));  // moved to the first Friday
  }

  void filterNumberKey() {
    MsgBoxScript script;
    script.expect(Text(12)).expect(Text(12)).expect(Text(13));
    QCOMPARE(RecurrencePanel::FilterNumberKey('\b', "10", false, false), '1');
    QCOMPARE(RecurrencePanel::FilterNumberKey('x', "", false, true), '1');
    QCOMPARE(RecurrencePanel::FilterNumberKey('0', "", false, false), '1');
    QCOMPARE(RecurrencePanel::FilterNumberKey('0', "12", true, true), '1');
    QCOMPARE(RecurrencePanel::FilterNumberKey('0', "1", false, true), '0');
    QCOMPARE(RecurrencePanel::FilterNumberKey('\r', "1", false, true), '\r');
    QCOMPARE(RecurrencePanel::FilterNumberKey('7', "300", false, true), '0');
    QCOMPARE(RecurrencePanel::FilterNumberKey('7', "300", false, false), '7');  // the count box
    QVE_VERIFY_SCRIPT(script);
  }

  void endOptions() {
    Harness h(D(2005, 2, 9));
    h.p.Redo_Click(RecurrencePanel::modeDaily);
    h.p.ctlDateEndRedo_Change(D(2005, 3, 31));
    QCOMPARE(h.p.SeriesCount, 51);
    h.p.RedoEnd_Click(1);  // a count above 10 becomes 5
    QCOMPARE(h.p.SeriesCount, 5);
    QCOMPARE(Q(h.p.SeriesEnd), QDate(2005, 2, 13));

    h.p.RedoEnd_Click(0);
    QCOMPARE(Q(h.p.SeriesEnd), QDate(2050, 1, 1));
    h.p.RedoEnd_Click(2);  // every day: 5 occurrences, the fifth day the end
    QCOMPARE(h.p.SeriesCount, 5);
    QCOMPARE(Q(h.p.SeriesEnd), QDate(2005, 2, 13));

    Harness w(D(2005, 2, 9));
    w.p.Redo_Click(RecurrencePanel::modeWeekly);
    w.p.RedoEnd_Click(0);
    QCOMPARE(Q(w.p.SeriesEnd), QDate(2049, 12, 29));  // the last Wednesday before 2050
    w.p.RedoEnd_Click(2);
    QCOMPARE(Q(w.p.SeriesEnd), QDate(2049, 12, 29));
    QCOMPARE(w.p.PanelEndRule, int16_t{2});
  }

  void openingADailySeriesWithAnEndDate() {
    const int32_t base = static_cast<int32_t>(D(1997, 3, 20));
    const std::string rule = CALENDAR::MakeRedoString(2, 2, 0, 1, static_cast<int16_t>(D(2005, 2, 25) - base),
                                                      static_cast<int16_t>(D(2005, 3, 1) - base));
    Harness h(D(2005, 2, 25));
    h.p.ParseRedoString(rule);
    QCOMPARE(h.p.RedoMode, int16_t{RecurrencePanel::modeDaily});
    QCOMPARE(h.p.PanelEndRule, int16_t{2});
    QCOMPARE(Q(h.p.SeriesEnd), QDate(2005, 3, 1));
    QCOMPARE(h.p.SeriesCount, 5);
  }

  void rulesOfOtherLengthsAreNone() {
    Harness h(D(2005, 2, 9));
    h.p.ParseRedoString(CALENDAR::MakeRedoString(2, 1, 0, 1, 2883, 2890, {2885}));
    QCOMPARE(h.p.RedoMode, int16_t{0});
    QCOMPARE(h.p.PanelKind, int16_t{0});
  }

  // Every kind: the rule parses back to the same panel and expands to the occurrences
  // the panel shows (first day, count, last day).
  void roundTripOverEveryKind_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("alt");
    QTest::addColumn<QDate>("anchor");
    QTest::addColumn<QString>("interval");
    QTest::addColumn<int>("extraWeekday");  // a local index to tick as well, or -1
    QTest::addColumn<QString>("count");      // typed into the count box, "" for none
    QTest::addColumn<QDate>("endDate");      // chosen as end date, invalid for none
    QTest::addColumn<bool>("noEnd");
    using M = RecurrencePanel;
    QTest::newRow("1 weekly, two days, every 2nd week")
        << int{M::modeWeekly} << 0 << QDate(2005, 2, 9) << "2" << 0 << "7" << QDate() << false;
    QTest::newRow("1 weekly, no end date") << int{M::modeWeekly} << 0 << QDate(2005, 2, 9) << "" << 5 << "" << QDate() << true;
    QTest::newRow("2 every 3rd day") << int{M::modeDaily} << 0 << QDate(2005, 2, 9) << "3" << -1 << "4" << QDate() << false;
    QTest::newRow("2 daily to an end date")
        << int{M::modeDaily} << 0 << QDate(2005, 2, 9) << "4" << -1 << "" << QDate(2005, 4, 1) << false;
    QTest::newRow("3 workdays from a Saturday")
        << int{M::modeDaily} << 1 << QDate(2005, 2, 12) << "" << -1 << "6" << QDate() << false;
    QTest::newRow("4 day 31 every month") << int{M::modeMonthly} << 0 << QDate(2005, 1, 31) << "1" << -1 << "6" << QDate() << false;
    QTest::newRow("4 day 15 every 2nd month to an end date")
        << int{M::modeMonthly} << 0 << QDate(2005, 1, 15) << "2" << -1 << "" << QDate(2005, 12, 1) << false;
    QTest::newRow("5 third Thursday every 2nd month")
        << int{M::modeMonthly} << 1 << QDate(2005, 1, 20) << "2" << -1 << "5" << QDate() << false;
    QTest::newRow("5 last Monday") << int{M::modeMonthly} << 1 << QDate(2005, 1, 31) << "1" << -1 << "8" << QDate() << false;
    QTest::newRow("6 29 February") << int{M::modeYearly} << 0 << QDate(2004, 2, 29) << "" << -1 << "3" << QDate() << false;
    QTest::newRow("6 a date to an end date")
        << int{M::modeYearly} << 0 << QDate(2005, 6, 30) << "" << -1 << "" << QDate(2011, 1, 1) << false;
    QTest::newRow("7 second Tuesday of March")
        << int{M::modeYearly} << 1 << QDate(2005, 3, 8) << "" << -1 << "4" << QDate() << false;
  }
  void roundTripOverEveryKind() {
    QFETCH(int, mode);
    QFETCH(int, alt);
    QFETCH(QDate, anchor);
    QFETCH(QString, interval);
    QFETCH(int, extraWeekday);
    QFETCH(QString, count);
    QFETCH(QDate, endDate);
    QFETCH(bool, noEnd);
    Harness h(qve::DateToSerial(anchor));
    RecurrencePanel& p = h.p;
    p.Redo_Click(static_cast<int16_t>(mode));
    if (alt == 1) p.RedoAlt_Click(1);
    const int box = mode == RecurrencePanel::modeWeekly ? 1 : mode == RecurrencePanel::modeDaily ? 0 : alt == 1 ? 3 : 2;
    if (!interval.isEmpty()) p.QQ_Change(box, interval.toStdString());
    if (extraWeekday >= 0) p.RedoWD_Click(extraWeekday, true);
    if (!count.isEmpty()) p.occ_Change(count.toStdString());
    if (endDate.isValid()) p.ctlDateEndRedo_Change(qve::DateToSerial(endDate));
    if (noEnd) p.RedoEnd_Click(0);
    p.CheckForSave();
    const std::string rule = p.BuildRedoString();
    QCOMPARE(rule.size(), size_t{7});

    Harness back(p.AnchorDate);
    back.p.ParseRedoString(rule);
    const RecurrencePanel& b = back.p;
    QCOMPARE(b.RedoMode, p.RedoMode);
    QCOMPARE(b.RedoAltIndex, p.RedoAltIndex);
    QCOMPARE(b.PanelKind, p.PanelKind);
    QCOMPARE(b.PanelEndRule, p.PanelEndRule);
    QCOMPARE(Q(b.SeriesStart), Q(p.SeriesStart));
    QCOMPARE(Q(b.SeriesEnd), Q(p.SeriesEnd));
    QCOMPARE(b.SeriesCount, p.SeriesCount);
    QCOMPARE(b.RedoInterval, p.RedoInterval);
    QCOMPARE(b.RedoNthInterval, p.RedoNthInterval);
    if (p.PanelKind == 1 || p.PanelKind == 3) QCOMPARE(b.RedoWeekdays, p.RedoWeekdays);
    QCOMPARE(b.RedoWhich, p.RedoWhich);
    QCOMPARE(b.RedoWeekday, p.RedoWeekday);
    if (p.RedoMode == RecurrencePanel::modeYearly) QCOMPARE(b.RedoMonth, p.RedoMonth);
    QCOMPARE(Bytes(b.BuildRedoString()), Bytes(rule));

    // The expansion from well before the first day to well after the last.
    const std::vector<QDate> days = Occurrences(rule, p.SeriesStart - 400, p.SeriesEnd + 800);
    std::vector<QDate> inSeries;
    for (const QDate& d : days)
      if (d <= Q(p.SeriesEnd)) inSeries.push_back(d);
    QVERIFY(!inSeries.empty());
    QCOMPARE(inSeries.front(), Q(p.SeriesStart));
    QCOMPARE(inSeries.back(), Q(p.SeriesEnd));
    QCOMPARE(static_cast<int32_t>(inSeries.size()), p.SeriesCount);
    if (!noEnd) QCOMPARE(days.size(), inSeries.size());  // nothing after the end
  }
};

QVE_TEST_MAIN(RecurrencePanelTest)
#include "RecurrencePanel_test.moc"
