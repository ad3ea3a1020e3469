#include "support/real_program.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>

#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "shell/Sections.h"
#include "shell/frmPW.h"
#include "store/Exit.h"
#include "store/Session.h"
#include "store/TimeOut.h"
#include "store/db.h"
#include "support/fake_shell.h"
#include "support/session_fixture.h"

RealProgram::RealProgram() {
  qputenv("HOME", home_.path().toUtf8());
  qputenv("XDG_RUNTIME_DIR", runtime_.path().toUtf8());
}

RealProgram::~RealProgram() = default;

void RealProgram::clearHome() {
  QDir(home_.path()).removeRecursively();
  QDir().mkpath(home_.path());
}

void RealProgram::Start(qve::ModalDriver driver) {
  ResetStoreState();
  Sections::CurrentSection = 0;
  Sections::ShowPrivate = false;
  TimeOut::ModalBusy = true;
  endCalls = 0;
  qve::SetEndProgramHandler([this](int) { ++endCalls; });
  qve::SetModalDriver(std::move(driver));
  messages = std::make_unique<MsgBoxScript>();
  shell = std::make_unique<ShellWindows>();
  SetShell(shell.get());
  routines = std::make_unique<StoreRoutines>();
  SetStore(routines.get());
  frmPW::SetExitProgram(Global::ExitProgram);
  mdi = std::make_unique<frmMDI>();
}

std::string RealProgram::Stop() {
  // Whatever a test left open is closed the way the program closes it.
  if (db::DatabaseOpen) Global::CloseDatabase();
  mdi.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  frmMDI::AnotherInstanceRunning = nullptr;
  frmPW::SetExitProgram(nullptr);
  SetStore(nullptr);
  routines.reset();
  SetShell(nullptr);
  shell.reset();
  qve::SetModalDriver(nullptr);
  qve::SetEndProgramHandler(nullptr);
  std::string problems = messages ? messages->problems() : std::string();
  messages.reset();
  ResetStoreState();
  return problems;
}

QString RealProgram::MakeFile(const QString& name) {
  const QString path = home_.path() + "/" + name;
  {
    FakeShell maker;
    maker.type(qve::ToBytes(kPassphrase));
    db::CurrentDbPath = qve::PathFromQString(path);
    db::UsePresetDbPath = true;
    if (db::CreateNewDatabase() != 0) return QString();
    Global::CloseDatabase();
  }
  // The maker's shell is gone; the main window's is the one again.
  SetShell(shell.get());
  ResetStoreState();
  return path;
}
