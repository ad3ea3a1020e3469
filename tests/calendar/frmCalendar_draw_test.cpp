// The calendar window drawing stored appointments: boxes and stripes of the week views in
// their overlap columns, the all-day band, the icon prefix with its colours, the texts
// of appointments without subject, the lines of the month cells, private appointments
// hidden and shown, and laying the boxes out again (Esc, resizing) without reading the
// file.
#include <QCalendarWidget>
#include <QDir>
#include <QToolButton>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "calendar/AppointmentBox.h"
#include "calendar/AppointmentText.h"
#include "calendar/CALENDAR_Dates.h"
#include "calendar/CALENDAR_Period.h"
#include "calendar/CALENDAR_Redo.h"
#include "calendar/CalendarViews.h"
#include "calendar/frmCalendar.h"
#include "platform/clock.h"
#include "platform/dao_counts.h"
#include "platform/twips.h"
#include "shell/PlaceholderSections.h"
#include "shell/ShellWindows.h"
#include "shell/frmMDI.h"
#include "store/CONVERSION.h"
#include "store/GlobalShared.h"
#include "store/Startvariables.h"
#include "support/appointments.h"
#include "calendar_state.h"
#include "support/fake_store.h"
#include "support/main_window_fixture.h"
#include "support/msgbox_script.h"
#include "support/store_file.h"
#include "support/test_main.h"

namespace {

// Today in every test: Wednesday, 18 February 2009; the week (from Sunday under en_US)
// runs from 15 to 21 February.
const QDateTime kNow(QDate(2009, 2, 18), QTime(10, 0));
const QDate kMonday(2009, 2, 16);

int32_t At(const QDate& day, int hour, int minute = 0) { return StampOf(day, hour, minute); }

int32_t Single(const QDate& day, int h0, int m0, int h1, int m1, const std::string& subject, bool isPrivate = false) {
  CALENDAR::AppointmentInput in = SingleInput(At(day, h0, m0), At(day, h1, m1), subject);
  in.isPrivate = isPrivate;
  return SaveNewAppointment(in);
}

int32_t WholeDay(const QDate& day, const std::string& subject) {
  CALENDAR::AppointmentInput in = SingleInput(At(day, 0), At(day, 0) + 1440, subject);
  in.allDay = true;
  return SaveNewAppointment(in);
}

// The pixels a box of entry e should cover, from the window's own geometry.
QRect ExpectedBox(const frmCalendar* w, const CALENDAR::AppoEntry& e) {
  const CalendarGrid::Rect r = CalendarGrid::RangeToRect(w->grid, e.startMin, e.endMin, e.allDay, w->periodFirstMinute);
  const CALENDAR::BoxSpan span = CALENDAR::PlaceBox(r.left, r.width, w->grid.colWidth, e.column, e.columns);
  const int height = e.allDay ? w->DayFrame->height() - qve::TwipsToPixels(w->grid.headerHeight)
                              : qve::TwipsToPixels(r.height + 15);
  return QRect(qve::TwipsToPixels(static_cast<int>(std::lround(span.left))), qve::TwipsToPixels(r.top),
               qve::TwipsToPixels(static_cast<int>(std::lround(span.width))), height);
}

// The shown timed boxes as "text|Tag", in box order.
QStringList TimedTexts(const frmCalendar* w) {
  QStringList texts;
  for (int b = 0; b < w->timedBoxCount; ++b) {
    const AppointmentBox* box = w->appo[static_cast<size_t>(b)];
    texts << box->toPlainText() + "|" + box->Tag;
  }
  return texts;
}

QStringList Lines(const QListWidget* list) {
  QStringList lines;
  for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
  return lines;
}

int64_t Reads() {
  const qve::dao::ReadCounts c = qve::dao::EngineReadCounts();
  return c.recordsetsOpened + c.finds;
}

}  // namespace

class frmCalendar_draw_test : public QObject {
  Q_OBJECT

  std::unique_ptr<StoreFile> file;
  std::unique_ptr<MainWindowOverFakeStore> main_;

