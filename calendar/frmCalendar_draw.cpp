// The calendar window's drawing of appointments: the period's occurrences read into the
// entry table, the month lines, the overlap columns, the boxes with their stripes and
// their horizontal arrangement.
#include <QListWidget>
#include <cmath>

#include "calendar/AppointmentBox.h"
#include "calendar/AppointmentText.h"
#include "calendar/CALENDAR_Dates.h"
#include "calendar/CalendarViews.h"
#include "calendar/frmCalendar.h"
#include "platform/cp1252.h"
#include "platform/dao.h"
#include "platform/twips.h"
#include "platform/variant.h"
#include "shell/Sections.h"
#include "store/CONVERSION.h"
#include "store/Record_Get.h"
#include "store/db.h"

namespace {

using CALENDAR::AppoEntry;
using qve::Variant;

constexpr int32_t kMinutesPerDay = 1440;
constexpr int32_t kBoxOverlap = 15;  // a box reaches one pixel below its rows
constexpr int kIconPointSize = 8;
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kButtonShadow(128, 128, 128);  // COLOR_BTNSHADOW of the classic scheme

int32_t NumberOf(const Variant& v) { return v.isBlank() ? 0 : static_cast<int32_t>(v.toDouble()); }
bool IsOne(const Variant& v) { return !v.isBlank() && v.toDouble() == 1; }
bool Filled(const Variant& v) { return !v.isBlank(); }

// Twips of a widget's place and their setters, in pixels at the widget's edge.
int HeightOf(const QWidget* w) { return w->height() * qve::kTwipsPerPixel; }
int Px(double twips) { return qve::TwipsToPixels(static_cast<int>(std::lround(twips))); }
// A new left edge and width in twips; the top stays, the height in pixels is given.
void SetHorizontal(QWidget* w, double left, double width, int heightPixels) {
  w->setGeometry(Px(left), w->y(), std::max(0, Px(width)), std::max(0, heightPixels));
}

// Puts the icon letters of the flags and two blanks before the box's text, the letters in
// the symbol font and their colours, the rest in the text font in black.
void SetIconPrefix(AppointmentBox* box, bool alarm, bool isPrivate, bool recurring, bool hasNotes);

// The entry of one read row, as the table of the drawn entries describes it.
AppoEntry EntryOf(int32_t pk, int32_t start, const std::vector<Variant>& f) {
  AppoEntry e;
  e.found = true;
  e.pk = pk;
  e.allDay = IsOne(f[CALENDAR::fldAllDay]);
  if (e.allDay) {
    e.startMin = CONVERSION::DayStartMinutes(start);
    e.endMin = e.startMin + kMinutesPerDay;
  } else {
    // Every occurrence of a series lasts as long as the stored appointment.
    e.startMin = start;
    e.endMin = start + (NumberOf(f[CALENDAR::fldEnd]) - NumberOf(f[CALENDAR::fldStart]));
  }
  e.subject = qve::FromBytes(f[CALENDAR::fldSubject].toText());
  e.alarm = IsOne(f[CALENDAR::fldAlarmYN]);
  e.recurring = Filled(f[CALENDAR::fldRedoString]);
  e.hasNotes = Filled(f[CALENDAR::fldNotes]);
  e.isPrivate = Filled(f[CALENDAR::fldPrivate]) && f[CALENDAR::fldPrivate].toBool();
  return e;
}

// Loads member b (and any missing before it), taking hidden spares first: making and
// destroying hundreds of widgets at every draw would cost far more than the draw.
template <class W>
W* LoadMember(std::vector<W*>& array, std::vector<W*>& spares, size_t b, QWidget* container, const char* name) {
  if (b < array.size()) return array[b];  // a member that exists serves unchanged
  while (array.size() <= b) {
    W* w = nullptr;
    if (!spares.empty()) {
      w = spares.back();
      spares.pop_back();
    } else {
      w = new W(container);
      w->hide();
    }
    const QString member = QStringLiteral("%1(%2)").arg(name).arg(array.size());
    if (w->objectName() != member) w->setObjectName(member);
    array.push_back(w);
  }
  return array[b];
}

// Unloads all members but member 0 into the spares, so that member 1 is the next spare
// taken. They are hidden only after the draw, when the spares left over are known: a
// member shown again at once is then never hidden and shown again, which the screen
// could not tell apart.
template <class W>
void UnloadMembers(std::vector<W*>& array, std::vector<W*>& spares) {
  for (size_t i = array.size(); i-- > 1;) spares.push_back(array[i]);
  if (array.size() > 1) array.resize(1);
}

// Hides member 0 when it shows nothing and every spare.
template <class W>
void HideUnused(std::vector<W*>& array, std::vector<W*>& spares, int32_t used) {
  if (used == 0) array[0]->hide();
  for (W* w : spares) {
    w->hide();
    if constexpr (requires { w->Tag; }) w->Tag.clear();
  }
}

}  // namespace

