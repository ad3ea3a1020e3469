#include "shell/ShellWindows.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "platform/cp1252.h"
#include "shell/ControlClipboard.h"
#include "shell/PassphraseDialog.h"
#include "shell/Sections.h"
#include "shell/TimeOutWatch.h"
#include "shell/frmEditText.h"
#include "shell/frmMDI.h"
#include "shell/frmSplash.h"

QWidget* ShellWindows::MainWindow() { return frmMDI::Instance(); }

void ShellWindows::SetStatusComment(const std::string& text) {
  if (frmMDI* mdi = frmMDI::Instance()) mdi->staBar1Panel("comment")->setText(qve::FromBytes(text));
}

void ShellWindows::EnableDbMenus(bool enabled) {
  if (frmMDI* mdi = frmMDI::Instance()) mdi->EnableDbMenus(enabled);
}

void ShellWindows::SetDbNameBox(const std::string& text) {
  if (frmMDI* mdi = frmMDI::Instance()) mdi->SplashWindow(true)->txtDbName->setText(qve::FromBytes(text));
}

void ShellWindows::StartStandByTimer() {
  if (frmMDI* mdi = frmMDI::Instance()) mdi->timerPW->start();
}

bool ShellWindows::StandByTimerRunning() {
  frmMDI* mdi = frmMDI::Instance();
  return mdi != nullptr && mdi->timerPW->isActive();
}

void ShellWindows::SetShowPrivate(bool showPrivate) {
  Sections::ShowPrivate = showPrivate;
  if (frmMDI* mdi = frmMDI::Instance()) {
    mdi->Toolbar1Button("Lock")->setEnabled(showPrivate);
    mdi->mnuViewShowPrivate_Switch();
  }
}

void ShellWindows::UnloadActiveSection() {
  if (frmMDI* mdi = frmMDI::Instance()) mdi->UnloadActiveSection();
}

void ShellWindows::StopIdleWatch() { TimeOut::StopIdleWatch(); }

void ShellWindows::ClearClipboard() { ControlClipboard::ClearClipboard(); }

void ShellWindows::UnloadMainWindow() {
  if (frmMDI* mdi = frmMDI::Instance()) mdi->close();
}

void ShellWindows::ShowPassphraseDialog(const PassphraseDialogSetup& setup, CRY::SecretText& enteredPassphrase,
                                        bool& dialogCancelled) {
  PassphraseDialog::Show(setup, enteredPassphrase, dialogCancelled, frmMDI::Instance());
}

bool ShellWindows::EditTextVisible() { return frmEditText::Shown() != nullptr; }

// topLeft is in the coordinates of the control's parent: the editor goes to the same
// place on the screen. It never has a subject line.
void ShellWindows::ShowEditTextAt(QWidget* control, const QPoint& topLeft, bool) {
  if (control == nullptr) return;
  QWidget* parent = control->parentWidget();
  frmEditText::ShowAt(control, parent != nullptr ? parent->mapToGlobal(topLeft) : topLeft);
}
