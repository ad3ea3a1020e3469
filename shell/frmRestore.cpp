#include "shell/frmRestore.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "shell/BackupFiles.h"
#include "shell/StoreAccess.h"
#include "shell/ZLib.h"
#include "shell/frmBackup.h"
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

constexpr int kPathRole = Qt::UserRole;

class Hourglass {
 public:
  Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~Hourglass() { QApplication::restoreOverrideCursor(); }
};

void EnableSectionPanel() {
  if (auto* mdi = frmMDI::Instance()) mdi->OutlookBarEnabled(true);
}

}  // namespace

frmRestore::frmRestore(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      lblTitle(new QLabel(QStringLiteral("List of backup files"), this)),
      lblFolder(new QLabel(QStringLiteral("Backup Folder:"), this)),
      txtBackupFolder(new QLineEdit(this)),
      lblChange(new QLabel(QStringLiteral("Change"), this)),
      cmdChangeDir(new QPushButton(QStringLiteral("..."), this)),
      LV(new QTreeWidget(this)),
      lblHint(new QLabel(QStringLiteral("Select (click) file to restore"), this)),
      cmdDelete(new QPushButton(QStringLiteral("Delete File"), this)),
      cmdCancel(new QPushButton(QStringLiteral("Cancel"), this)),
      cmdRestore(new QPushButton(QStringLiteral("Restore"), this)) {
  setWindowTitle(QStringLiteral("Restore"));
  setFixedSize(qve::TwipsToPixels(7200), qve::TwipsToPixels(5400));
  PlaceTwips(lblTitle, 240, 120, 4000, 285);
  PlaceTwips(lblFolder, 240, 480, 3000, 285);
  PlaceTwips(txtBackupFolder, 240, 780, 6000, 315);
  PlaceTwips(lblChange, 6300, 480, 800, 285);
  PlaceTwips(cmdChangeDir, 6360, 765, 540, 345);
  PlaceTwips(LV, 240, 1260, 6720, 2700);
  PlaceTwips(lblHint, 240, 4020, 3600, 285);
  PlaceTwips(cmdDelete, 5280, 4020, 1680, 375);
  PlaceTwips(cmdCancel, 3720, 4680, 1455, 420);
  PlaceTwips(cmdRestore, 5400, 4680, 1455, 420);
  txtBackupFolder->setReadOnly(true);
  txtBackupFolder->setStyleSheet(QStringLiteral("color: blue"));
  LV->setRootIsDecorated(false);
  LV->setColumnCount(3);
  LV->setHeaderLabels({QStringLiteral("Original File Name"), QStringLiteral("Backup Date/Time"),
                       QStringLiteral("Dimensions (KBytes)")});
  LV->header()->resizeSection(0, qve::TwipsToPixels(2100));
  LV->header()->resizeSection(1, qve::TwipsToPixels(2100));
  connect(cmdChangeDir, &QPushButton::clicked, this, &frmRestore::cmdChangeDir_Click);
  connect(cmdDelete, &QPushButton::clicked, this, &frmRestore::cmdDelete_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmRestore::cmdCancel_Click);
  connect(cmdRestore, &QPushButton::clicked, this, &frmRestore::cmdRestore_Click);
}

void frmRestore::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!loaded_) Form_Load();
}

void frmRestore::Form_Load() {
  loaded_ = true;
  const std::string recent = Registry::ReadRegistryPath(db::kRecentFileValue);
  std::string folder = Registry::ReadRegistryPath(frmBackup::BackupPathValue());
  if (folder.empty()) {
    const std::string p = recent.empty() ? Store()->CurrentDbPath() : recent;
    std::string part = db::SplitPath(p, true);
    if (!p.empty() && !part.empty()) {
      folder = part + "/Backup";
    } else {
      folder = getFolders::BrowseForFolder(getSpecialFolders::GetSpecialFolder(getSpecialFolders::CSIDL_PERSONAL),
                                           this, LanguageUS::GetText(132));
      if (folder.empty()) {
        // As Cancel does, once the showing is over.
        Global::DialogResult = qve::Variant(std::string());
        Global::SkipEvents = true;
        EnableSectionPanel();
        QTimer::singleShot(0, this, [this] { done(QDialog::Rejected); });
        return;
      }
    }
    Registry::WriteRegistryPath(frmBackup::BackupPathValue(), folder);
  }
  ShowFolder(folder);
  FillBackupList();
}