  frmCalendar* Open(int view) {
    Startvariables::InitialCalView = static_cast<uint8_t>(view);
    main_->mdi->optSection(Sections::kCalendar)->click();
    auto* w = main_->mdi->ActiveSection<frmCalendar>();
    if (w != nullptr) QCoreApplication::processEvents();
    return w;
  }

  // Draws again after the stored rows changed, as every save asks.
  static void Reload(frmCalendar* w) {
    Sections::CalReload = true;
    w->DrawAppointments();
    Sections::CalReload = false;
  }

 private slots:
  void initTestCase() {
    file = std::make_unique<StoreFile>();
    QVERIFY(file->created());
    LoadRandomKeyPool();
    file->openAsMain();
    PlaceholderSections::RegisterAll();
    Sections::RegisterSectionFactory(Sections::kCalendar, [] { return new frmCalendar; });
  }

  void cleanupTestCase() { file.reset(); }

  void init() {
    ResetCalendarState(kNow);
    Sections::ShowPrivate = true;
    main_ = std::make_unique<MainWindowOverFakeStore>();
  }

  void cleanup() {
    const std::string problems = main_->messages->problems();
    main_.reset();
    QVERIFY2(problems.empty(), problems.c_str());
    qve::clock::UseRealClock();
    frmCalendar::PeriodReader = CALENDAR::GetAppointmentsInPeriod;
    file->deleteRows("fSec=12");
  }

  // --- the week views ---

  // The example day: A 09:00-12:00, B 10:00-10:30, C 11:00-11:30 share two columns, D
  // from 12:00 stands alone; each box lies on its rows, after its red stripe.
  void overlappingBoxesShareTheirColumn() {
    const int32_t a = Single(kMonday, 9, 0, 12, 0, "A");
    const int32_t b = Single(kMonday, 10, 0, 10, 30, "B");
    const int32_t c = Single(kMonday, 11, 0, 11, 30, "C");
    const int32_t d = Single(kMonday, 12, 0, 13, 0, "D");
    frmCalendar* w = Open(2);
    QCOMPARE(w->timedBoxCount, 4);
    QCOMPARE(w->allDayBoxCount, 0);
    QCOMPARE(TimedTexts(w), (QStringList{"A|" + QString::number(a), "B|" + QString::number(b),
                                         "C|" + QString::number(c), "D|" + QString::number(d)}));
    QStringList columns;
    for (int32_t e : w->timedEntryList) {
      const CALENDAR::AppoEntry& entry = w->appoEntries[static_cast<size_t>(e)];
      columns << QString("%1/%2").arg(entry.column).arg(entry.columns);
    }
    QCOMPARE(columns, (QStringList{"1/2", "2/2", "2/2", "1/1"}));
    for (int bx = 0; bx < 4; ++bx) {
      const AppointmentBox* box = w->appo[static_cast<size_t>(bx)];
      const CALENDAR::AppoEntry& e = w->appoEntries[static_cast<size_t>(w->timedEntryList[static_cast<size_t>(bx)])];
      QVERIFY(box->isVisible());
      QCOMPARE(box->parentWidget(), static_cast<QWidget*>(w->HourFrame));
      QCOMPARE(box->geometry(), ExpectedBox(w, e));
      QCOMPARE(box->BackColor, QColor(255, 255, 255));
      const AppointmentStripe* bar = w->stripe[static_cast<size_t>(bx)];
      QVERIFY(bar->isVisible());
      QCOMPARE(bar->BackColor, QColor(255, 0, 0));
      QCOMPARE(bar->width(), 4);  // 60 twips
      // Monday is the second day column.
      QCOMPARE(bar->x(), qve::TwipsToPixels(615 + w->grid.colWidth));
      QCOMPARE(bar->y(), box->y() + 1);
    }
    // The boxes of one column stand one above the other; the second column starts where
    // the first one's width ends.
    QCOMPARE(w->appo[1]->x(), w->appo[2]->x());
    QVERIFY(w->appo[1]->x() >= w->appo[0]->x() + w->appo[0]->width() - 1);
    QCOMPARE(w->appo[3]->width(), qve::TwipsToPixels(w->grid.colWidth - 78));
    // Member 0 is the first box; no further members lie hidden.
    QCOMPARE(int(w->appo.size()), 4);
    QCOMPARE(int(w->stripe.size()), 4);
    // Day columns of 1500 twips: Monday's two columns hold boxes 711 twips wide at 60 and
    // at 771 twips from the column's left edge; D has the whole 1422.
    w->grid.colWidth = 1500;
    w->ArrangeAppointments();
    const int monday = 615 + 1500;
    QCOMPARE(w->stripe[0]->x(), qve::TwipsToPixels(monday));
    QCOMPARE(w->appo[0]->x(), qve::TwipsToPixels(monday + 60));
    QCOMPARE(w->appo[1]->x(), qve::TwipsToPixels(monday + 771));
    QCOMPARE(w->appo[0]->width(), qve::TwipsToPixels(711));
    QCOMPARE(w->appo[1]->width(), qve::TwipsToPixels(711));
    QCOMPARE(w->appo[3]->width(), qve::TwipsToPixels(1422));
  }

