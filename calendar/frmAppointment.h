#pragma once
// "Appointment": the modal editor of one appointment. The calendar sets the hand-over
// variables of CALENDAR (AppoIsNew, AppoPK, AppoSelStart, AppoSelEnd, AppoSelAllDay),
// shows it through qve::RunModal and reads Global::DialogResult afterwards (the stored
// start as a date value after OK, "" after Esc) and Sections::CalReload.
//
// The state lives in an AppointmentEditorModel; the controls show it and hand every
// user action to it. While the window is in front, secure typing writes the printable
// keys into the focused control itself.
#include <QDialog>
#include <array>

#include "calendar/AppointmentEditorModel.h"
#include "shell/LowLevelKeys.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QTimer;

class frmAppointment : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kDurationRepeatMs = 180;

  // calendarDate: the value of the calendar's month picker (a date value, 0 for none).
  explicit frmAppointment(double calendarDate, QWidget* parent = nullptr);
  ~frmAppointment() override;

  CALENDAR::AppointmentEditorModel model;

  // ---- controls ----
  QDateEdit* ctlDate;
  QCheckBox* ctlAllday;
  QFrame* TimeFrame;
  std::array<QLabel*, 3> lblTime{};
  std::array<QLineEdit*, 3> ctlHH{};
  std::array<QLineEdit*, 3> ctlNN{};
  QWidget* DurationStrip;
  std::array<QPushButton*, 2> cmdDuration{};
  QSlider* SliderHH0;
  QSlider* SliderNN0;
  QSlider* SliderHH1;
  QSlider* SliderNN1;
  QCheckBox* ctlPrivate;
  QGroupBox* AlarmFrame;
  QCheckBox* ctlAlarmYN;
  QComboBox* ctlAlarmAnticipate;
  QLabel* lblSubject;
  QPlainTextEdit* ctlSubject;
  QLabel* lblLocation;
  QPlainTextEdit* ctlLocation;
  QLabel* lblNotes;
  QPlainTextEdit* ctlNotes;
  QPushButton* cmdEsc;
  QPushButton* cmdOK;
  QTimer* tmrDuration;
  LowLevelKeys::SecureTyping secureTyping;
  QTimer* const TimerHook;

  // The recurrence panel.
  QGroupBox* RedoFrame;
  std::array<QRadioButton*, 5> Redo{};
  QWidget* RedoAltFrame;
  std::array<QRadioButton*, 2> RedoAlt{};
  QFrame* RedoFrD0;
  QFrame* RedoFrD1;
  QFrame* RedoFrW;
  QFrame* RedoFrM0;
  QFrame* RedoFrM1;
  QFrame* RedoFrY0;
  QFrame* RedoFrY1;
  std::array<QLineEdit*, 4> QQ{};
  std::array<QCheckBox*, 7> RedoWD{};
  QLabel* lblRedoM0;
  QLabel* lblRedoY0;
  std::array<QComboBox*, 2> cboRedoWhen{};
  std::array<QComboBox*, 2> cboRedoWeekday{};
  QComboBox* cboRedoMonth1;
  QFrame* RedoEndFrame;
  QDateEdit* ctlDateStartRedo;
  QDateEdit* ctlDateEndRedo;
  std::array<QRadioButton*, 3> RedoEnd{};
  QLineEdit* occ;

  // ---- event handlers, public so tests can run them as the window system would ----
  void Form_Activate();
  void cmdOK_Click();
  void cmdEsc_Click();
  void cmdDuration_MouseDown(int index);
  void cmdDuration_MouseUp();
  void tmrDuration_Timer();
  void TimerHook_Timer() { secureTyping.TimerHook_Timer(); }
  // Validate of a time box (hour: ctlHH, else ctlNN); false keeps the focus there.
  bool ValidateTimeBox(QLineEdit* box);
  // Copies the model into the controls.
  void ShowModel();
  void ShowRedoControls();
  void ArrangeRedoFrames();

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;  // the title bar: unloads, nothing else
  void done(int result) override;                // every way out: the hook goes first
  void reject() override;                        // the Esc key: cmdEsc
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void BuildTimeFrame();
  void BuildRedoPanel();
  void BuildRedoEndFrame();
  void FillLists();
  void FitToContents();
  void ConnectEvents();
  void ConnectRedoEvents();
  void SliderMoved(int index);
  bool FilterKey(QLineEdit* box, QKeyEvent* key);
  int TimeBoxIndex(QLineEdit* box, bool* hour) const;

  double calendarDate_;
  int innerWidth_ = 0;  // pixels
  bool activated_ = false;
  bool filling_ = false;  // set while ShowModel writes the controls
};