void frmRestore::ShowFolder(const std::string& folder) {
  txtBackupFolder->setText(qve::PathToQString(folder));
  txtBackupFolder->setToolTip(qve::PathToQString(folder));
}

void frmRestore::FillBackupList() {
  LV->clear();
  const QDir dir(txtBackupFolder->text());
  // By name, so the archives of one file follow their stamps and the newest is last.
  const QFileInfoList files = dir.entryInfoList({QStringLiteral("*.qvz")}, QDir::Files, QDir::Name);
  for (const QFileInfo& f : files) {
    const std::string name = qve::PathFromQString(f.fileName());
    const QDateTime stamp = BackupFiles::StampOf(name);
    auto* row = new QTreeWidgetItem(LV);
    // A name without a stamp is listed as it is, without a date.
    row->setText(0, stamp.isValid() ? qve::PathToQString(BackupFiles::ShownDatabaseName(name)) : f.fileName());
    if (stamp.isValid())
      row->setText(1, QLocale().toString(stamp.date(), QLocale::ShortFormat) + QStringLiteral("  ") +
                          QLocale().toString(stamp.time(), QLocale::ShortFormat));
    row->setText(2, QLocale().toString((f.size() + 1023) / 1024));
    row->setData(0, kPathRole, f.absoluteFilePath());
  }
  const bool any = LV->topLevelItemCount() > 0;
  if (any) {
    QTreeWidgetItem* last = LV->topLevelItem(LV->topLevelItemCount() - 1);
    LV->setCurrentItem(last);
    last->setSelected(true);
    LV->scrollToItem(last);
  }
  cmdRestore->setEnabled(any);
  cmdDelete->setVisible(any);
  lblHint->setVisible(any);
}

void frmRestore::cmdChangeDir_Click() {
  const std::string chosen =
      getFolders::BrowseForFolder(qve::PathFromQString(txtBackupFolder->text()), this, LanguageUS::GetText(144));
  if (chosen.empty()) return;
  ShowFolder(chosen);
  FillBackupList();
}

void frmRestore::cmdDelete_Click() {
  if (qve::MsgBox(LanguageUS::GetText(145), qve::vbYesNo) != qve::vbYes) return;
  const QList<QTreeWidgetItem*> selected = LV->selectedItems();
  if (selected.isEmpty()) return;
  QTreeWidgetItem* row = selected.first();
  if (!QFile::remove(row->data(0, kPathRole).toString())) return;  // a file gone stays listed
  delete row;
  LV->clearSelection();
  LV->setCurrentItem(nullptr);
}

void frmRestore::cmdCancel_Click() {
  Global::DialogResult = qve::Variant(std::string());
  Global::SkipEvents = true;
  hide();
  EnableSectionPanel();
}

void frmRestore::reject() { cmdCancel_Click(); }

void frmRestore::Finish() {
  Global::DialogResult = qve::Variant(std::string());
  hide();
}

void frmRestore::cmdRestore_Click() {
  const QList<QTreeWidgetItem*> selected = LV->selectedItems();
  if (selected.isEmpty()) {
    qve::MsgBox(LanguageUS::GetText(161));
    return;
  }
  const std::string archive = qve::PathFromQString(selected.first()->data(0, kPathRole).toString());
  StoreAccess* store = Store();
  ZLib::Unpacked unpacked;
  {
    Hourglass hourglass;
    unpacked = ZLib::UnpackArchive(archive, store->CurrentDbPath());
  }
  if (unpacked.size == 0) return;  // nothing closed, nothing renamed
  if (qve::MsgBox(LanguageUS::GetText(138), qve::vbOKCancel | qve::vbExclamation) != qve::vbOK &&
      qve::MsgBox(LanguageUS::GetText(139), qve::vbYesNo) == qve::vbYes) {
    Global::SkipEvents = true;  // the unpacked file stays on disk
    Finish();
    return;
  }
  Hourglass hourglass;
  store->CloseDatabase();
  if (BackupFiles::RestoreSwap(unpacked.unpackedPath, unpacked.databasePath)) {
    qve::MsgBox(LanguageUS::GetText(140));
    store->SetCurrentDbPath(unpacked.databasePath);
  } else {
    store->SetCurrentDbPath(std::string());
  }
  Global::SkipEvents = false;
  Finish();
}
