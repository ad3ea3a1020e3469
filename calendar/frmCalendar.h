#pragma once
// The calendar section's window: the day, working-week, week and month views of the
// appointments, the picker panel at the right edge (the four view buttons, the month
// picker with "today" and the week buttons) and the task list beside the week views.
// It keeps the view state (CalView, PeriodFirst, PeriodLast, the selected date, the month
// grid's first day), chooses dates from every source within the calendar's date limits,
// paints the day headers and the month cells, and decides when the appointments are read
// again (CalReload). Geometry is designed in twips (calendar/CalendarGrid.h); the views
// are custom-painted widgets (calendar/CalendarViews.h).
#include <QColor>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "calendar/AppointmentLayout.h"
#include "calendar/CALENDAR_Appointment.h"
#include "calendar/CalendarGrid.h"
#include "shell/Sections.h"

class QButtonGroup;
class QCalendarWidget;
class QFrame;
class QListWidget;
class QPushButton;
class QScrollBar;
class QToolButton;
class QTreeWidget;
class AppointmentBox;
class AppointmentStripe;
class CalendarDayFrame;
class CalendarTodoList;
class CalendarHourFrame;
class CalendarMonthFrame;
class frmCalendarMouse;

class frmCalendar : public CalendarWindow {
 public:
  // Below this main window width (pixels) or height (twips) a resize lays nothing out.
  static constexpr int kMinLayoutWidthPixels = 656;
  static constexpr int kMinLayoutHeightTwips = 470;
  static constexpr int kMonthCells = 42;

  // Reads the occurrences of a period (first and last day as date values) into the two
  // arrays, element 0 unused; CALENDAR::GetAppointmentsInPeriod unless a test replaces it.
  using PeriodReaderFn = std::function<void(double, double, std::vector<int32_t>&, std::vector<int32_t>&)>;
  static PeriodReaderFn PeriodReader;

  // The window's load.
  frmCalendar();
  ~frmCalendar() override;

  // --- operations the main window calls ---
  void mnuNewAppointment() override;
  void mnuNewAlldayEvent() override;
  void mnuGotoToday() override;
  void mnuCalendarRCAppoOpen() override;
  void mnuCalendarRCAppoDelete() override;
  void mnuArchive() override;
  void Import(std::string& source) override;
  // Adds to the search list LV a row for each appointment whose record holds the text
  // (lower-cased in place unless the search is case-sensitive); private ones only while
  // private records are shown. Row: "Calendar", the user number, the start; the fPK as
  // text in data(0, Qt::UserRole).
  void FindString(std::string& text, bool caseSensitive, QTreeWidget* LV);
  void TodoList_DblClick() override;
  // Draws the period's appointments, reading them again only while CalReload is set (and
  // then refilling the task list); a week view without CalReload only lays out again.
  void DrawAppointments() override;
  void SetCalDate(double date) override;  // frmCalendar_goto.cpp
  // Places the drawn boxes again after a change of column width.
  void ArrangeAppointments();
  // Puts the icon prefix of the flags before the box's text, sets the fonts and colours
  // and returns the box's rich text.
  QString FormatAppoText(AppointmentBox* box, bool alarm, bool isPrivate, bool recurring, bool hasNotes);
  // The box text without its icon prefix.
  static QString StripIcons(const QString& text);
  void LoadTodoList();

  // --- choosing a view and a date ---
  void calView_Click(int i);
  // Chooses a date: the date limits (messages 149 and 150), then the period, the
  // headers or cells and, when the date left the period, a new reading.
  void calDate_DateClick(double date);
  // The picker's value changed (by a click, a key or a program such as the search's Go
  // To): the calendar follows it unless the change is its own.
  void calDate_SelectionChanged();
  // The picker's arrows turned its page to another month: its value follows by whole
  // months, as the month view's title strip is the picker's only part shown there.
  void calDate_PageChanged(int year, int month);
  void cmdToday_Click();
  // Any button: a week forward (0) or back (1).
  void cmdWeek_MouseDown(int i);
  void monDayLabel_Click(int k);
  void monDayLabel_DblClick(int k);
  void monDayList_DblClick(int k);
  // A press on a month cell's list; hit is the entry under the pointer (-1 none) as the
  // list's own hit test finds it, so that a scrolled list gives the entry shown there.
  void monDayList_MouseDown(int k, Qt::MouseButton button, int hit);
  // A release on header i at (x, y) twips of the header.
  void DLabel_MouseUp(int i, double x, double y);
  void Form_KeyDown(int keyCode);
  void Form_Resize();
  void VScroll1_Change();

  // --- painting the views' state ---
  void ShowViewFrames();
  void ShowDayHeaders(double date);
  void ShowMonthDays(double date);
  void InitAppoFields();

