#pragma once
// What the store asks of the application shell: its main window, the status line, the
// database menus, the start screen's file-name box, the "Stand By" timer, the private
// records switch after login, the open section window, the idle watch and the clipboard
// wipe at exit, the passphrase dialog, and the overlay text editor. The
// shell implements it and installs it at start-up; without one installed, the store's
// routines leave the shell's windows alone.
#include <string>

#include "store/CRY.h"

class QPoint;
class QWidget;

// How the store sets up the passphrase and PIN dialog before it is shown. Texts are
// Windows-1252 bytes.
struct PassphraseDialogSetup {
  std::string caption = "Quorvane";
  std::string title;            // lblTitle
  bool titleVisible = true;
  std::string prompt;           // lblPrompt
  bool lengthCheck = true;      // chkPwLength: OK needs more than 7 characters
  bool confirm = false;         // chkConfirm: a new passphrase is typed twice
  bool qualityCheck = false;    // chkCheckPWquality: warn about a weak passphrase
  std::string showClearCaption = "Show Passphrase in clear";  // chkShowClear
};

class ShellInterface {
 public:
  virtual ~ShellInterface();

  // The main window, or null while there is none.
  virtual QWidget* MainWindow() = 0;

  // The main window's status bar panel "comment" (a Windows-1252 text; "" empties it).
  virtual void SetStatusComment(const std::string& text) = 0;

  // Enables or disables the Edit, View and Tools menus and the toolbar's "Find" button.
  virtual void EnableDbMenus(bool enabled) = 0;

  // The start screen's file-name box (a Windows-1252 text). Loads the start screen,
  // without showing it, when it is not loaded.
  virtual void SetDbNameBox(const std::string& text) = 0;

  // The "Stand By" timer (2000 ms, one shot): starts it; running is true until its tick.
  virtual void StartStandByTimer() = 0;
  virtual bool StandByTimerRunning() = 0;

  // After login: sets the shell's show-private state, the toolbar's "Lock" button
  // (enabled exactly while private records are shown) and the View menu's caption. The
  // open section is not reloaded.
  virtual void SetShowPrivate(bool showPrivate) = 0;

  // Unloads the open section window, unless the start screen is what is shown.
  virtual void UnloadActiveSection() = 0;

  // At exit: removes the idle watch's hooks; overwrites and empties the clipboard.
  virtual void StopIdleWatch() = 0;
  virtual void ClearClipboard() = 0;

  // Unloads (closes) the main window. Its unload handler runs the exit routine again,
  // which must therefore be safe to enter a second time.
  virtual void UnloadMainWindow() = 0;

  // Shows the passphrase dialog (frmPW) set up as given, modally, and returns when it
  // has closed: dialogCancelled is its DialogCancelled; enteredPassphrase (wiped first)
  // receives a copy of its EnteredPassphrase, after which the dialog wipes its own.
  virtual void ShowPassphraseDialog(const PassphraseDialogSetup& setup, CRY::SecretText& enteredPassphrase,
                                    bool& dialogCancelled) = 0;

  // True while the overlay text editor is shown.
  virtual bool EditTextVisible() = 0;
  // Shows the overlay text editor modally with its top-left corner at topLeft (pixels,
  // in the coordinates of control's parent) and returns when it closes. The editor
  // takes its text from Global::EditTextSource.
  virtual void ShowEditTextAt(QWidget* control, const QPoint& topLeft, bool showSubject) = 0;
};

// The installed shell, or null.
ShellInterface* Shell();
// Installs the shell (null removes it). The caller keeps ownership.
void SetShell(ShellInterface* shell);
