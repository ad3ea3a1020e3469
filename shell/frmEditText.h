#pragma once
// The overlay text editor: a borderless window that lies over a text box of a section
// form, under secure typing, placed and shown modally by Global::ShowEditTextAt.
//
// Before it is shown the caller sets Global::EditTextOwner (a form with a hidden
// QCheckBox child named "recordChanged"), EditTextText, EditTextMargin and
// EditTextButtonRow, and clears the owner's recordChanged. The editor ticks recordChanged
// at every key pressed in its box and at every change the user makes to the text (also
// the characters that the secure hook types); OK hands the text back in EditTextText
// (line breaks as CR LF) with DialogCancelled false; Esc clears recordChanged and sets
// DialogCancelled, after asking message 20 when the text differs from EditTextText.
// Ctrl+Enter is OK.
#include <QDialog>
#include <QPointer>

#include "shell/LowLevelKeys.h"

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

class frmEditText : public QDialog {
  Q_OBJECT

 public:
  explicit frmEditText(QWidget* parent = nullptr);
  ~frmEditText() override;

  // A new editor over the source box (Global::EditTextSource is set to it), its top-left
  // corner at the given screen position, shown modally; returns when it has closed.
  static void ShowAt(QWidget* source, const QPoint& screenTopLeft);
  // The editor while one is shown, else null.
  static frmEditText* Shown();

  QPlainTextEdit* txt;
  QPushButton* cmdEsc;
  QPushButton* cmdOK;
  QLabel* margin;
  QFrame* margin1;
  LowLevelKeys::SecureTyping secureTyping;
  QTimer* const TimerHook;

  // Event handlers, public so tests can run them as the window system would.
  void Form_Load();    // the text, the selection and the size, from the hand-over
  void Form_Resize();  // places the controls in the window
  void Form_Activate();
  void txt_Change();
  void cmdOK_Click();
  void cmdEsc_Click();
  void TimerHook_Timer() { secureTyping.TimerHook_Timer(); }

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;  // the form's key preview
  void done(int result) override;
  void reject() override;  // Esc (and Alt+F4): cmdEsc

 private:
  // Ticks or clears the owner's recordChanged.
  static void SetRecordChanged(bool changed);
  QString EditedText() const;

  bool loading_ = false;
  bool loaded_ = false;
};
