#include "store/db.h"

#include <QApplication>
#include <QGuiApplication>
#include <QCursor>
#include <QFileInfo>

#include "platform/cp1252.h"
#include "platform/filechooser.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/vb.h"
#include "store/LanguageUS.h"

namespace db {

using namespace qve::dao;

Database MainDatabase;
int16_t DatabaseOpen = qve::vb::False;
std::string CurrentDbPath;

std::vector<std::string> TableFieldNames;
std::vector<int> TableFieldTypes;
std::vector<std::string> TableFieldDefaults;
std::vector<std::string> TableFieldAttributes;

namespace {

constexpr const char* kRepairedText =
    "The database was repaired from what could still be read. The damaged original is kept as ";

// Runs one step of the file's creation; a failure is noted and the next step follows.
template <class Step>
void Attempt(int& result, Step step) {
  try {
    step();
  } catch (const EngineError& e) {
    result = e.number;
  }
}

void ShowHourglass(bool on) {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  if (on) QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  else QApplication::restoreOverrideCursor();
}

}  // namespace

void DefineTableFields() {
  struct Column {
    const char* name;
    int type;
    const char* defaultValue;
    const char* attributes;
  };
  static const Column columns[] = {
      {"fPK", dbLong, kGenUniqueID, "16"}, {"fEtx", dbMemo, "", ""},  {"fSec", dbByte, "0", ""},
      {"fSub", dbByte, "0", ""},           {"fR1", dbLong, "0", ""},  {"fR2", dbLong, "0", ""},
      {"fR3", dbLong, "0", ""},            {"fR4", dbLong, "0", ""},  {"fR5", dbLong, "0", ""},
      {"fF1", dbBoolean, "0", ""},         {"fF2", dbBoolean, "0", ""}, {"fF3", dbBoolean, "0", ""},
      {"fT1", dbText, "0", ""},            {"fT2", dbText, "0", ""},  {"fT3", dbText, "", ""},
      {"fG1", dbInteger, "", "0"},         {"AE", dbInteger, "", "0"},
  };
  TableFieldNames.clear();
  TableFieldTypes.clear();
  TableFieldDefaults.clear();
  TableFieldAttributes.clear();
  for (const auto& c : columns) {
    TableFieldNames.push_back(c.name);
    TableFieldTypes.push_back(c.type);
    TableFieldDefaults.push_back(c.defaultValue);
    TableFieldAttributes.push_back(c.attributes);
  }
}

void AddIndex(const std::string& indexName, bool /*primary*/, bool /*unique*/, const std::string& columnName,
              TableDef& table) {
  IndexDef index = table.CreateIndex(indexName);
  index.SetName(indexName);
  FieldDef column = index.CreateField(columnName);
  index.Fields().Append(column);
  table.Indexes().Append(index);
}

int CreateDatabaseFile(const std::string& path) {
  int result = 0;
  Database file;
  try {
    file = DBEngine().CreateDatabase(path, dbLangGeneral, dbVersion40);
  } catch (const EngineError& e) {
    // Without the file no later step can be attempted; its error is the answer.
    return e.number;
  }
  TableDef table;
  Attempt(result, [&] { table = file.CreateTableDef("tt"); });
  DefineTableFields();
  for (size_t i = 0; i < TableFieldNames.size(); ++i) {
    Attempt(result, [&] {
      FieldDef column = table.CreateField(TableFieldNames[i], TableFieldTypes[i]);
      if (!TableFieldAttributes[i].empty()) column.SetAttributes(std::stoi(TableFieldAttributes[i]));
      table.Fields().Append(column);
    });
  }
  Attempt(result, [&] { AddIndex("PrimaryKey", true, true, "fPK", table); });
  for (const char* name : {"fSec", "fSub", "fR1", "fR2", "fR3", "fR4", "fR5"})
    Attempt(result, [&] { AddIndex(name, false, false, name, table); });
  Attempt(result, [&] { file.TableDefs().Append(table); });
  for (size_t i = 0; i < TableFieldNames.size(); ++i) {
    if (TableFieldDefaults[i].empty()) continue;
    Attempt(result, [&] { table.Fields()(TableFieldNames[i]).SetDefaultValue(TableFieldDefaults[i]); });
  }
  Attempt(result, [&] { file.TableDefs().Refresh(); });
  Attempt(result, [&] { file.Close(); });
  return result;
}

int TestOpenFile(const std::string& path) {
  if (CurrentDbPath.empty()) return -1;
  const std::string file = path;  // callers pass CurrentDbPath itself, which may be emptied
  int result = 0;
  try {
    MainDatabase = DBEngine().OpenDatabase(file, false, true);
    MainDatabase.Close();
  } catch (const EngineError& e) {
    result = e.number;
    if (e.number == errNotADatabase) {
      const int answer = qve::MsgBox(e.description + "\r\n\r\n" + LanguageUS::GetText(46), qve::vbExclamation + qve::vbYesNo);
      if (answer == qve::vbYes) result = RepairDatabase();
    } else if (QFileInfo::exists(qve::PathToQString(file))) {
      // A missing file leads to the chooser as it is. A file that cannot be read, a folder in its place, a file held by another program:
      // the user learns which file and why instead of meeting the chooser without a word.
      qve::MsgBox(e.description, qve::vbExclamation);
    }
  }
  if (result != 0) CurrentDbPath.clear();
  return result;
}

int RepairDatabase() {
  ShowHourglass(true);
  std::string kept;
  try {
    kept = DBEngine().RepairDatabase(CurrentDbPath);
  } catch (const EngineError& e) {
    ShowHourglass(false);
    qve::MsgBox(e.description, qve::vbExclamation);
    return e.number;
  }
  QCoreApplication::processEvents();
  ShowHourglass(false);
  // The repaired file may hold less than the damaged one did: the user learns where the
  // original is kept.
  if (!kept.empty()) {
    qve::MsgBox(kRepairedText + qve::ToBytes(qve::PathToQString(kept)), qve::vbInformation);
  }
  return TestOpenFile(CurrentDbPath);
}

int ChooseDatabaseFile() {
  CurrentDbPath.clear();
  qve::FileDialogSpec dialog;
  dialog.filter = "Quorvane QVE (*.qve)|*.qve|" + LanguageUS::GetText(87) + " (*.*)|*.*";
  dialog.filterIndex = 1;
  dialog.title = LanguageUS::GetText(88) + " QVE Zendrevo";
  dialog.flags = qve::cdlOFNFileMustExist;
  const std::optional<std::string> chosen = qve::ChooseFile(dialog);
  if (!chosen) return kDialogCancelled;
  CurrentDbPath = *chosen;
  const int result = TestOpenFile(CurrentDbPath);
  if (result == 0) return 0;
  qve::MsgBox(LanguageUS::GetText(51), qve::vbOKOnly);
  return result;
}

std::string ArchiveFileName() {
  if (!CurrentDbPath.empty()) {
    const std::string archive = CurrentDbPath.substr(0, CurrentDbPath.size() - 1) + "a";
    if (QFileInfo(qve::PathToQString(archive)).isFile()) return archive;
    if (CreateDatabaseFile(archive) == 0) return archive;
  }
  qve::MsgBox(LanguageUS::GetText(154), qve::vbOKOnly);
  return "";
}

}  // namespace db
