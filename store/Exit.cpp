#include "store/Exit.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QFileInfo>
#include <QWidget>
#include <exception>
#include <string>

#include "platform/cp1252.h"
#include "platform/dao.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "store/CRY.h"
#include "store/Session.h"
#include "store/ShellInterface.h"
#include "store/Startvariables.h"
#include "store/UserSettings.h"
#include "store/db.h"
#include "store/dbKeys.h"

namespace Global {
namespace {

// How often the wait looks whether the "Stand By" timer has stopped.
constexpr int kStandByPollMs = 20;
constexpr const char* kNoDatabaseOpen = "   No database open";
constexpr const char* kFileGone =
    "\r\n\r\nThe database file was moved or deleted while it was open. The database is closed; "
    "the last changes to the preferences could not be saved.";

std::string ShownPath(const std::string& path) { return qve::ToBytes(qve::PathToQString(path)); }

// Set while the exit routine unloads the main window, whose unload handler enters the
// routine again.
bool g_unloadingMainWindow = false;

void SetMainWindowBusy(bool busy) {
  ShellInterface* shell = Shell();
  QWidget* main = shell ? shell->MainWindow() : nullptr;
  if (!main) return;
  if (busy) main->setCursor(Qt::WaitCursor);
  else main->unsetCursor();
}

// A failed write while the file is closed: the user learns that something was not saved.
void ReportCloseFailure(const std::exception& e) {
  qve::MsgBox(e.what(), qve::vbExclamation);
}

}  // namespace

void WaitForStandByTimer() {
  ShellInterface* shell = Shell();
  if (!shell) return;
  shell->StartStandByTimer();
  if (!shell->StandByTimerRunning()) return;
  QEventLoop loop;
  QTimer poll;
  poll.setInterval(kStandByPollMs);
  QObject::connect(&poll, &QTimer::timeout, &loop, [&loop] {
    if (!Shell() || !Shell()->StandByTimerRunning()) loop.quit();
  });
  poll.start();
  loop.exec();
}

void StandBy() {
  ShellInterface* shell = Shell();
  if (!shell) return;
  QPointer<QWidget> active = QApplication::activeWindow();
  if (active) active->setCursor(Qt::WaitCursor);
  QCoreApplication::processEvents();
  if (active) active->setEnabled(false);
  shell->SetStatusComment(db::kStandBy);
  SetMainWindowBusy(true);
  WaitForStandByTimer();
  if (Shell()) Shell()->SetStatusComment("");
  SetMainWindowBusy(false);
  if (active) {
    active->setEnabled(true);
    active->unsetCursor();
  }
}

void CloseDatabase() {
  ShellInterface* shell = Shell();
  // The section window goes first: its unload stores its last-used category in the
  // preferences, which are written next.
  if (shell) {
    try {
      shell->UnloadActiveSection();
    } catch (const std::exception&) {
      // A window that cannot be unloaded does not keep the file open.
    }
  }
  // Without a key pool nothing could be enciphered, and writing would spoil the rows. A
  // file moved or deleted while open takes no writes (the engine would make a new, empty
  // file in its place); the session ends all the same and the user learns why nothing was
  // saved.
  const bool fileThere = QFileInfo::exists(qve::PathToQString(db::CurrentDbPath));
  if (!fileThere && db::DatabaseOpen) qve::MsgBox(ShownPath(db::CurrentDbPath) + kFileGone, qve::vbExclamation);
  if (CRY::KeyPoolLoaded() && fileThere) {
    try {
      Startvariables::SaveStartVariables();
    } catch (const std::exception& e) {
      ReportCloseFailure(e);
    }
    db::WriteSystemInfo();  // its result is not looked at: the row is written at every close
  }
  db::WipeOpeningSecrets(true);  // everything that could still hold a secret of the file or its user
  CRY::WipeString(db::PinCode);  // the closed file's PIN; the next file loads its own
  // The check hash lets a guess be tested without the key derivation: the whole user goes.
  CRY::WipeString(db::CurrentUser.CheckHash);
  CRY::WipeString(db::CurrentUser.UserName);
  db::CurrentUser = db::UserInfo();
  db::DatabaseOpen = 0;
  if (shell) shell->SetDbNameBox(kNoDatabaseOpen);
  try {
    db::MainDatabase.Close();
  } catch (const std::exception&) {
    // A handle that is not open has nothing to close.
  }
}

void ExitProgram() {
  if (db::DatabaseOpen) CloseDatabase();
  db::WipeOpeningSecrets(false);
  CRY::WipeString(db::PinCode);
  ShellInterface* shell = Shell();
  if (shell) {
    shell->StopIdleWatch();
    shell->ClearClipboard();
  }
  // Entered again from the main window's unload: the first entry ends the program.
  if (g_unloadingMainWindow) return;
  g_unloadingMainWindow = true;
  if (shell) shell->UnloadMainWindow();
  g_unloadingMainWindow = false;
  qve::EndProgram(0);
}

}  // namespace Global
