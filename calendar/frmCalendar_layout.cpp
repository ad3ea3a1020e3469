// The calendar window's load, its controls and the layouts of its views.
#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QFrame>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShowEvent>
#include <QToolButton>
#include <QTreeWidget>
#include <cmath>

#include "calendar/CALENDAR_Dates.h"
#include "calendar/CalendarViews.h"
#include "calendar/TodoList.h"
#include "calendar/frmCalendar.h"
#include "calendar/frmCalendar_mouse.h"
#include "platform/twips.h"
#include "platform/variant.h"
#include "shell/frmMDI.h"
#include "store/CONVERSION.h"
#include "store/Startvariables.h"

namespace {

using namespace CalendarGrid;

int Twips(int pixels) { return pixels * qve::kTwipsPerPixel; }
int Left(const QWidget* w) { return Twips(w->x()); }
int Top(const QWidget* w) { return Twips(w->y()); }
int Width(const QWidget* w) { return Twips(w->width()); }
int Height(const QWidget* w) { return Twips(w->height()); }
void SetLeft(QWidget* w, int left) { w->move(qve::TwipsToPixels(left), w->y()); }
void SetTop(QWidget* w, int top) { w->move(w->x(), qve::TwipsToPixels(top)); }
void SetWidth(QWidget* w, int width) { w->resize(std::max(0, qve::TwipsToPixels(width)), w->height()); }
void SetHeight(QWidget* w, int height) { w->resize(w->width(), std::max(0, qve::TwipsToPixels(height))); }

QString Indexed(const char* name, int i) { return QString("%1(%2)").arg(name).arg(i); }

// The picker panel as designed: view buttons 330 high at Top 135; the picker at (15, 105);
// the "today" button 990 x 255; the week buttons 270 x 195.
constexpr int kViewButtonTop = 135;
constexpr int kViewButtonHeight = 330;
constexpr int kViewFrameHeight = kViewButtonTop + kViewButtonHeight;  // 465
constexpr int kPickerLeft = 15;
constexpr int kPickerTop = 105;
constexpr int kTodayWidth = 990;
constexpr int kTodayHeight = 255;
constexpr int kWeekButtonWidth = 270;
constexpr int kWeekButtonHeight = 195;
constexpr int kLeastPickerWidth = 2535;
constexpr int kMonthPanelHeight = 510;
constexpr int kMonthPickerTop = 90;
constexpr int kWeekNumberWidth = 585;
constexpr int kWeekNumberHeight = 540;

}  // namespace

frmCalendar::frmCalendar() {
  setObjectName("frmCalendar");
  setWindowTitle("CALENDAR");
  setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowSystemMenuHint));
  frmMDI* main = frmMDI::Instance();
  if (main != nullptr) main->setEnabled(false);
  BuildControls();
  calDate->setMaximumDate(QDate(2069, 4, 15));
  calDate->setMinimumDate(QDate(1925, 2, 22));
  calDate->setFirstDayOfWeek(static_cast<Qt::DayOfWeek>((CALENDAR::SystemFirstDayOfWeek() + 5) % 7 + 1));
  firstShow = true;
  InitAppoFields();
  InitTimeScale();
  grid.panelWidth = Width(calDate) + 90;
  grid.panelDesignHeight = Height(calFrame);
  // The view buttons: all four 330 high at Top 135 in a frame 465 high.
  for (int i = 0; i < 4; ++i) {
    QPushButton* b = calView[static_cast<size_t>(i)];
    b->show();
    PlaceTwips(b, Left(b), kViewButtonTop, Width(b), kViewButtonHeight);
  }
  SetHeight(calViewFrame, kViewFrameHeight);
  weekNr.place = {0, 0, kHourColumn, 0};
  VScroll1->setPageStep(grid.nSlotsPerHour);
  VScroll1->setSingleStep(1);
  // The task list: "P", "Due", "Task" and a hidden sort key.
  TodoList->setHeaderLabels({"P", "Due", "Task", ""});
  const std::array<int, 4> widths = {270, 690, 1800, 0};
  for (int c = 0; c < 4; ++c) TodoList->setColumnWidth(c, qve::TwipsToPixels(widths[static_cast<size_t>(c)]));
  TodoList->setColumnHidden(3, true);
  SetWidth(TodoList, 270 + 690 + 1800 + 300);
  selectedDate = 0;
  LoadTodoList();
  selAreaVisible = false;
  BuildHourGrid();
  ConnectEvents();
  mouse = std::make_unique<frmCalendarMouse>(*this);
  if (main != nullptr) {
    main->setEnabled(true);
    frmMDI::SetMenuVisible(main->mnuCalendar, true);
  }
}

frmCalendar::~frmCalendar() { qApp->removeEventFilter(this); }

void frmCalendar::InitAppoFields() { fields = CALENDAR::InitAppoFields(); }