  // Three all-day appointments on Monday and one on Tuesday: the band is shared by
  // Monday's three, Tuesday's one fills its column; without subject the box says
  // 00:00-24:00.
  void allDayBoxesShareTheBand() {
    WholeDay(kMonday, "Fair");
    WholeDay(kMonday, "");
    WholeDay(kMonday, "Trip");
    WholeDay(kMonday.addDays(1), "Holiday");
    frmCalendar* w = Open(2);
    QCOMPARE(w->allDayBoxCount, 4);
    QCOMPARE(w->timedBoxCount, 0);
    QStringList shown;
    for (int b = 0; b < 4; ++b) {
      const AppointmentBox* box = w->appoD[static_cast<size_t>(b)];
      const CALENDAR::AppoEntry& e = w->appoEntries[static_cast<size_t>(w->allDayEntryList[static_cast<size_t>(b)])];
      shown << QString("%1 %2/%3").arg(box->toPlainText()).arg(e.column).arg(e.columns);
      QCOMPARE(box->parentWidget(), static_cast<QWidget*>(w->DayFrame));
      QCOMPARE(box->geometry(), ExpectedBox(w, e));
      QCOMPARE(box->y(), qve::TwipsToPixels(w->grid.headerHeight));
      QCOMPARE(w->stripeD[static_cast<size_t>(b)]->height(), box->height());
    }
    // Equal starts keep the order of the day's order index, which follows the saves.
    QCOMPARE(shown, (QStringList{"Fair 1/3", "00:00-24:00 2/3", "Trip 3/3", "Holiday 1/1"}));
    QVERIFY(!w->appoD[0]->geometry().intersects(w->appoD[1]->geometry().adjusted(1, 0, 0, 0)));
  }

