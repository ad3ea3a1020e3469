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
#include "platform/paths.h"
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

CRY::SecretText EnteredPassphrase;
CRY::SecretText EnteredPassphraseHash;
CRY::SecretText EnteredPassphraseDigest;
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
constexpr const char* kCreationFailed = "The new database could not be created: ";
constexpr const char* kReplaceQuestion = " already exists.\r\nDo you want to replace it?";

void Status(const std::string& text) {
  if (ShellInterface* shell = Shell()) shell->SetStatusComment(text);
}

// A path as a window shows it (a character outside Windows-1252 shows as "?").
std::string ShownPath(const std::string& path) { return qve::ToBytes(qve::PathToQString(path)); }

// The text shown for a failed step: the message of a negative number, the engine's
// description of any other, so that no box is ever empty. The engine's texts that name
// something name the file's one table or the file itself.
std::string FailureText(int32_t r) {
  if (r < 0) {
    const std::string text = LanguageUS::GetText(-static_cast<double>(r));
    if (!text.empty()) return text;
    return "Error " + std::to_string(r);
  }
  return qve::dao::ErrorDescription(r, r == qve::dao::errTableNotFound ? "tt" : ShownPath(CurrentDbPath));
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
std::string UpperCase(const std::string& path) {
  QString s = qve::PathToQString(path);
  for (QChar& c : s) c = c.toUpper();
  return qve::ToBytes(s);
}

bool FileExists(const std::string& path) { return QFileInfo::exists(qve::PathToQString(path)); }

void RemoveFile(const std::string& path) { QFile::remove(qve::PathToQString(path)); }

// A file at `name` with the engine's journal files beside it, which must go with it: a
// journal left from a crash would otherwise be played into the next file of that name.
void RemoveWithJournals(const std::string& name) {
  for (const char* suffix : {"-journal", "-wal", "-shm", ""}) {
    const std::string file = name + suffix;
    if (QFileInfo(qve::PathToQString(file)).isFile()) RemoveFile(file);
  }
}

// The name beside the target for the file being built. A file left there by a creation
// that was cut short is only ever this program's own, half built, and goes; only when it
// cannot be removed is a numbered name taken.
std::string BuildingNameFor(const std::string& target) {
  std::string name = target + ".new";
  RemoveWithJournals(name);
  for (int i = 1; FileExists(name); ++i) name = target + ".new" + std::to_string(i);
  return name;
}

// The creation replaces an existing file only when the user agrees. The save dialog asks
// about the name it was given; this asks about the one really written when it differs
// (the extension added, or a name chosen by the program).
bool ReplaceAgreed(const std::string& path) {
  if (!FileExists(path)) return true;
  const std::string text = ShownPath(path) + kReplaceQuestion;
  return qve::MsgBox(text, qve::vbExclamation + qve::vbYesNo + qve::vbDefaultButton2) == qve::vbYes;
}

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
    if (SplitPath(name, false).find('.') == std::string::npos) {
      name += kDatabaseExtension;
      // The dialog asked about the name without the extension.
      if (!ReplaceAgreed(name)) return kDialogCancelled;
    }
    CurrentDbPath = name;
  } else if (!ReplaceAgreed(CurrentDbPath)) {
    UsePresetDbPath = false;
    return kDialogCancelled;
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
  std::string failure = r != 0 ? FailureText(r) : "";
  if (r == 0) {
    try {
      qve::dao::ReplaceFile(building, target);
    } catch (const std::exception& e) {
      failure = ErrorText(e);
      r = ErrorNumber(e);
    }
  }
  if (r != 0) {
    if (FileExists(building)) RemoveWithJournals(building);
    // Nothing of the new file is left; the user learns which file and why.
    qve::MsgBox(kCreationFailed + ShownPath(target) + "\r\n\r\n" + failure, qve::vbExclamation);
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
    shell->SetDbNameBox(ShownPath(SplitPath(CurrentDbPath, false)));
  }
}

void EnableDbMenus(bool enabled) {
  if (ShellInterface* shell = Shell()) shell->EnableDbMenus(enabled);
}

void ReadRecentFile() {
  CurrentDbPath = Registry::ReadRegistryPath(kRecentFileValue);
  LastUserName = Registry::ReadRegistryValue(kLastUserValue);
}

void SaveRecentFile() {
  Registry::WriteRegistryPath(kRecentFileValue, CurrentDbPath);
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
