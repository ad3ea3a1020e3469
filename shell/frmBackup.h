#pragma once
// The backup dialog. Global::DialogResult on entry selects the mode: "" backup (the
// folder to write the archive to), a folder path restore (the folder to unpack to,
// starting there). On exit DialogResult holds the chosen folder, or "" after Cancel;
// the close box leaves it as it was.
#include <QDialog>
#include <array>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

class frmBackup : public QDialog {
  Q_OBJECT

 public:
  // The registry value of the last backup folder.
  static std::string BackupPathValue();

  explicit frmBackup(QWidget* parent = nullptr);

  std::array<QLabel*, 2> lblBackup;  // 0: the folder's caption, 1: "Browse"
  QLineEdit* txtBackupTo;
  QPushButton* cmdChangeDir;
  QPushButton* cmdBackup;
  QPushButton* cmdCancel;

  bool RestoreMode() const { return restoreMode_; }

  // Event handlers, public so tests can run them as the window system would.
  void Form_Load();
  void cmdChangeDir_Click();
  void cmdBackup_Click();
  void cmdCancel_Click();

  // The backup folder to start at: BackupPath when it names an existing folder, else
  // the "Backup" folder beside the most recent (or current) file, created here; "" when
  // neither gives one and the folder picker was cancelled.
  static std::string StartBackupFolder(QWidget* owner, bool* cancelled);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void ShowFolder(const std::string& folder);

  bool restoreMode_ = false;
  bool loaded_ = false;
};
