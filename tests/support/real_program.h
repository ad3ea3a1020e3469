#pragma once
// The whole program for tests that drive it as a user does: the store's own routines
// behind the real main window, a scripted message box, the modal forms driven by the
// test, and the end of the program recorded instead of carried out. Start() and Stop()
// frame one run; MakeFile() writes a complete database file before the run opens it.
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>

#include "platform/modal.h"
#include "shell/ShellWindows.h"
#include "shell/StoreRoutines.h"
#include "shell/frmMDI.h"
#include "support/msgbox_script.h"

class RealProgram {
 public:
  static inline const QString kPassphrase = QStringLiteral("Tr0ub4dor&3");

  // Points HOME and XDG_RUNTIME_DIR at temporary folders of their own.
  RealProgram();
  ~RealProgram();

  bool valid() const { return home_.isValid() && runtime_.isValid(); }
  QString home() const { return home_.path(); }
  QString runtime() const { return runtime_.path(); }
  // Empties the home folder.
  void clearHome();

  // A fresh store state, the forms driven by driver, the shell and the store routines
  // installed and a new main window (not yet loaded). Each end of the program is
  // counted in endCalls.
  void Start(qve::ModalDriver driver);
  // Closes a file left open, removes the main window and the installed layers and puts
  // the store state back. Returns the message script's problems ("" when none).
  std::string Stop();

  // A complete file with kPassphrase at home()/name, made and closed before the run
  // opens it; "" when it cannot be made.
  QString MakeFile(const QString& name);

  std::unique_ptr<ShellWindows> shell;
  std::unique_ptr<StoreRoutines> routines;
  std::unique_ptr<frmMDI> mdi;
  std::unique_ptr<MsgBoxScript> messages;
  int endCalls = 0;

 private:
  QTemporaryDir home_;
  QTemporaryDir runtime_;
};
