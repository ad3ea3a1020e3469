#pragma once
// The date dialog with the check box "Archive deleted records". The caller sets
// lblDate's caption and ctlDate's date, shows it with qve::RunModal, then reads
// Global::DialogResult (a Date value at OK, 0 at Cancel) and Global::ArchiveDeleted
// (written at OK only). Every showing starts from a new dialog.
#include <QDate>
#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;

class frmEnterDate : public QDialog {
  Q_OBJECT

 public:
  explicit frmEnterDate(QWidget* parent = nullptr);

  QLabel* lblDate;
  QDateEdit* ctlDate;
  QCheckBox* chkArchive;
  QPushButton* cmdCancel;
  QPushButton* cmdOk;

  // The picker's range: day numbers 9185 and 61833 of the date serial.
  static QDate FirstDate() { return QDate(1925, 2, 22); }
  static QDate LastDate() { return QDate(2069, 4, 15); }

  // Event handlers, public so tests can run them as the window system would.
  void cmdOk_Click();
  void cmdCancel_Click();

 protected:
  void reject() override;  // Esc, the close box and Alt+F4: Cancel
};
