#pragma once
// A shell for store tests: a plain widget as the main window, and a record of every
// request the store makes of the shell. The passphrase dialog answers from a script.
#include <QPoint>
#include <QWidget>
#include <deque>
#include <functional>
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
  // One closing of the passphrase dialog: OK with the text, or Cancel.
  struct PassphraseAnswer {
    std::string text;
    bool cancelled = false;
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
  void UnloadActiveSection() override {
    ++activeSectionUnloads;
    if (onUnloadActiveSection) onUnloadActiveSection();
  }
  void StopIdleWatch() override { ++idleWatchStops; }
  void ClearClipboard() override { ++clipboardClears; }
  void UnloadMainWindow() override {
    ++mainWindowUnloads;
    if (onUnloadMainWindow) onUnloadMainWindow();
  }
  // The next scripted answer; an empty script cancels. With passphraseDialog set, that
  // runs instead (the real dialog, say).
  void ShowPassphraseDialog(const PassphraseDialogSetup& setup, CRY::SecretText& enteredPassphrase,
                            bool& dialogCancelled) override {
    passphraseDialogs.push_back(setup);
    if (passphraseDialog) return passphraseDialog(setup, enteredPassphrase, dialogCancelled);
    PassphraseAnswer answer;
    answer.cancelled = true;
    if (!passphraseAnswers.empty()) {
      answer = passphraseAnswers.front();
      passphraseAnswers.pop_front();
    }
    dialogCancelled = answer.cancelled;
    enteredPassphrase = answer.cancelled ? CRY::SecretText() : qve::ToSecret(answer.text);
  }
  bool EditTextVisible() override { return editTextVisible; }
  void ShowEditTextAt(QWidget* control, const QPoint& topLeft, bool showSubject) override {
    editTextCalls.push_back({control, topLeft, showSubject});
  }

  // Script helpers: the dialog is closed with OK after typing text, or with Cancel.
  FakeShell& type(const std::string& text) {
    passphraseAnswers.push_back({text, false});
    return *this;
  }
  FakeShell& cancel() {
    passphraseAnswers.push_back({"", true});
    return *this;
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
  std::function<void()> onUnloadActiveSection;
  int idleWatchStops = 0;
  int clipboardClears = 0;
  int mainWindowUnloads = 0;
  std::function<void()> onUnloadMainWindow;  // the main window's unload handler
  std::deque<PassphraseAnswer> passphraseAnswers;
  std::vector<PassphraseDialogSetup> passphraseDialogs;
  std::function<void(const PassphraseDialogSetup&, CRY::SecretText&, bool&)> passphraseDialog;
  bool editTextVisible = false;
  std::vector<EditTextCall> editTextCalls;
};
