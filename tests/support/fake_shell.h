#pragma once
// A shell for store tests: a plain widget as the main window, and a record of every
// request to show the overlay text editor.
#include <QPoint>
#include <QWidget>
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
  bool EditTextVisible() override { return editTextVisible; }
  void ShowEditTextAt(QWidget* control, const QPoint& topLeft, bool showSubject) override {
    editTextCalls.push_back({control, topLeft, showSubject});
  }

  QWidget* mainWindow = nullptr;
  bool editTextVisible = false;
  std::vector<EditTextCall> editTextCalls;
};
