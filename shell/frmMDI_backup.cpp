// The Tools commands that look after the database file as a whole: repair and compact,
// backup and restore. Repair and backup close the file and open it again with the key
// pool kept in memory, so the passphrase is not asked again.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/dao.h"
#include "platform/filechooser.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "shell/BackupFiles.h"
#include "shell/StoreAccess.h"
#include "shell/ZLib.h"
#include "shell/frmBackup.h"
#include "shell/frmMDI.h"
#include "shell/frmMenuDB.h"
#include "shell/frmRestore.h"
#include "store/GlobalShared.h"
#include "store/LanguageUS.h"
#include "store/Registry.h"

namespace {

void Show(int message, int buttons = qve::vbOKOnly) { qve::MsgBox(LanguageUS::GetText(message), buttons); }

// The hourglass while the file is worked on.
class Hourglass {
 public:
  Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~Hourglass() { QApplication::restoreOverrideCursor(); }
};

bool Exists(const std::string& path) { return !path.empty() && QFileInfo(qve::PathToQString(path)).isFile(); }

}  // namespace

bool frmMDI::CompactAndReplace(const std::string& source, const std::string& temporary) {
  // A file already at the temporary name is not ours to remove: the compaction refuses it.
  const bool temporaryWasThere = QFileInfo::exists(qve::PathToQString(temporary));
  try {
    qve::dao::DBEngine().CompactDatabase(source, temporary);
    qve::dao::ReplaceFile(temporary, source);
    return true;
  } catch (const std::exception&) {
    if (!temporaryWasThere) QFile::remove(qve::PathToQString(temporary));
    return false;
  }
}

// The end of repair and backup: the file opens again with the kept key pool, or the
// database chooser follows when none was loaded or the reopen failed.
static void ReopenOrChoose(frmMDI* mdi, bool keyPoolKept) {
  StoreAccess* store = Store();
  const bool reopened = keyPoolKept && store->ReopenWithKeptKeyPool() == 0;
  store->ForgetKeptKeyPool();
  mdi->setEnabled(true);
  if (reopened) {
    mdi->OutlookBarEnabled(true);
    return;
  }
  frmMenuDB::ShowChooser();
}

bool frmMDI::mnuDbRepair(const std::string& path) {
  StoreAccess* store = Store();
  const bool keyPoolKept = store->KeepKeyPool();
  SelectOptSection(Sections::kStartScreen);
  OutlookBarEnabled(false);
  setEnabled(false);
  if (!Exists(path)) {
    store->ForgetKeptKeyPool();
    Show(134);
    setEnabled(true);
    OutlookBarEnabled(true);
    return false;
  }
  bool compacted = false;
  {
    Hourglass hourglass;
    store->CloseDatabase();
    compacted = CompactAndReplace(path, BackupFiles::Sibling(path, "tmp"));
  }
  if (compacted) Show(166);
  ReopenOrChoose(this, keyPoolKept);
  return compacted;
}

void frmMDI::DbBackup() {
  StoreAccess* store = Store();
  const bool keyPoolKept = store->KeepKeyPool();
  SelectOptSection(Sections::kStartScreen);
  OutlookBarEnabled(false);
  setEnabled(false);
  std::string file = store->CurrentDbPath();
  if (file.empty()) {
    qve::FileDialogSpec request;
    request.filter = "qve-Files (*.qve)|*.qve";
    request.initialDir = qve::PathFromQString(QDir::rootPath());
    file = qve::ChooseFile(request).value_or(std::string());
    if (file.empty()) {
      store->ForgetKeptKeyPool();
      setEnabled(true);
      OutlookBarEnabled(true);
      return;
    }
  }
  {
    Hourglass hourglass;
    store->CloseDatabase();
    if (!CompactAndReplace(file, BackupFiles::Sibling(file, "tmp"))) {
      // Nothing was archived; the file is as it was.
      Show(137);
    } else {
      Global::DialogResult = qve::Variant(std::string());
      // Not a child of the main window, which is disabled while the command runs.
      auto* dialog = new frmBackup();
      qve::RunModal(dialog);
      delete dialog;
      const std::string folder = Global::DialogResult.toText();
      if (!folder.empty()) {
        Registry::WriteRegistryPath(frmBackup::BackupPathValue(), folder);
        std::string archive = BackupFiles::BackupFileName(folder, file, qve::clock::CurrentDateTime());
        const int32_t length = ZLib::CompressFile(true, file, archive);
        Show(length > 0 ? 136 : 137);
      }
    }
  }
  ReopenOrChoose(this, keyPoolKept);
}

void frmMDI::DbRestore() {
  StoreAccess* store = Store();
  SelectOptSection(Sections::kStartScreen);
  OutlookBarEnabled(false);
  auto* dialog = new frmRestore(this);
  qve::RunModal(dialog);
  delete dialog;
  if (Global::SkipEvents) {
    Global::SkipEvents = false;
  } else if (store->CurrentDbPath().empty()) {
    frmMenuDB::ShowChooser();
  } else if (qve::MsgBox(LanguageUS::GetText(141), qve::vbYesNo) != qve::vbYes) {
    frmMenuDB::ShowChooser();
  } else if (store->OpenExistingDatabase() != 0) {
    frmMenuDB::ShowChooser();
    if (!store->DatabaseOpen()) {
      Show(97);
      store->ExitProgram();
      return;
    }
  }
  OutlookBarEnabled(true);
}