QString frmCalendar::StripIcons(const QString& text) { return CALENDAR::StripIcons(text); }

void frmCalendar::BuildAppointmentBoxes() {
  appo.clear();
  stripe.clear();
  appoD.clear();
  stripeD.clear();
  LoadMember(appo, spareBoxes_.appo, 0, HourFrame, "appo");
  LoadMember(stripe, spareBoxes_.stripe, 0, HourFrame, "stripe");
  LoadMember(appoD, spareBoxes_.appoD, 0, DayFrame, "appoD");
  LoadMember(stripeD, spareBoxes_.stripeD, 0, DayFrame, "stripeD");
}

// ---------------------------------------------------------------------------------------

void frmCalendar::DrawAppointments() {
  const bool weekView = CALENDAR::CalView <= CALENDAR::kViewWeek;
  if (weekView && !Sections::CalReload) {
    // The entries of the last full draw, laid out again without reading a row.
    ShowAppointmentBoxes();
    ArrangeAppointments();
    return;
  }
  ClearAppointments();
  // Whatever way the draw ends (errors of the engine reach the caller), the members it
  // left unused are hidden.
  struct HideAfterDraw {
    frmCalendar* w;
    ~HideAfterDraw() { w->HideUnusedBoxes(); }
  } hideAfterDraw{this};
  if (Sections::CalReload) {
    periodPk.assign(1, 0);
    periodStart.assign(1, 0);
    PeriodReader(CALENDAR::PeriodFirst, CALENDAR::PeriodLast, periodPk, periodStart);
    periodFilled = true;
    ++periodReads;
    LoadTodoList();  // it follows the show-private state as the boxes do
  }
  periodFirstMinute = CONVERSION::DateToMinutes(CALENDAR::PeriodFirst);
  periodEndMinute = CONVERSION::DateToMinutes(CALENDAR::PeriodLast) + kMinutesPerDay;
  if (!periodFilled || periodPk.size() != periodStart.size()) {
    periodPk.assign(1, 0);
    periodStart.assign(1, 0);
  }
  if (periodPk.size() <= 1) return;
  ReadAppointmentEntries();
  if (!weekView) return;
  CALENDAR::AssignOverlapColumns(appoEntries, periodFirstMinute, Sections::ShowPrivate);
  ShowAppointmentBoxes();
  ArrangeAppointments();
}

void frmCalendar::HideUnusedBoxes() {
  HideUnused(appo, spareBoxes_.appo, timedBoxCount);
  HideUnused(stripe, spareBoxes_.stripe, timedBoxCount);
  HideUnused(appoD, spareBoxes_.appoD, allDayBoxCount);
  HideUnused(stripeD, spareBoxes_.stripeD, allDayBoxCount);
}

void frmCalendar::ClearAppointments() {
  UnloadMembers(appo, spareBoxes_.appo);
  UnloadMembers(stripe, spareBoxes_.stripe);
  UnloadMembers(appoD, spareBoxes_.appoD);
  UnloadMembers(stripeD, spareBoxes_.stripeD);
  // The entries and box lists go with the boxes, so that no later layout shows the
  // entries of another period.
  appoEntries.clear();
  timedBoxCount = 0;
  allDayBoxCount = 0;
  timedEntryList.clear();
  allDayEntryList.clear();
  for (QListWidget* list : monDayList) {
    if (list != nullptr) list->clear();
  }
}

