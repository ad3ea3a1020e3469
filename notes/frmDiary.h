#pragma once
// The diary (section 13): the week of a chosen day as seven day panels, or the chosen day
// alone in one large panel, a month view for choosing the day, an up-down control that
// steps a day or a week, and "1" and "7" for the layout. A panel's text is never typed
// into it: a mouse click on the panel opens the shell's overlay editor over its text box,
// and the text it returns is stored as the day's row. Shown only while private records
// are shown (the main window closes it when they are hidden).
#include <QDate>
#include <array>
#include <optional>

#include "notes/DiaryRecord.h"
#include "shell/Sections.h"

class QCalendarWidget;
class QCheckBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

class frmDiary : public DiaryWindow {
  Q_OBJECT

 public:
  frmDiary();  // the window's load
  ~frmDiary() override;

  // Lays the window out for the date of calDate, loading its week first when it is
  // another week. Run by the month view, stepping, a click on a panel and the search.
  void calDate_Click();
  void ShowDay(double date) override;

  // --- handlers and routines, public so tests can run them as the window system would ---
  void diaPeriod_Click(int p);
  void diaMoveDay_DownClick();
  void diaMoveDay_UpClick();
  void txtMargin_Click(int i);
  void txtInput_MouseUp(int i);
  void Form_Resize();
  void LoadDiaryWeek(const QDate& d);
  void SaveDiaryEntry(int i);
  void ShowDayCaptions(const QDate& d);
  // The date of calDate, and setting it without running its handling.
  QDate CalDate() const;
  void SetCalDate(const QDate& d);

  // The fPK of panel i's row as text, "-1" without one.
  const std::string& txtInputTag(int i) const { return Week[static_cast<size_t>(i)].Tag; }

  // Controls.
  QLabel* lblTitel;
  QFrame* diaPeriodFrame;
  std::array<QPushButton*, 2> diaPeriod{};
  QFrame* diaMoveDay;
  QToolButton* diaMoveDayUp;
  QToolButton* diaMoveDayDown;
  QCalendarWidget* calDate;
  std::array<QLabel*, DiaryRecord::kDays> txtMargin{};
  std::array<QPlainTextEdit*, DiaryRecord::kDays> txtInput{};
  QCheckBox* recordChanged;

  // The first day of the shown week; no value until the first layout.
  std::optional<QDate> DiaryWeekStart;
  DiaryRecord::DiaryWeek Week;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  int PanelOf(QObject* watched) const;
};
