#include "store/Session.h"

#include <QChar>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <exception>
#include <map>
#include <optional>
#include <vector>

#include "platform/cp1252.h"
#include "platform/dao.h"
#include "platform/transaction.h"
#include "platform/filechooser.h"
#include "platform/msgbox.h"
#include "store/CRY.h"
#include "store/Exit.h"
#include "store/LanguageUS.h"
#include "store/Registry.h"
#include "store/ShellInterface.h"
#include "store/Startvariables.h"
#include "store/UserSettings.h"
#include "store/db.h"
#include "store/dbKeys.h"
#include "store/dbPaths.h"

namespace db {

std::string EnteredPassphrase;
std::string EnteredPassphraseHash;
std::string EnteredPassphraseDigest;
std::string LastUserName;
int16_t PassphraseTry = 0;
bool UsePresetDbPath = false;

namespace {

using qve::Variant;

constexpr int16_t kLastTry = 3;
constexpr int kMsgNewPassphrase = 99;
constexpr int kMsgEnterPassphrase = 159;
constexpr int kMsgNewDatabaseTitle = 89;
constexpr int kMsgNewerFormat = 94;
constexpr const char* kNewDatabaseFilter = "Zendrevo QVE-files (*.qve)|*.qve";
constexpr const char* kDatabaseExtension = ".qve";

void Status(const std::string& text) {
  if (ShellInterface* shell = Shell()) shell->SetStatusComment(text);
}

// The text shown for a failed step: the message of a negative number, the engine's
// description of any other, so that no box is ever empty.
std::string FailureText(int32_t r) {
  if (r < 0) {
    const std::string text = LanguageUS::GetText(-static_cast<double>(r));
    if (!text.empty()) return text;
    return "Error " + std::to_string(r);
  }
  return qve::dao::ErrorDescription(r);
}

std::string ErrorText(const std::exception& e) {
  const std::string text = e.what();
  return text.empty() ? qve::dao::ErrorDescription(qve::dao::errReserved) : text;
}

int32_t ErrorNumber(const std::exception& e) {
  if (const auto* engine = dynamic_cast<const qve::dao::EngineError*>(&e)) return engine->number;
  return qve::dao::errReserved;
}

// A failed opening or creation leaves no key pool either, unless another file is still
// open and needs its own.
int32_t Failed(int32_t r) {
  WipeOpeningSecrets(!DatabaseOpen);
  Status("");
  return r;
}

// The pause after a too-short passphrase: the main window waits on its "Stand By" timer,
// the active window stays usable.
void RetryPause() {
  ShellInterface* shell = Shell();
  if (!shell) return;
  shell->SetStatusComment(kStandBy);
  // The main window may go while events run (the idle countdown).
  QPointer<QWidget> main = shell->MainWindow();
  if (main) main->setCursor(Qt::WaitCursor);
  Global::WaitForStandByTimer();
  if (Shell()) Shell()->SetStatusComment("");
  if (main) main->unsetCursor();
}

// Upper case one character at a time, as a label shows the file name.
std::string UpperCase(const std::string& text) {
  QString s = qve::FromBytes(text);
  for (QChar& c : s) c = c.toUpper();
  return qve::ToBytes(s);
}

bool FileExists(const std::string& path) { return QFileInfo::exists(qve::FromBytes(path)); }

// A free name beside the target for the file being built.
std::string BuildingNameFor(const std::string& target) {
  std::string name = target + ".new";
  for (int i = 1; FileExists(name); ++i) name = target + ".new" + std::to_string(i);
  return name;
}

void RemoveFile(const std::string& path) { QFile::remove(qve::FromBytes(path)); }

// The file being built: the empty file, its key rows and the system row.
int32_t BuildNewFile(const std::string& path) {
  int32_t r = CreateDatabaseFile(path);
  if (r != 0) return r;
  r = CreateKeyRecords();
  if (r != 0) return r;
  SystemInfo info;
  NewSystemInfo(info);
  FormatVersion = info.FormatVersion;
  return WriteSystemInfo();
}

// The session, with an engine failure undone and reported: the file is closed again and
// the database menus go off.
int32_t StartSessionReported() {
  try {
    StartSession();
    return 0;
  } catch (const std::exception& e) {
    qve::MsgBox(ErrorText(e), qve::vbExclamation);
    EnableDbMenus(false);
    try {
      MainDatabase.Close();
    } catch (const std::exception&) {
      // Nothing was open.
    }
    DatabaseOpen = 0;
    return ErrorNumber(e);
  }
}

}  // namespace

int32_t ShowPassphraseDialog(bool isNew) {
  try {
    PassphraseDialogSetup setup;
    setup.title = "Database: " + UpperCase(SplitPath(CurrentDbPath, false));
    setup.titleVisible = true;
    setup.prompt = LanguageUS::GetText(isNew ? kMsgNewPassphrase : kMsgEnterPassphrase);
    setup.lengthCheck = true;
    setup.confirm = isNew;
    setup.qualityCheck = isNew;
    bool cancelled = true;
    CRY::WipeString(EnteredPassphrase);
    if (ShellInterface* shell = Shell()) shell->ShowPassphraseDialog(setup, EnteredPassphrase, cancelled);
    if (cancelled) {
      CRY::WipeString(EnteredPassphrase);
      return kPassphraseCancelled;
    }
    if (EnteredPassphrase.size() > 7) return 0;
    CRY::WipeString(EnteredPassphrase);
    return kPassphraseTooShort;
  } catch (const std::exception& e) {
    CRY::WipeString(EnteredPassphrase);
    return ErrorNumber(e);
  }
}

int32_t GetPassphrase(bool isNew) {
  for (;;) {
    const int32_t r = ShowPassphraseDialog(isNew);
    if (r == 0) {
      CRY::WipeString(EnteredPassphraseHash);
      CRY::WipeString(EnteredPassphraseDigest);
      EnteredPassphraseHash = CRY::HashPassphrase(EnteredPassphrase);
      EnteredPassphraseDigest = CRY::HashSHA1x47(EnteredPassphrase);
      CRY::WipeString(EnteredPassphrase);
      return 0;
    }
    if (PassphraseTry <= 2) {
      if (r == kPassphraseCancelled) return r;
      if (qve::MsgBox(FailureText(r), qve::vbRetryCancel) == qve::vbRetry) {
        ++PassphraseTry;
        RetryPause();
        continue;
      }
    }
    if (DatabaseOpen) return r;
    Global::ExitProgram();
    return r;
  }
}

int32_t OpenExistingDatabase() {
  int16_t previousTry = 0;
  for (;;) {
    PassphraseTry = static_cast<int16_t>(previousTry + 1);
    int32_t r = GetPassphrase(false);
    if (r != 0) return Failed(r);

    Status(kCheckingDatabase);
    r = CheckDatabase();
    if (r != 0) {
      CRY::WipeString(EnteredPassphraseHash);
      CRY::WipeString(EnteredPassphraseDigest);
      if (PassphraseTry < kLastTry && qve::MsgBox(FailureText(r), qve::vbRetryCancel) == qve::vbRetry) {
        Global::StandBy();
        previousTry = PassphraseTry;
        continue;
      }
      if (DatabaseOpen) return Failed(r);
      Failed(r);
      Global::ExitProgram();
      return r;
    }

    r = ReadSystemInfo();
    if (r != 0) {
      qve::MsgBox(FailureText(r), qve::vbExclamation);
      return Failed(r);
    }
    if (FormatVersion > kLatestFormatVersion) {
      Failed(kMsgNewerFormat);
      qve::MsgBox(LanguageUS::GetText(kMsgNewerFormat), qve::vbOKOnly);
      Global::ExitProgram();
      return kMsgNewerFormat;
    }

    Status(kCheckOkOpening);
    r = StartSessionReported();
    if (r != 0) return Failed(r);
    // The hashes served the start: a reset of the user settings during it derives the
    // default PIN from the digest.
    WipeOpeningSecrets(false);
    Status("");
    RemoveDuplicateRecords();
    SaveRecentFile();
    return 0;
  }
}

int32_t CreateNewDatabase() {
  if (!UsePresetDbPath) {
    qve::FileDialogSpec dialog;
    dialog.save = true;
    dialog.title = LanguageUS::GetText(kMsgNewDatabaseTitle);
    dialog.filter = kNewDatabaseFilter;
    dialog.filterIndex = 1;
    dialog.fileName = "";
    dialog.flags = qve::cdlOFNOverwritePrompt | qve::cdlOFNHideReadOnly;
    const std::optional<std::string> chosen = qve::ChooseFile(dialog);
    if (!chosen) return kDialogCancelled;
    std::string name = *chosen;
    // Only the file's own name counts: a folder may well have a dot in its name.
    if (SplitPath(name, false).find('.') == std::string::npos) name += kDatabaseExtension;
    CurrentDbPath = name;
  }
  UsePresetDbPath = false;

  int32_t r = GetPassphrase(true);
  if (r != 0) return Failed(r);

  // The new file is built under a name of its own and takes the chosen name only when it
  // is complete, so a file it replaces stays intact until then.
  const std::string target = CurrentDbPath;
  const std::string building = BuildingNameFor(target);
  CurrentDbPath = building;
  r = BuildNewFile(building);
  CurrentDbPath = target;
  if (r == 0) {
    try {
      qve::dao::ReplaceFile(building, target);
    } catch (const std::exception& e) {
      qve::MsgBox(ErrorText(e), qve::vbExclamation);
      r = ErrorNumber(e);
    }
  }
  if (r != 0) {
    if (FileExists(building)) RemoveFile(building);
    return Failed(r);
  }

  r = StartSessionReported();
  if (r != 0) return Failed(r);
  WipeOpeningSecrets(false);
  return 0;
}

void WipeOpeningSecrets(bool withKeys) {
  CRY::WipeString(EnteredPassphrase);
  CRY::WipeString(EnteredPassphraseHash);
  CRY::WipeString(EnteredPassphraseDigest);
  CRY::WipeString(CurrentUser.MasterSecret);
  if (!withKeys) return;
  CRY::WipeBytes(CRY::CurrentValueKey);
  CRY::WipeBytes(CRY::KeyPoolBytes);
  CRY::WipeBytes(CRY::DecipheredBytes);
}

void StartSession() {
  MainDatabase = qve::dao::DBEngine().OpenDatabase(CurrentDbPath);
  DatabaseOpen = -1;
  EnableDbMenus(true);
  LoadUserSettings(true);
  Startvariables::LoadStartVariables();
  if (ShellInterface* shell = Shell()) {
    shell->SetShowPrivate(Startvariables::ShowPrivateAtStart);
    shell->SetDbNameBox(SplitPath(CurrentDbPath, false));
  }
}

void EnableDbMenus(bool enabled) {
  if (ShellInterface* shell = Shell()) shell->EnableDbMenus(enabled);
}

void ReadRecentFile() {
  CurrentDbPath = Registry::ReadRegistryValue(kRecentFileValue);
  LastUserName = Registry::ReadRegistryValue(kLastUserValue);
}

void SaveRecentFile() {
  Registry::WriteRegistryValue(kRecentFileValue, CurrentDbPath);
  Registry::WriteRegistryValue(kLastUserValue, LastUserName);
}

void RemoveDuplicateRecords() {
  try {
    qve::dao::Recordset sections =
        MainDatabase.OpenRecordset("SELECT fSec FROM tt GROUP BY fSec HAVING fSec>10;", qve::dao::dbOpenSnapshot);
    std::vector<int32_t> codes;
    for (; !sections.Eof(); sections.MoveNext()) codes.push_back(static_cast<int32_t>(sections.Fields("fSec").Value().toDouble()));
    sections.Close();

    qve::dao::Transaction t;
    for (const int32_t s : codes) {
      const std::string section = std::to_string(s);
      // The texts that occur more than once, each with the number of rows met so far.
      std::map<std::string, int> repeated;
      qve::dao::Recordset groups = MainDatabase.OpenRecordset(
          "SELECT fT1 FROM tt WHERE fSec=" + section + " And Not(fT1 Is Null) GROUP BY fT1 HAVING (Count(fPK)>1);",
          qve::dao::dbOpenSnapshot);
      for (; !groups.Eof(); groups.MoveNext()) {
        const Variant text = groups.Fields("fT1").Value();
        if (text.isString() && !text.str().empty()) repeated.emplace(text.str(), 0);
      }
      groups.Close();
      if (repeated.empty()) continue;

      qve::dao::Recordset rows = MainDatabase.OpenRecordset("SELECT * FROM tt WHERE fSec=" + section, qve::dao::dbOpenDynaset);
      for (; !rows.Eof(); rows.MoveNext()) {
        const Variant text = rows.Fields("fT1").Value();
        if (!text.isString() || text.str().empty()) continue;
        const auto found = repeated.find(text.str());
        if (found != repeated.end() && ++found->second > 1) rows.Delete();
      }
      rows.Close();
    }
    t.Commit();
  } catch (const std::exception& e) {
    // Leaving the try block has rolled the transaction back.
    qve::MsgBox(ErrorText(e), qve::vbExclamation);
  }
}

}  // namespace db