void frmCalendar::ReadAppointmentEntries() {
  const size_t n = periodPk.size() - 1;
  appoEntries.assign(n, AppoEntry{});
  qve::dao::Recordset rs = db::MainDatabase.OpenRecordset("tt", qve::dao::dbOpenSnapshot);
  std::vector<Variant> values(CALENDAR::kAppoFieldCount);
  for (size_t p = 1; p <= n; ++p) {
    const int32_t start = periodStart[p];
    if (start < periodFirstMinute || start >= periodEndMinute) continue;
    rs.FindFirst("fPK =" + std::to_string(periodPk[p]));
    if (rs.NoMatch()) continue;
    for (Variant& v : values) v = Variant(std::string());
    Record_Get::DecodeRecord(values, rs.Fields("fEtx").Value().str(), true);
    AppoEntry& entry = appoEntries[p - 1];
    entry = EntryOf(NumberOf(rs.Fields("fPK").Value()), start, values);
    if (CALENDAR::CalView == CALENDAR::kViewMonth && CALENDAR::IsShown(entry, Sections::ShowPrivate))
      AddMonthLine(entry);
  }
  for (Variant& v : values) v = Variant(std::string());
  rs.Close();
}

void frmCalendar::AddMonthLine(const AppoEntry& entry) {
  const int64_t d = (static_cast<int64_t>(entry.startMin) - periodFirstMinute) / kMinutesPerDay;
  if (d < 0 || d >= kMonthCells) return;
  QListWidget* list = monDayList[static_cast<size_t>(d)];
  if (list == nullptr) return;
  auto* item = new QListWidgetItem(CALENDAR::MonthLine(entry.allDay, entry.startMin, entry.endMin, entry.subject));
  item->setData(Qt::UserRole, entry.pk);
  list->addItem(item);
}

// ---------------------------------------------------------------------------------------
// Boxes

void frmCalendar::ShowAppointmentBoxes() {
  timedBoxCount = 0;
  allDayBoxCount = 0;
  timedEntryList.clear();
  allDayEntryList.clear();
  for (size_t e = 0; e < appoEntries.size(); ++e) {
    if (CALENDAR::IsShown(appoEntries[e], Sections::ShowPrivate))
      ShowBox(static_cast<int32_t>(e), appoEntries[e].allDay);
  }
}

void frmCalendar::ShowBox(int32_t e, bool allDay) {
  AppoEntry& entry = appoEntries[static_cast<size_t>(e)];
  const CalendarGrid::Rect r = CalendarGrid::RangeToRect(grid, entry.startMin, entry.endMin, entry.allDay, periodFirstMinute);
  AppointmentBox* box;
  AppointmentStripe* bar;
  if (allDay) {
    const auto b = static_cast<size_t>(allDayBoxCount++);
    box = LoadMember(appoD, spareBoxes_.appoD, b, DayFrame, "appoD");
    bar = LoadMember(stripeD, spareBoxes_.stripeD, b, DayFrame, "stripeD");
    allDayEntryList.push_back(e);
    if (entry.subject.isEmpty()) entry.subject = QStringLiteral("00:00-24:00");
  } else {
    const auto b = static_cast<size_t>(timedBoxCount++);
    box = LoadMember(appo, spareBoxes_.appo, b, HourFrame, "appo");
    bar = LoadMember(stripe, spareBoxes_.stripe, b, HourFrame, "stripe");
    timedEntryList.push_back(e);
    if (entry.subject.isEmpty()) entry.subject = CALENDAR::TimeRangeText(entry.startMin, entry.endMin);
  }
  // Each widget is placed once, in the column that the arrangement gives it as well, so
  // that a busy week moves no widget twice.
  const CALENDAR::BoxSpan span = CALENDAR::PlaceBox(r.left, r.width, grid.colWidth, entry.column, entry.columns);
  bar->BackColor = kRed;
  bar->BorderColor = kRed;
  bar->BorderWidth = 1;
  const int barHeight = allDay ? BandHeight() : std::max(0, r.height);
  bar->setGeometry(Px(r.left), Px(r.top + kBoxOverlap), Px(CALENDAR::kStripeWidth), std::max(0, Px(barHeight)));
  bar->show();
  bar->raise();

  const int boxHeight = allDay ? HeightOf(bar) : r.height + kBoxOverlap;
  box->setGeometry(Px(span.left), Px(r.top), std::max(0, Px(span.width)), std::max(0, Px(boxHeight)));
  box->BackColor = Qt::white;
  box->setPlainText(entry.subject);
  SetIconPrefix(box, entry.alarm, entry.isPrivate, entry.recurring, entry.hasNotes);
  box->Tag = QString::number(entry.pk);
  box->show();
}