void frmCalendar::BuildControls() {
  WeekFrame = new QWidget(this);
  WeekFrame->setObjectName("WeekFrame");
  HourFrame = new CalendarHourFrame(this, WeekFrame);
  DayFrame = new CalendarDayFrame(this, WeekFrame);  // in front of the hour frame
  VScroll1 = new QScrollBar(Qt::Vertical, WeekFrame);
  VScroll1->setObjectName("VScroll1");
  WeekFrame->hide();
  BuildAppointmentBoxes();

  BuildMonthFrame();
  BuildPickerPanel();

  TodoList = new CalendarTodoList(this);
  TodoList->hide();

  AllDayLbl.caption = "00-24";
  AllDayLbl.bold = true;
  AllDayLbl.fore = CalendarColours::kTeal;
  AllDayLbl.visible = true;
  weekNr.bold = true;
  weekNr.fore = CalendarColours::kDarkBlue;
  weekNr.visible = true;
  for (auto& label : DLabel) label.fore = Qt::white;
}

void frmCalendar::BuildMonthFrame() {
  monFrame = new CalendarMonthFrame(this, this);
  monFrame->hide();
  for (int k = 0; k < kMonthCells; ++k) {
    auto* list = new QListWidget(monFrame);
    list->setObjectName(Indexed("monDayList", k));
    list->setFrameShape(QFrame::Box);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setUniformItemSizes(true);
    // A long line is cut at the cell's edge, as the cell has no room for a scroll bar.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setTextElideMode(Qt::ElideNone);
    QFont small = list->font();
    small.setPointSize(8);
    list->setFont(small);
    monDayList[static_cast<size_t>(k)] = list;
  }
  for (auto& label : monWD) {
    label.bold = true;
    label.fore = CalendarColours::kSelectedCell;
  }
  for (auto& label : monWeek) label.fore = CalendarColours::kSelectedCell;
}

void frmCalendar::BuildPickerPanel() {
  calViewFrame = new QWidget(this);
  calViewFrame->setObjectName("calViewFrame");
  calViewGroup = new QButtonGroup(this);
  calViewGroup->setExclusive(true);
  const char* captions[] = {"1", "5", "7", "30"};
  for (int i = 0; i < 4; ++i) {
    auto* b = new QPushButton(captions[i], calViewFrame);
    b->setObjectName(Indexed("calView", i));
    b->setCheckable(true);
    calViewGroup->addButton(b, i);
    calView[static_cast<size_t>(i)] = b;
  }
  calView[0]->setChecked(true);  // chosen as designed
  calViewFrame->hide();

  calFrame = new QFrame(this);
  calFrame->setObjectName("calFrame");
  calFrame->setFrameStyle(QFrame::Box | QFrame::Plain);
  calDate = new QCalendarWidget(calFrame);
  calDate->setObjectName("calDate");
  calDate->setGridVisible(false);
  const QSize natural = calDate->sizeHint();
  const int pickerWidth = std::max(kLeastPickerWidth, Twips(natural.width()));
  PlaceTwips(calDate, kPickerLeft, kPickerTop, pickerWidth, Twips(natural.height()));

  // The week buttons and "today" in a row under the picker, where this platform's month
  // calendar leaves room for them.
  const int row = kPickerTop + Height(calDate) + 45;
  cmdWeek[1] = new QToolButton(calFrame);
  cmdWeek[1]->setArrowType(Qt::UpArrow);
  cmdWeek[1]->setToolTip("A week back");
  cmdWeek[0] = new QToolButton(calFrame);
  cmdWeek[0]->setArrowType(Qt::DownArrow);
  cmdWeek[0]->setToolTip("A week forward");
  for (int i = 0; i < 2; ++i) {
    QToolButton* b = cmdWeek[static_cast<size_t>(i)];
    b->setObjectName(Indexed("cmdWeek", i));
    PlaceTwips(b, 75 + (1 - i) * (kWeekButtonWidth + 60), row + 30, kWeekButtonWidth, kWeekButtonHeight);
  }
  todayBox = new QWidget(calFrame);
  todayBox->setObjectName("todayBox");
  cmdToday = new QPushButton("today", todayBox);
  cmdToday->setObjectName("cmdToday");
  const int todayWidth = std::max(kTodayWidth, Twips(cmdToday->sizeHint().width()));
  const int todayHeight = std::max(kTodayHeight, Twips(cmdToday->sizeHint().height()));
  const int frameWidth = Width(calDate) + 30;
  PlaceTwips(todayBox, frameWidth - todayWidth - 75, row, todayWidth, todayHeight);
  PlaceTwips(cmdToday, 0, 0, todayWidth, todayHeight);
  PlaceTwips(calFrame, 0, kViewFrameHeight, frameWidth, std::max(2595, row + todayHeight + 75));
  calFrame->hide();
}

