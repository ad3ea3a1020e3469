#include "shell/frmBackup.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/twips.h"
#include "shell/StoreAccess.h"
#include "shell/frmMDI.h"
#include "shell/getFolders.h"
#include "shell/getSpecialFolders.h"
#include "store/GlobalShared.h"
#include "store/LanguageUS.h"
#include "store/Registry.h"
#include "store/Session.h"
#include "store/dbPaths.h"

namespace {

void PlaceTwips(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(qve::TwipsToPixels(left), qve::TwipsToPixels(top), qve::TwipsToPixels(width),
                 qve::TwipsToPixels(height));
}

bool FolderExists(const std::string& folder) {
  return !folder.empty() && QFileInfo(qve::PathToQString(folder)).isDir();
}

void EnableSectionPanel() {
  if (auto* mdi = frmMDI::Instance()) mdi->OutlookBarEnabled(true);
}

}  // namespace

std::string frmBackup::BackupPathValue() { return std::string(Registry::ProductRegistryKey) + "BackupPath"; }

std::string frmBackup::StartBackupFolder(QWidget* owner, bool* cancelled) {
  *cancelled = false;
  const std::string stored = Registry::ReadRegistryPath(BackupPathValue());
  if (FolderExists(stored)) return stored;
  std::string recent = Registry::ReadRegistryPath(db::kRecentFileValue);
  if (recent.empty()) recent = Store()->CurrentDbPath();
  std::string folder = db::SplitPath(recent, true);
  if (!folder.empty() && !recent.empty()) {
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    folder += "/Backup";
  } else {
    folder = getFolders::BrowseForFolder(getSpecialFolders::GetSpecialFolder(getSpecialFolders::CSIDL_PERSONAL),
                                         owner, LanguageUS::GetText(132));
    if (folder.empty()) {
      *cancelled = true;
      return {};
    }
  }
  QDir().mkpath(qve::PathToQString(folder));  // an error, such as an existing folder, is ignored
  return folder;
}

frmBackup::frmBackup(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      lblBackup{new QLabel(this), new QLabel(QStringLiteral("Browse"), this)},
      txtBackupTo(new QLineEdit(this)),
      cmdChangeDir(new QPushButton(QStringLiteral("..."), this)),
      cmdBackup(new QPushButton(this)),
      cmdCancel(new QPushButton(QStringLiteral("Cancel"), this)) {
  setFixedSize(qve::TwipsToPixels(5400), qve::TwipsToPixels(2100));
  PlaceTwips(lblBackup[0], 240, 180, 3900, 285);
  PlaceTwips(txtBackupTo, 240, 480, 4200, 315);
  PlaceTwips(lblBackup[1], 4500, 180, 700, 285);
  PlaceTwips(cmdChangeDir, 4560, 465, 540, 345);
  PlaceTwips(cmdCancel, 1560, 1260, 1455, 420);
  PlaceTwips(cmdBackup, 3180, 1260, 1455, 420);
  txtBackupTo->setReadOnly(true);
  cmdBackup->setDefault(true);
  connect(cmdChangeDir, &QPushButton::clicked, this, &frmBackup::cmdChangeDir_Click);
  connect(cmdBackup, &QPushButton::clicked, this, &frmBackup::cmdBackup_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmBackup::cmdCancel_Click);
  restoreMode_ = !Global::DialogResult.toText().empty();
  setWindowTitle(restoreMode_ ? QStringLiteral("Restore") : QStringLiteral("Backup"));
  lblBackup[0]->setText(restoreMode_ ? QStringLiteral("Restore To Folder:") : QStringLiteral("Backup To Folder:"));
  cmdBackup->setText(restoreMode_ ? QStringLiteral("OK") : QStringLiteral("Backup"));
  cmdCancel->setVisible(!restoreMode_);
}

void frmBackup::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!loaded_) {
    loaded_ = true;
    Form_Load();
  }
}

void frmBackup::Form_Load() {
  loaded_ = true;
  if (restoreMode_) {
    std::string folder = Global::DialogResult.toText();
    if (!FolderExists(folder)) folder = getSpecialFolders::GetSpecialFolder(getSpecialFolders::CSIDL_PERSONAL);
    ShowFolder(folder);
    return;
  }
  bool cancelled = false;
  const std::string folder = StartBackupFolder(this, &cancelled);
  if (cancelled) {
    // As Cancel does; the dialog closes once its showing is over.
    Global::DialogResult = qve::Variant(std::string());
    EnableSectionPanel();
    QTimer::singleShot(0, this, [this] { done(QDialog::Rejected); });
    return;
  }
  ShowFolder(folder);
  Registry::WriteRegistryPath(BackupPathValue(), folder);
}

void frmBackup::ShowFolder(const std::string& folder) {
  txtBackupTo->setText(qve::PathToQString(folder));
  txtBackupTo->setToolTip(qve::PathToQString(folder));
}

void frmBackup::cmdChangeDir_Click() {
  const std::string chosen =
      getFolders::BrowseForFolder(qve::PathFromQString(txtBackupTo->text()), this, LanguageUS::GetText(144));
  if (!chosen.empty()) ShowFolder(chosen);
}

void frmBackup::cmdBackup_Click() {
  Global::DialogResult = qve::Variant(qve::PathFromQString(txtBackupTo->text()));
  hide();
}

void frmBackup::cmdCancel_Click() {
  Global::DialogResult = qve::Variant(std::string());
  hide();
  EnableSectionPanel();
}

void frmBackup::closeEvent(QCloseEvent* event) {
  // The close box leaves DialogResult as it was.
  QDialog::closeEvent(event);
}