  // A timed appointment without subject shows its times; a series carries its row's
  // fPK in every occurrence and each occurrence lasts as long as the stored one.
  void seriesAndEmptySubjects() {
    const int32_t untitled = Single(kMonday, 14, 0, 15, 30, "");
    // Weekly on Monday, Wednesday and Friday (Sunday-based weekdays 2, 4 and 6), from 2
    // February, 09:00 to 09:45, with an alarm and notes.
    const QDate first(2009, 2, 2);
    const std::string rule = CALENDAR::MakeRedoString(CALENDAR::redoWeekly, CALENDAR::redoNoEnd, 4 | 16 | 64, 1,
                                                      DayNumberOf(first), DayNumberOf(QDate(2050, 1, 1)));
    CALENDAR::AppointmentInput in = SeriesInput(At(first, 9), At(first, 9, 45), rule, first, QDate(2050, 1, 1), 0, 1);
    in.subject = "Standup";
    in.alarm = true;
    in.alarmLead = 15;
    in.notes = "room 4";
    const int32_t series = SaveNewAppointment(in);
    frmCalendar* w = Open(2);
    QCOMPARE(w->timedBoxCount, 4);
    const QString tag = QString::number(series);
    QCOMPARE(TimedTexts(w), (QStringList{"ACG  Standup|" + tag, "14:00-15:30|" + QString::number(untitled),
                                         "ACG  Standup|" + tag, "ACG  Standup|" + tag}));
    for (int b : {0, 2, 3}) {
      const AppointmentBox* box = w->appo[static_cast<size_t>(b)];
      const CALENDAR::AppoEntry& e = w->appoEntries[static_cast<size_t>(w->timedEntryList[static_cast<size_t>(b)])];
      QCOMPARE(e.endMin - e.startMin, 45);
      QCOMPARE(box->geometry(), ExpectedBox(w, e));
      QCOMPARE(box->height(), w->appo[0]->height());
      QCOMPARE(CALENDAR::StripIcons(box->toPlainText()), QString("Standup"));
    }
    // Monday, Wednesday and Friday.
    QCOMPARE(w->stripe[0]->x(), qve::TwipsToPixels(615 + 1 * w->grid.colWidth));
    QCOMPARE(w->stripe[2]->x(), qve::TwipsToPixels(615 + 3 * w->grid.colWidth));
    QCOMPARE(w->stripe[3]->x(), qve::TwipsToPixels(615 + 5 * w->grid.colWidth));
    // The letters in red, blue and button shadow, the rest in black.
    const std::vector<AppointmentBox::Run>& runs = w->appo[0]->Runs();
    QCOMPARE(int(runs.size()), 4);
    QCOMPARE(runs[0].colour, QColor(255, 0, 0));
    QCOMPARE(runs[1].colour, QColor(0, 0, 255));
    QCOMPARE(runs[2].colour, QColor(128, 128, 128));
    QCOMPARE(runs[3].colour, QColor(0, 0, 0));
    QCOMPARE(runs[0].family, QString("MS Outlook"));
    QCOMPARE(runs[3].family, QString("MS Sans Serif"));
    QCOMPARE(runs[3].start, 3);  // the two blanks belong to the text
    QVERIFY(runs[0].icons && !runs[3].icons);
    const QString rtf = w->FormatAppoText(w->appo[1], false, false, false, false);
    QVERIFY2(rtf.startsWith("{\\rtf1") && rtf.contains("14:00-15:30") && rtf.contains("MS Sans Serif"), qPrintable(rtf));
    // This machine has no symbol font: the letters show as stand-in glyphs.
    if (!AppointmentIcons::HaveIconFont()) {
      const QString shownText = w->appo[0]->DisplayText();
      QVERIFY(shownText.endsWith("  Standup"));
      QVERIFY(!shownText.startsWith("ACG"));
    }
  }

  // A private appointment hidden while private rows are hidden: no box and no month line,
  // and its neighbour keeps the whole column.
  void hiddenPrivateAppointments() {
    Single(kMonday, 9, 0, 11, 0, "Secret", true);
    const int32_t open = Single(kMonday, 10, 0, 12, 0, "Open");
    Sections::ShowPrivate = false;
    frmCalendar* w = Open(2);
    QCOMPARE(TimedTexts(w), QStringList{"Open|" + QString::number(open)});
    QCOMPARE(w->appo[0]->width(), qve::TwipsToPixels(w->grid.colWidth - 78));
    // The shell's switch sets CalReload and draws: both boxes, half the width each.
    Sections::ShowPrivate = true;
    Reload(w);
    QCOMPARE(TimedTexts(w).size(), 2);
    QCOMPARE(w->appo[0]->toPlainText(), QString("B  Secret"));
    QCOMPARE(w->appo[1]->width(), qve::TwipsToPixels((w->grid.colWidth - 78) / 2));
    // The month view.
    Sections::ShowPrivate = false;
    w->calView[3]->click();
    QCOMPARE(Lines(w->monDayList[static_cast<size_t>(qve::DateToSerial(kMonday) - w->gridFirst)]),
             QStringList{"10:00-12:00 Open"});
  }

  // --- the month view ---