void frmCalendar::ConnectEvents() {
  connect(calViewGroup, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    if (checked) calView_Click(id);
  });
  connect(calDate, &QCalendarWidget::clicked, this, [this](QDate d) { calDate_DateClick(qve::DateToSerial(d)); });
  connect(calDate, &QCalendarWidget::selectionChanged, this, [this] { calDate_SelectionChanged(); });
  connect(calDate, &QCalendarWidget::currentPageChanged, this, [this](int year, int month) {
    calDate_PageChanged(year, month);
  });
  connect(cmdToday, &QPushButton::clicked, this, [this] { cmdToday_Click(); });
  connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
  qApp->installEventFilter(this);
}

// ---------------------------------------------------------------------------------------
// The time scale and the hour grid

void frmCalendar::InitTimeScale() {
  const int32_t panelWidth = grid.panelWidth;
  const int32_t panelDesignHeight = grid.panelDesignHeight;
  CalendarGrid::InitTimeScale(grid, Startvariables::SlotMinutes, Startvariables::DisplayFromTime,
                              Startvariables::WorkdayStartTime, Startvariables::WorkdayEndTime);
  grid.panelWidth = panelWidth;
  grid.panelDesignHeight = panelDesignHeight;
  CALENDAR::AppoSelStart = 0;
  CALENDAR::AppoSelEnd = 0;
  CALENDAR::CalView = CALENDAR::kViewNone;
  selectedDate = 0;
  firstShow = true;
}

void frmCalendar::BuildHourGrid() {
  PlaceTwips(HourFrame, 0, Top(HourFrame), Width(HourFrame), DayHeight(grid));
  // The picker panel: the frame 30 wider than the picker, the view buttons a quarter of
  // it each, the task list under the panel.
  SetWidth(calFrame, Width(calDate) + 30);
  SetLeft(calDate, kPickerLeft);
  SetTop(calDate, kPickerTop);
  SetWidth(TodoList, Width(calFrame));
  SetWidth(calViewFrame, Width(calFrame));
  const int buttonWidth = Width(calFrame) / 4;
  for (int i = 0; i < 4; ++i) {
    QPushButton* b = calView[static_cast<size_t>(i)];
    PlaceTwips(b, i * buttonWidth, kViewButtonTop, buttonWidth, kViewButtonHeight);
  }
  calFrame->setFrameStyle(QFrame::Box | QFrame::Plain);
  SetTop(TodoList, Top(calFrame) + Height(calFrame) + 90);
}

int frmCalendar::InnerWidth() const { return Twips(width()); }
int frmCalendar::InnerHeight() const { return Twips(height()); }

void frmCalendar::LayoutWeekView() {
  if (!CalendarGrid::LayoutWeekView(grid, InnerWidth(), InnerHeight())) return;
  PlaceTwips(WeekFrame, 0, 0, InnerWidth() - grid.panelWidth, InnerHeight());
  PlaceTwips(HourFrame, 0, grid.dayFrameHeight - grid.nRowFirst * kRowHeight, grid.gridWidth, DayHeight(grid));
  PlaceTwips(DayFrame, 0, 0, grid.gridWidth, grid.dayFrameHeight);
  DayFrame->raise();
  for (int i = 0; i < 7; ++i) {
    PaintedLabel& label = DLabel[static_cast<size_t>(i)];
    label.visible = i < grid.nNoDays;
    if (label.visible) label.place = {0, i * grid.colWidth + 675, grid.headerHeight, grid.colWidth - kDivider};
  }
  AllDayLbl.place = {static_cast<int32_t>(grid.headerHeight + grid.allDayHeight / 3), 0, 330, kHourColumn};
  const int weekNrHeight = 240;
  weekNr.place = {(grid.headerHeight - weekNrHeight) / 2, 0, weekNrHeight, kHourColumn};
  VScroll1->blockSignals(true);
  VScroll1->setRange(std::min(0, grid.scrollMax), grid.scrollMax);
  VScroll1->setValue(grid.nRowFirst);
  VScroll1->blockSignals(false);
  PlaceTwips(VScroll1, grid.gridWidth, grid.headerHeight, kScrollBar,
             grid.nRowsVisible * kRowHeight + static_cast<int>(grid.allDayHeight));
  VScroll1->raise();
  PlacePickerPanelForWeek();
  DayFrame->update();
  HourFrame->update();
}

void frmCalendar::PlacePickerPanelForWeek() {
  const int left = InnerWidth() - Width(calFrame) - 30;
  SetLeft(calViewFrame, left);
  SetLeft(calFrame, left);
  SetHeight(calFrame, grid.panelDesignHeight);
  SetHeight(TodoList, InnerHeight() - Top(TodoList) - 30);
  SetLeft(TodoList, left);
  SetTop(calFrame, Top(calViewFrame) + Height(calViewFrame));
}

