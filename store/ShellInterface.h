#pragma once
// What the store asks of the application shell: its main window and the overlay text
// editor. The shell implements it and installs it at start-up; without one installed,
// the store's routines leave the shell's windows alone.
class QPoint;
class QWidget;

class ShellInterface {
 public:
  virtual ~ShellInterface();

  // The main window, or null while there is none.
  virtual QWidget* MainWindow() = 0;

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
