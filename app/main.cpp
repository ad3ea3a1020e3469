// Quorvane: entry point. Sets the regional formats from the system and starts the
// application.
#include <QApplication>
#include <QLocale>

#include "shell/InstanceLock.h"
#include "shell/PlaceholderSections.h"
#include "shell/ShellWindows.h"
#include "shell/frmMDI.h"

namespace Start {

// Wires the layers and shows the main window, whose load opens a database.
int Main(QApplication& app) {
  PlaceholderSections::RegisterAll();
  ShellWindows shell;
  SetShell(&shell);
  frmMDI::AnotherInstanceRunning = InstanceLock::AnotherInstanceRunning;
  frmMDI mainWindow;
  mainWindow.MDIForm_Load();
  const int code = app.exec();
  SetShell(nullptr);
  return code;
}

}  // namespace Start

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setOrganizationName("Zendrevo");
  QApplication::setApplicationName("Quorvane");
  QLocale::setDefault(QLocale::system());
  return Start::Main(app);
}