void frmCalendar::VScroll1_Change() {
  grid.nRowFirst = VScroll1->value();
  SetTop(HourFrame, grid.dayFrameHeight - grid.nRowFirst * kRowHeight);
}

void frmCalendar::ShowSelection() {
  selAreaVisible = false;
  selAreaDVisible = false;
  selection = CalendarGrid::PlaceSelection(grid, CALENDAR::AppoSelStart, CALENDAR::AppoSelEnd,
                                           CONVERSION::DateToMinutes(CALENDAR::PeriodFirst));
  if (selection.shown) (selection.allDay ? selAreaDVisible : selAreaVisible) = true;
  if (DayFrame != nullptr) DayFrame->update();
  if (HourFrame != nullptr) HourFrame->update();
}

// ---------------------------------------------------------------------------------------
// The month grid

void frmCalendar::LayoutMonthView() {
  PlaceTwips(monFrame, 0, 0, InnerWidth(), InnerHeight());
  const int top = Top(calViewFrame) + Height(calViewFrame) + 90;
  monthLayout = CalendarGrid::LayoutMonthView(InnerWidth(), Height(monFrame), top);
  const int w = monthLayout.cellWidth;
  const int h = monthLayout.rowHeight;
  for (int b = 0; b < 7; ++b) {
    PaintedLabel& label = monWD[static_cast<size_t>(b)];
    label.place = {top, w * b + kWeekColumn, kWeekdayRow, w};
    // The full name of the (b + 1)-th day counted from the system's first day.
    const int qtDay = (CALENDAR::SystemFirstDayOfWeek() + b + 5) % 7 + 1;
    label.caption = QLocale().dayName(qtDay, QLocale::LongFormat);
    label.visible = true;
  }
  for (int a = 0; a < 6; ++a) {
    const int rowTop = h * a + kWeekdayRow + top;
    PaintedLabel& week = monWeek[static_cast<size_t>(a)];
    week.place = {rowTop + kWeekdayRow, 0, kWeekNumberHeight, kWeekNumberWidth};
    week.visible = true;
    for (int b = 0; b < 7; ++b) {
      const int k = 7 * a + b;
      PaintedLabel& label = monDayLabel[static_cast<size_t>(k)];
      label.place = {rowTop, w * b + kWeekColumn, kDayLabelHeight, w + 15};
      label.visible = true;
      QListWidget* list = monDayList[static_cast<size_t>(k)];
      PlaceTwips(list, w * b + kWeekColumn, rowTop + kWeekdayRow, w + 15, h - 210);
      list->show();
    }
  }
  PlacePickerPanelForMonth();
  monFrame->update();
}

void frmCalendar::PlacePickerPanelForMonth() {
  SetLeft(calViewFrame, InnerWidth() - Width(calFrame) - 60);
  SetTop(calFrame, 0);
  SetLeft(calFrame, (InnerWidth() - Width(calFrame)) / 2);
  // Only the picker's title strip (month, year and arrows) shows above the grid: the
  // panel ends with the strip of this platform's picker, near the designed 510.
  int height = kMonthPanelHeight;
  if (auto* bar = calDate->findChild<QWidget*>("qt_calendar_navigationbar")) {
    const int strip = bar->height() > 0 ? bar->height() : bar->sizeHint().height();
    height = kMonthPickerTop + Twips(bar->y() + strip);
  }
  SetHeight(calFrame, height);
  calFrame->setFrameStyle(QFrame::NoFrame);
  SetTop(calDate, kMonthPickerTop);
  calFrame->raise();
  calViewFrame->raise();
}

// ---------------------------------------------------------------------------------------
// First show and resizing

void frmCalendar::showEvent(QShowEvent* event) {
  CalendarWindow::showEvent(event);
  Form_Resize();
}

void frmCalendar::resizeEvent(QResizeEvent* event) {
  CalendarWindow::resizeEvent(event);
  Form_Resize();
}

void frmCalendar::Form_Resize() {
  const QWidget* main = frmMDI::Instance();
  if (main == nullptr) main = window();
  if (main->width() < kMinLayoutWidthPixels || Twips(main->height()) < kMinLayoutHeightTwips) return;
  if (!isVisible()) return;
  Sections::CalReload = false;
  if (firstShow) {
    calDate->setSelectedDate(qve::SerialToDate(Today()));
    const int view = Startvariables::InitialCalView <= 3 ? Startvariables::InitialCalView : 0;
    ChooseView(view);
  } else if (CALENDAR::CalView == CALENDAR::kViewMonth) {
    LayoutMonthView();
  } else if (CALENDAR::CalView <= CALENDAR::kViewWeek) {
    LayoutWeekView();
    ShowSelection();
    ArrangeAppointments();
  }
  firstShow = false;
}
