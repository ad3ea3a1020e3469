// Quorvane: entry point. Sets the regional formats from the system, loads the
// cryptographic providers and starts the application.
#include <QApplication>
#include <QLocale>
#include <cstdio>
#include <string>

#include "address/PalmImportHook.h"
#include "address/frmAddress.h"
#include "budget/frmBudget.h"
#include "calendar/CALENDAR_Appointment.h"
#include "calendar/ImportHooks.h"
#include "calendar/frmCalendar.h"
#include "calendar/frmTodo.h"
#include "importers/ImportOutlook.h"
#include "importers/PalmAddressImport.h"
#include "importers/PalmDatebookImport.h"
#include "importers/PalmMemoImport.h"
#include "importers/PalmTodoImport.h"
#include "notes/frmClassified.h"
#include "notes/frmDiary.h"
#include "notes/ImportHooks.h"
#include "notes/frmNotepad.h"
#include "platform/crypto.h"
#include "platform/msgbox.h"
#include "platform/processguard.h"
#include "shell/InstanceLock.h"
#include "shell/ShellWindows.h"
#include "shell/StoreRoutines.h"
#include "shell/frmMDI.h"
#include "shell/frmPW.h"
#include "store/Exit.h"

namespace Start {

// Wires the layers and shows the main window, whose load opens a database.
int Main(QApplication& app) {
  Sections::RegisterSectionFactory(Sections::kAddress, [] { return new frmAddress; });
  Sections::RegisterSectionFactory(Sections::kDiary, [] { return new frmDiary; });
  Address::SetPalmAddressImport(ImportPalm::ImportPalmAddressbook);
  Address::SetOutlookAddressImport(
      [](const std::function<void()>& reloadWindow) { ImportOutlook::ImportOutlookAddressbook(reloadWindow); });
  Calendar::SetPalmDatebookImport(ImportPalm::ImportPalmDatebook);
  Calendar::SetOutlookCalendarImport([] { ImportOutlook::ImportOutlookCalendar(CALENDAR::InitAppoFields()); });
  Calendar::SetPalmTodoImport(ImportPalm::ImportPalmTodo);
  Notes::SetPalmMemoImport(ImportPalm::ImportPalmMemopad);
  Sections::RegisterSectionFactory(Sections::kMemo, [] { return new frmNotepad; });
  Sections::RegisterSectionFactory(Sections::kConfidential, [] { return new frmClassified; });
  Sections::RegisterSectionFactory(Sections::kBudget, [] { return new frmBudget; });
  Sections::RegisterSectionFactory(Sections::kCalendar, [] { return new frmCalendar; });
  Sections::RegisterSectionFactory(Sections::kTodo, [] { return new frmTodo; });
  ShellWindows shell;
  SetShell(&shell);
  StoreRoutines routines;
  SetStore(&routines);
  frmPW::SetExitProgram(Global::ExitProgram);
  frmMDI::AnotherInstanceRunning = InstanceLock::AnotherInstanceRunning;
  frmMDI mainWindow;
  // A desktop logging out ends the program as File > Exit does: the file is closed and
  // the secrets are wiped.
  qve::RouteTerminationSignals([&mainWindow] { mainWindow.mnuFileQuit_Click(); });
  mainWindow.MDIForm_Load();
  const int code = app.exec();
  SetStore(nullptr);
  SetShell(nullptr);
  return code;
}

}  // namespace Start

int main(int argc, char** argv) {
  // A crash while a file is open must not write the key pool into a core file.
  qve::DisableCoreDumps();
  // The built-in browser's web engine shares its drawing contexts with the windows.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QApplication::setOrganizationName("Zendrevo");
  QApplication::setApplicationName("Quorvane");
  QLocale::setDefault(QLocale::system());
  // Every stored value is enciphered with Blowfish, which OpenSSL keeps in its legacy
  // provider. Without it no file can be read, so the program stops instead.
  std::string error;
  if (!qve::crypto::LoadProviders(&error)) {
    const std::string text = "Quorvane cannot start: the OpenSSL legacy provider (Blowfish) is not "
                             "available.\n" + error;
    std::fprintf(stderr, "%s\n", text.c_str());
    qve::MsgBox(text, qve::vbCritical);
    return 1;
  }
  return Start::Main(app);
}