  // Lines in start order with the row's fPK in their item data; an all-day one without
  // subject is "--- ", a timed one without subject ends in its blank, an end at midnight
  // shows 00:00. No box is shown.
  void monthLines() {
    const int32_t late = Single(kMonday, 22, 0, 24, 0, "Late");
    const int32_t early = Single(kMonday, 9, 30, 10, 15, "x");
    const int32_t untitled = Single(kMonday, 14, 0, 15, 30, "");
    const int32_t day = WholeDay(kMonday, "");
    frmCalendar* w = Open(3);
    const int k = static_cast<int>(qve::DateToSerial(kMonday) - w->gridFirst);
    QListWidget* list = w->monDayList[static_cast<size_t>(k)];
    QCOMPARE(Lines(list), (QStringList{"--- ", "09:30-10:15 x", "14:00-15:30 ", "22:00-00:00 Late"}));
    const QList<int32_t> keys = {day, early, untitled, late};
    for (int i = 0; i < list->count(); ++i) QCOMPARE(list->item(i)->data(Qt::UserRole).toInt(), keys[i]);
    QCOMPARE(w->timedBoxCount + w->allDayBoxCount, 0);
    QVERIFY(!w->appo[0]->isVisible() && !w->appoD[0]->isVisible());
    QCOMPARE(int(w->appoEntries.size()), 4);
  }

  // --- laying out again ---

  // Esc and a resize lay the same boxes out again and read nothing from the engine; a
  // draw with CalReload set reads.
  void layoutOnlyDrawReadsNothing() {
    Single(kMonday, 9, 0, 12, 0, "A");
    Single(kMonday, 10, 0, 10, 30, "B");
    WholeDay(kMonday.addDays(2), "Fair");
    frmCalendar* w = Open(2);
    const std::vector<AppointmentBox*> boxes = w->appo;
    const QRect before = w->appo[1]->geometry();
    const int reads = w->periodReads;
    const int64_t engine = Reads();
    Sections::CalReload = true;  // Esc clears it before it draws
    QTest::keyClick(w->calDate, Qt::Key_Escape);
    QVERIFY(!Sections::CalReload);
    QCOMPARE(w->appo, boxes);
    QCOMPARE(w->appo[1]->geometry(), before);
    QVERIFY(w->appo[1]->isVisible() && w->appoD[0]->isVisible());
    w->resize(w->width() - 200, w->height());
    w->Form_Resize();
    QCOMPARE(w->appo, boxes);
    QVERIFY(w->appo[1]->width() < before.width());
    const CALENDAR::AppoEntry& e = w->appoEntries[static_cast<size_t>(w->timedEntryList[1])];
    QCOMPARE(w->appo[1]->geometry(), ExpectedBox(w, e));
    QCOMPARE(w->appoD[0]->geometry(),
             ExpectedBox(w, w->appoEntries[static_cast<size_t>(w->allDayEntryList[0])]));
    QCOMPARE(Reads(), engine);
    QCOMPARE(w->periodReads, reads);
    // A full draw reads, and leaves CalReload as it found it.
    Sections::CalReload = true;
    w->DrawAppointments();
    QVERIFY(Sections::CalReload);
    Sections::CalReload = false;
    QVERIFY(Reads() > engine);
    QCOMPARE(w->timedBoxCount, 2);
  }

  // A week without appointments after a busy one: everything hidden, nothing left for a
  // later layout to show.
  void emptyPeriodShowsNothing() {
    Single(kMonday, 9, 0, 10, 0, "A");
    WholeDay(kMonday, "Fair");
    frmCalendar* w = Open(2);
    QCOMPARE(w->timedBoxCount + w->allDayBoxCount, 2);
    w->cmdWeek_MouseDown(0);  // a week forward: a new period without appointments
    QCOMPARE(w->timedBoxCount + w->allDayBoxCount, 0);
    QVERIFY(!w->appo[0]->isVisible() && !w->appoD[0]->isVisible() && !w->stripe[0]->isVisible());
    QCOMPARE(int(w->appo.size()), 1);
    w->Form_KeyDown(27);
    QCOMPARE(w->timedBoxCount + w->allDayBoxCount, 0);
    QVERIFY(!w->appo[0]->isVisible() && !w->appoD[0]->isVisible());
    QVERIFY(w->appoEntries.empty());
  }

