#pragma once
// A one-line input box under secure typing: while it is the foreground window the
// printable keys are typed into its box by the low-level keyboard hook. It hands its
// answer over through Global::DialogResult and Global::DialogCancelled; callers use
// CONTROLS::InputBoxSecure, which shows a new box each time.
#include <QDialog>
#include <string>

#include "shell/LowLevelKeys.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

class frmInputbox : public QDialog {
  Q_OBJECT

 public:
  explicit frmInputbox(QWidget* parent = nullptr);
  ~frmInputbox() override;

  QLabel* lblPrompt;
  QLineEdit* txtInput;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;
  LowLevelKeys::SecureTyping secureTyping;
  QTimer* const TimerHook;

  // Event handlers, public so tests can run them as the window system would.
  void Form_Activate();
  void cmdOK_Click();
  void cmdCancel_Click();
  void TimerHook_Timer() { secureTyping.TimerHook_Timer(); }

 protected:
  void changeEvent(QEvent* event) override;
  void done(int result) override;  // every way out: the hook goes first
  void reject() override;          // Esc, the close box and Alt+F4: Cancel
};

namespace CONTROLS {

// Asks for one line of text in the secure input box, centred on the active window.
// Returns "" when the box was cancelled or left empty, the typed text (untrimmed)
// otherwise. Texts are Windows-1252.
std::string InputBoxSecure(const std::string& prompt, const std::string& title,
                           const std::string& defaultText);

}  // namespace CONTROLS