QString frmCalendar::FormatAppoText(AppointmentBox* box, bool alarm, bool isPrivate, bool recurring, bool hasNotes) {
  SetIconPrefix(box, alarm, isPrivate, recurring, hasNotes);
  return box->TextRTF();
}

namespace {

void SetIconPrefix(AppointmentBox* box, bool alarm, bool isPrivate, bool recurring, bool hasNotes) {
  const QString letters = CALENDAR::IconLetters(alarm, isPrivate, recurring, hasNotes);
  const QString text = letters.isEmpty() ? box->toPlainText() : letters + QStringLiteral("  ") + box->toPlainText();
  box->setPlainText(text);
  for (int i = 0; i < letters.size(); ++i) {
    const QChar c = letters[i];
    const QColor colour = c == CALENDAR::kIconRecurring ? kBlue : c == CALENDAR::kIconNotes ? kButtonShadow : kRed;
    box->SetRun(i, 1, AppointmentIcons::kIconFont, kIconPointSize, colour, true);
  }
  box->SetRun(static_cast<int>(letters.size()), static_cast<int>(text.size() - letters.size()),
              AppointmentIcons::kTextFont, kIconPointSize, Qt::black);
}

}  // namespace

int frmCalendar::BandHeight() const { return HeightOf(DayFrame) - grid.headerHeight; }

void frmCalendar::ArrangeAppointments() {
  const int bandHeight = BandHeight();
  for (int32_t b = 0; b < allDayBoxCount && b < static_cast<int32_t>(appoD.size()); ++b) {
    const AppoEntry& e = appoEntries[static_cast<size_t>(allDayEntryList[static_cast<size_t>(b)])];
    const CalendarGrid::Rect r = CalendarGrid::RangeToRect(grid, e.startMin, e.endMin, e.allDay, periodFirstMinute);
    AppointmentStripe* bar = stripeD[static_cast<size_t>(b)];
    SetHorizontal(bar, r.left, CALENDAR::kStripeWidth, Px(bandHeight));
    bar->raise();
    AppointmentBox* box = appoD[static_cast<size_t>(b)];
    const CALENDAR::BoxSpan span = CALENDAR::PlaceBox(r.left, r.width, grid.colWidth, e.column, e.columns);
    SetHorizontal(box, span.left, span.width, bar->height());
  }
  for (int32_t b = 0; b < timedBoxCount && b < static_cast<int32_t>(appo.size()); ++b) {
    const AppoEntry& e = appoEntries[static_cast<size_t>(timedEntryList[static_cast<size_t>(b)])];
    const CalendarGrid::Rect r = CalendarGrid::RangeToRect(grid, e.startMin, e.endMin, e.allDay, periodFirstMinute);
    AppointmentStripe* bar = stripe[static_cast<size_t>(b)];
    SetHorizontal(bar, r.left, CALENDAR::kStripeWidth, bar->height());
    bar->raise();
    const CALENDAR::BoxSpan span = CALENDAR::PlaceBox(r.left, r.width, grid.colWidth, e.column, e.columns);
    AppointmentBox* box = appo[static_cast<size_t>(b)];
    SetHorizontal(box, span.left, span.width, box->height());
  }
}
