#pragma once
// The main window over a fake store, as the section tests drive it: the shell's windows
// installed, scripted message boxes, the window loaded (its test open of "/data/Work.qve"
// succeeds) and, unless told otherwise, sized 1200 x 900 and shown. Destroying it removes the window, runs the
// deferred deletions and uninstalls the shell; the test checks the message script first.
#include <memory>

#include "shell/ShellWindows.h"
#include "shell/frmMDI.h"
#include "support/fake_store.h"
#include "support/msgbox_script.h"

class MainWindowOverFakeStore {
 public:
  explicit MainWindowOverFakeStore(bool shown = true);
  ~MainWindowOverFakeStore();
  MainWindowOverFakeStore(const MainWindowOverFakeStore&) = delete;
  MainWindowOverFakeStore& operator=(const MainWindowOverFakeStore&) = delete;

  std::unique_ptr<FakeStore> store;
  std::unique_ptr<ShellWindows> shell;
  std::unique_ptr<MsgBoxScript> messages;
  std::unique_ptr<frmMDI> mdi;
};
