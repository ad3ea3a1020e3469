#pragma once
// The shell's side of ShellInterface: what the store asks of the main window, the start
// screen and the overlay editor. app/ installs one at start-up.
#include "store/ShellInterface.h"

class ShellWindows : public ShellInterface {
 public:
  QWidget* MainWindow() override;
  void SetStatusComment(const std::string& text) override;
  void EnableDbMenus(bool enabled) override;
  void SetDbNameBox(const std::string& text) override;
  void StartStandByTimer() override;
  bool StandByTimerRunning() override;
  void SetShowPrivate(bool showPrivate) override;
  void UnloadActiveSection() override;
  void StopIdleWatch() override;
  void ClearClipboard() override;
  void UnloadMainWindow() override;
  void ShowPassphraseDialog(const PassphraseDialogSetup& setup, CRY::SecretText& enteredPassphrase,
                            bool& dialogCancelled) override;
  bool EditTextVisible() override;
  void ShowEditTextAt(QWidget* control, const QPoint& topLeft, bool showSubject) override;
};
