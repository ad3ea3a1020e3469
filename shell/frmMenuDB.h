#pragma once
// The database chooser: New, Open or Exit. Always shown modally; each command closes the
// chooser first, and a command that fails shows a new chooser.
#include <QDialog>

class QPushButton;

class frmMenuDB : public QDialog {
  Q_OBJECT

 public:
  explicit frmMenuDB(QWidget* parent = nullptr);

  // Shows a chooser modally and returns when it has closed.
  static void ShowChooser();

  void cmdNewDB_Click();
  void cmdOldDB_Click();
  void cmdCancel_Click();

  QPushButton* cmdNewDB;
  QPushButton* cmdOldDB;
  QPushButton* cmdCancel;

 protected:
  void paintEvent(QPaintEvent* event) override;
};
