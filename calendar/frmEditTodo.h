#pragma once
// "Task": the modal editor of one task. The To Do window fills it (TaskToForm), shows it
// and reads it back (FormToTask); the editor stores nothing and answers through the
// window's hidden check box recordChanged: 1 after a change closed with OK, 0 when
// nothing changed or Esc left it. It keeps two rules between the due date and the
// completion date, and types the printable keys itself while it is in front.
#include <QDialog>
#include <QPointer>
#include <array>

#include "calendar/TaskDatePicker.h"
#include "shell/LowLevelKeys.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class frmTodo;

class frmEditTodo : public QDialog {
  Q_OBJECT

 public:
  // Widths of the date pickers in twips, which carry their state.
  static constexpr int kPickerEmpty = 510;
  static constexpr int kPickerFilled = 1800;
  static constexpr int kPickerChanged = 2100;
  static constexpr int kPickerBeforeFilling = 600;
  static constexpr int kCompletedBeforeFilling = 1695;

  // owner: the To Do window whose recordChanged the editor sets.
  explicit frmEditTodo(frmTodo* owner);
  ~frmEditTodo() override;

  // Controls.
  std::array<QLabel*, 6> lblTxt{};  // 0, 1, 4 and 5 exist
  QComboBox* cboCategory;
  QPushButton* cmdEditCat;
  QLineEdit* ctlTask;
  QGroupBox* PriFrame;
  std::array<QRadioButton*, 3> ctlPri{};
  QLabel* lblNotes;
  QPlainTextEdit* ctlNote;
  QCheckBox* ctlPrivate;
  TaskDatePicker* ctlDateDue;
  TaskDatePicker* ctlDateCompleted;
  QPushButton* cmdEsc;
  QPushButton* cmdOK;
  LowLevelKeys::SecureTyping secureTyping;
  QTimer* const TimerHook;

  // Event handlers, public so tests can run them as the window system would.
  void Form_Activate();
  void cmdOK_Click();
  void cmdEsc_Click();
  void cmdEditCat_Click();
  void ctlDateDue_Change();
  void ctlDateCompleted_Change();
  void TimerHook_Timer() { secureTyping.TimerHook_Timer(); }
  // Sets the owner's recordChanged to 1.
  void MarkChanged();

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void done(int result) override;  // every way out: the hook goes first
  void reject() override;          // Esc: cmdEsc
  bool eventFilter(QObject* watched, QEvent* event) override;  // the form's key preview

 private:
  void BuildControls();
  void ConnectEvents();
  void SetRecordChanged(bool changed);
  bool RecordChanged() const;

  frmTodo* owner_;
  bool focusedThisShowing_ = false;
};
