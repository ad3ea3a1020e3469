#pragma once
// The database chooser: New, Open or Exit. Always shown modally; each command closes the
// chooser first, and a command that fails shows a new chooser.
#include <QDialog>
#include <QPointer>

#include <functional>

class QPushButton;

class frmMenuDB : public QDialog {
  Q_OBJECT

 public:
  explicit frmMenuDB(QWidget* parent = nullptr);

  // Shows a chooser modally and returns when it has closed.
  static void ShowChooser();

  // The main window installs itself here: the chooser is shown over owner, and while a
  // file is being chosen the section panel is switched off through outlookBarEnabled.
  // Without an owner the chooser stands alone.
  static void SetOwner(QWidget* owner, std::function<void(bool)> outlookBarEnabled);

  void cmdNewDB_Click();
  void cmdOldDB_Click();
  void cmdCancel_Click();

  QPushButton* cmdNewDB;
  QPushButton* cmdOldDB;
  QPushButton* cmdCancel;

 protected:
  void paintEvent(QPaintEvent* event) override;
};
