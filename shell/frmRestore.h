#pragma once
// The restore dialog: lists the backup archives of a folder, deletes one on request and
// restores the chosen one in place of the database file. On exit Global::SkipEvents is
// true when the user cancelled; after a restore attempt it is false and CurrentDbPath
// is the restored file, or "" when the exchange failed.
#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class frmRestore : public QDialog {
  Q_OBJECT

 public:
  explicit frmRestore(QWidget* parent = nullptr);

  QLabel* lblTitle;
  QLabel* lblFolder;
  QLineEdit* txtBackupFolder;
  QLabel* lblChange;
  QPushButton* cmdChangeDir;  // the one button of the control array, index 0
  QTreeWidget* LV;
  QLabel* lblHint;
  QPushButton* cmdDelete;
  QPushButton* cmdCancel;
  QPushButton* cmdRestore;

  // Event handlers, public so tests can run them as the window system would.
  void Form_Load();
  void FillBackupList();
  void cmdChangeDir_Click();
  void cmdDelete_Click();
  void cmdCancel_Click();
  void cmdRestore_Click();

 protected:
  void showEvent(QShowEvent* event) override;
  void reject() override;  // Esc and the close box: Cancel

 private:
  void ShowFolder(const std::string& folder);
  void Finish();

  bool loaded_ = false;
};
