#pragma once
// A shell for store tests: a plain widget as the main window, and a record of every
// request the store makes of the shell.
#include <QPoint>
#include <QWidget>
#include <string>
#include <vector>

#include "store/ShellInterface.h"

class FakeShell : public ShellInterface {
 public:
  struct EditTextCall {
    QWidget* control;
    QPoint topLeft;
    bool showSubject;
  };

  FakeShell() { SetShell(this); }
  ~FakeShell() override { SetShell(nullptr); }

  QWidget* MainWindow() override { return mainWindow; }
  void SetStatusComment(const std::string& text) override { statusComments.push_back(text); }
  void EnableDbMenus(bool enabled) override { dbMenusEnabled.push_back(enabled); }
  void SetDbNameBox(const std::string& text) override { dbNameBox = text; }
  // After a start the timer counts as running for standByPolls polls, so a wait on it
  // ends without a real timer.
  void StartStandByTimer() override {
    ++standByStarts;
    standByPollsLeft = standByPolls;
  }
  bool StandByTimerRunning() override {
    if (standByPollsLeft <= 0) return false;
    --standByPollsLeft;
    return true;
  }
  void SetShowPrivate(bool show) override { showPrivateCalls.push_back(show); }
  void UnloadActiveSection() override { ++activeSectionUnloads; }
  void StopIdleWatch() override { ++idleWatchStops; }
  void ClearClipboard() override { ++clipboardClears; }
  void UnloadMainWindow() override { ++mainWindowUnloads; }
  bool EditTextVisible() override { return editTextVisible; }
  void ShowEditTextAt(QWidget* control, const QPoint& topLeft, bool showSubject) override {
    editTextCalls.push_back({control, topLeft, showSubject});
  }

  QWidget* mainWindow = nullptr;
  std::vector<std::string> statusComments;
  std::vector<bool> dbMenusEnabled;
  std::string dbNameBox;
  int standByStarts = 0;
  int standByPolls = 1;  // how often StandByTimerRunning answers true after a start
  int standByPollsLeft = 0;
  std::vector<bool> showPrivateCalls;
  int activeSectionUnloads = 0;
  int idleWatchStops = 0;
  int clipboardClears = 0;
  int mainWindowUnloads = 0;
  bool editTextVisible = false;
  std::vector<EditTextCall> editTextCalls;
};