  // --- the grid (CalendarGrid) applied to the widgets ---
  void InitTimeScale();
  void BuildHourGrid();
  void LayoutWeekView();
  void LayoutMonthView();
  void ShowSelection();

  // The picker's value and today as date values (day serials).
  double PickerValue() const;
  static double Today();

  // --- window state ---
  CalendarGrid::Grid grid;
  double selectedDate = 0;
  bool firstShow = true;
  double monthFirst = 0;
  int32_t nMonthStartCol = 1;
  int32_t nMonthDays = 0;
  double gridFirst = 0;
  CALENDAR::AppoFieldTable fields;
  // The occurrences of the last reading (element 0 unused) and how often it read.
  std::vector<int32_t> periodPk, periodStart;
  bool periodFilled = false;
  int periodReads = 0;
  int32_t periodFirstMinute = 0, periodEndMinute = 0;

  // --- the drawn appointments (calendar/frmCalendar_draw.cpp) ---
  using AppoEntry = CALENDAR::AppoEntry;
  // One entry per occurrence of the last full draw (entry e for period position e + 1).
  std::vector<AppoEntry> appoEntries;
  // The boxes the last draw filled, and for each box position the entry it shows.
  int32_t timedBoxCount = 0;
  int32_t allDayBoxCount = 0;
  std::vector<int32_t> timedEntryList;
  std::vector<int32_t> allDayEntryList;
  // Timed boxes and their stripes on HourFrame, all-day ones on DayFrame; element 0 of
  // each exists from the load, hidden; the others are made when a draw needs them.
  std::vector<AppointmentBox*> appo;
  std::vector<AppointmentStripe*> stripe;
  std::vector<AppointmentBox*> appoD;
  std::vector<AppointmentStripe*> stripeD;

  // A painted label: its colours, caption and place in twips.
  struct PaintedLabel {
    QColor back;
    QColor fore;
    bool bold = false;
    bool visible = false;
    QString caption;
    CalendarGrid::Rect place;
  };
  std::array<PaintedLabel, 7> DLabel;
  PaintedLabel weekNr, AllDayLbl;
  std::array<PaintedLabel, 7> monWD;
  std::array<PaintedLabel, 6> monWeek;
  std::array<PaintedLabel, kMonthCells> monDayLabel;
  // The selection boxes (selArea on the hour grid, selAreaD in the all-day band).
  CalendarGrid::Selection selection;
  bool selAreaVisible = false;
  bool selAreaDVisible = false;
  CalendarGrid::MonthLayout monthLayout;

  // --- controls ---
  QWidget* WeekFrame = nullptr;
  CalendarDayFrame* DayFrame = nullptr;
  CalendarHourFrame* HourFrame = nullptr;
  QScrollBar* VScroll1 = nullptr;
  CalendarMonthFrame* monFrame = nullptr;
  std::array<QListWidget*, kMonthCells> monDayList{};
  QWidget* calViewFrame = nullptr;
  std::array<QPushButton*, 4> calView{};
  QButtonGroup* calViewGroup = nullptr;
  QFrame* calFrame = nullptr;
  QCalendarWidget* calDate = nullptr;
  QWidget* todayBox = nullptr;
  QPushButton* cmdToday = nullptr;
  std::array<QToolButton*, 2> cmdWeek{};
  CalendarTodoList* TodoList = nullptr;

  // Selecting, creating, moving and resizing with the mouse (calendar/frmCalendar_mouse.h);
  // made last and destroyed first, as it reads the boxes above.
  std::unique_ptr<frmCalendarMouse> mouse;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void BuildAppointmentBoxes();
  void ClearAppointments();
  void HideUnusedBoxes();
  void ReadAppointmentEntries();
  void AddMonthLine(const AppoEntry& entry);
  void ShowAppointmentBoxes();
  void ShowBox(int32_t e, bool allDay);
  int BandHeight() const;  // twips of the all-day band under the headers
  // Unloaded box members wait hidden here for the next draw that loads members again.
  struct SpareBoxes {
    std::vector<AppointmentBox*> appo, appoD;
    std::vector<AppointmentStripe*> stripe, stripeD;
  } spareBoxes_;
  void BuildPickerPanel();
  void BuildMonthFrame();
  void ConnectEvents();
  void PlacePickerPanelForWeek();
  void PlacePickerPanelForMonth();
  void ShowLimitMessage(int message, int32_t limitSerial);
  // Chooses the view button; choosing a button that is not chosen yet runs the change.
  void ChooseView(int i);
  int InnerWidth() const;
  int InnerHeight() const;
  bool inDoubleClick_ = false;
};