  // A draw before any reading shows nothing and leaves an empty period list; an
  // occurrence whose row is gone or that lies outside the period is passed over.
  void unreadAndVanishedOccurrences() {
    const int32_t a = Single(kMonday, 9, 0, 10, 0, "A");
    frmCalendar* w = Open(3);
    w->periodFilled = false;
    w->periodPk.clear();
    w->periodStart.clear();
    Sections::CalReload = false;
    w->DrawAppointments();
    QCOMPARE(int(w->periodPk.size()), 1);
    QVERIFY(w->appoEntries.empty());
    frmCalendar::PeriodReader = [a](double, double, std::vector<int32_t>& pk, std::vector<int32_t>& start) {
      pk = {0, 12345, a, a};
      start = {0, At(kMonday, 8), At(kMonday, 9), At(QDate(2009, 6, 1), 9)};
    };
    Reload(w);
    QCOMPARE(int(w->appoEntries.size()), 3);
    QVERIFY(!w->appoEntries[0].found && w->appoEntries[1].found && !w->appoEntries[2].found);
    int lines = 0;
    for (const QListWidget* list : w->monDayList) lines += list->count();
    QCOMPARE(lines, 1);
  }

  // Screenshots of a busy week and a busy month, taken when QVE_CALENDAR_SHOTS names a
  // folder.
  void screenshots() {
    const QString folder = qEnvironmentVariable("QVE_CALENDAR_SHOTS");
    if (folder.isEmpty()) QSKIP("QVE_CALENDAR_SHOTS is not set");
    const QDate first(2009, 2, 2);
    const std::string rule = CALENDAR::MakeRedoString(CALENDAR::redoWeekly, CALENDAR::redoNoEnd, 4 | 16 | 64, 1,
                                                      DayNumberOf(first), DayNumberOf(QDate(2050, 1, 1)));
    CALENDAR::AppointmentInput in = SeriesInput(At(first, 8, 30), At(first, 9), rule, first, QDate(2050, 1, 1), 0, 1);
    in.subject = "Standup with the whole team";
    in.alarm = true;
    in.notes = "room 4";
    SaveNewAppointment(in);
    Single(kMonday, 9, 0, 12, 0, "Workshop on the budget");
    Single(kMonday, 10, 0, 10, 30, "Call Anna");
    Single(kMonday, 11, 0, 11, 30, "Review");
    Single(kMonday, 12, 0, 13, 0, "Lunch");
    Single(kMonday.addDays(1), 14, 0, 15, 30, "");
    Single(kMonday.addDays(1), 14, 30, 16, 0, "Dentist", true);
    Single(kMonday.addDays(2), 9, 0, 10, 0, "Interview");
    Single(kMonday.addDays(2), 9, 0, 10, 0, "Second interview");
    Single(kMonday.addDays(2), 9, 30, 11, 0, "Third");
    Single(kMonday.addDays(3), 16, 0, 17, 30, "A long meeting with a very long subject that wraps");
    WholeDay(kMonday, "Trade fair");
    WholeDay(kMonday, "");
    WholeDay(kMonday.addDays(4), "Holiday");
    for (int i = 0; i < 6; ++i) Single(QDate(2009, 2, 24), 8 + i, 0, 8 + i, 45, "Slot " + std::to_string(i + 1));
    Sections::ShowPrivate = true;
    frmCalendar* w = Open(2);
    QCoreApplication::processEvents();
    QVERIFY(main_->mdi->grab().save(QDir(folder).filePath("draw-week.png")));
    w->calView[3]->click();
    QCoreApplication::processEvents();
    QVERIFY(main_->mdi->grab().save(QDir(folder).filePath("draw-month.png")));
    w->calView[0]->click();
    QCoreApplication::processEvents();
    QVERIFY(main_->mdi->grab().save(QDir(folder).filePath("draw-day.png")));
  }
};

QVE_TEST_MAIN(frmCalendar_draw_test)
#include "frmCalendar_draw_test.moc"
