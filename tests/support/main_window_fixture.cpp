#include "support/main_window_fixture.h"

#include <QCoreApplication>
#include <QEvent>

MainWindowOverFakeStore::MainWindowOverFakeStore(bool shown) {
  store = std::make_unique<FakeStore>();
  shell = std::make_unique<ShellWindows>();
  SetShell(shell.get());
  messages = std::make_unique<MsgBoxScript>();
  mdi = std::make_unique<frmMDI>();
  store->testOpenResult = 0;
  store->recentPath = "/data/Work.qve";
  mdi->MDIForm_Load();
  if (!shown) return;
  mdi->resize(1200, 900);
  mdi->show();
}

MainWindowOverFakeStore::~MainWindowOverFakeStore() {
  mdi.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  SetShell(nullptr);
  shell.reset();
  store.reset();
  messages.reset();
}
