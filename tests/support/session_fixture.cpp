#include "support/session_fixture.h"

#include <QFile>
#include <QSettings>
#include <exception>

#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "store/CRY.h"
#include "store/Exit.h"
#include "store/Session.h"
#include "store/Startvariables.h"
#include "store/UserSettings.h"
#include "store/Startvariables.h"
#include "store/db.h"
#include "store/dbKeys.h"

namespace {

// The idle limit the program starts with, before any file's preferences are loaded.
const int16_t kStartIdleMinutes = Startvariables::IdleMinutes;

}  // namespace

void ResetStoreState() {
  try {
    db::MainDatabase.Close();
  } catch (const std::exception&) {
  }
  db::MainDatabase = qve::dao::Database();
  db::DatabaseOpen = 0;
  db::CurrentDbPath.clear();
  db::PassphraseTry = 0;
  db::UsePresetDbPath = false;
  db::LastUserName.clear();
  CRY::WipeString(db::EnteredPassphrase);
  CRY::WipeString(db::EnteredPassphraseHash);
  CRY::WipeString(db::EnteredPassphraseDigest);
  CRY::WipeBytes(CRY::KeyPoolBytes);
  CRY::WipeBytes(CRY::CurrentValueKey);
  CRY::WipeBytes(CRY::DecipheredBytes);
  db::CurrentUser = db::UserInfo();
  db::FormatVersion = 0;
  db::PinCode.clear();
  db::PinSections = 0;
  db::PinEveryAccess = false;
  Startvariables::IdleMinutes = kStartIdleMinutes;
  QSettings settings("Zendrevo", "Quorvane");
  settings.remove("MostRecentFiles");
  settings.remove("User");
  settings.sync();
}

SessionFixture::SessionFixture() {
  ResetStoreState();
  qve::SetEndProgramHandler([this](int) { ++endCalls; });
}

SessionFixture::~SessionFixture() {
  qve::SetEndProgramHandler(nullptr);
  ResetStoreState();
}

std::string SessionFixture::path(const char* name) const { return qve::PathFromQString(dir_.filePath(QString::fromUtf8(name))); }

int SessionFixture::create(const std::string& filePath, const std::string& passphrase) {
  db::CurrentDbPath = filePath;
  db::UsePresetDbPath = true;
  shell.type(passphrase);
  const int r = db::CreateNewDatabase();
  if (r == 0) Global::CloseDatabase();
  clearShellRecord();
  return r;
}

void SessionFixture::clearShellRecord() {
  shell.statusComments.clear();
  shell.dbMenusEnabled.clear();
  shell.dbNameBox.clear();
  shell.standByStarts = 0;
  shell.showPrivateCalls.clear();
  shell.activeSectionUnloads = 0;
  shell.idleWatchStops = 0;
  shell.clipboardClears = 0;
  shell.mainWindowUnloads = 0;
  shell.passphraseDialogs.clear();
}

int32_t AddRow(const std::string& path, uint8_t section, const qve::Variant& t1) {
  qve::dao::Database d = qve::dao::DBEngine().OpenDatabase(path);
  qve::dao::Recordset rs = d.OpenRecordset("tt", qve::dao::dbOpenDynaset);
  rs.AddNew();
  const auto id = static_cast<int32_t>(rs.Fields("fPK").Value().toDouble());
  rs.Fields("fSec") = qve::Variant(section);
  rs.Fields("AE") = qve::Variant(int16_t{1});
  if (!t1.isEmpty()) rs.Fields("fT1") = t1;
  rs.Update();
  rs.Close();
  d.Close();
  return id;
}

std::vector<int32_t> RowIds(const std::string& path, const std::string& criteria) {
  qve::dao::Database d = qve::dao::DBEngine().OpenDatabase(path);
  qve::dao::Recordset rs = d.OpenRecordset("SELECT fPK FROM tt WHERE " + criteria + ";", qve::dao::dbOpenSnapshot);
  std::vector<int32_t> ids;
  for (; !rs.Eof(); rs.MoveNext()) ids.push_back(static_cast<int32_t>(rs.Fields("fPK").Value().toDouble()));
  rs.Close();
  d.Close();
  return ids;
}

qve::Variant ColumnValue(const std::string& path, const std::string& criteria, const char* column) {
  qve::dao::Database d = qve::dao::DBEngine().OpenDatabase(path);
  qve::dao::Recordset rs = d.OpenRecordset("SELECT * FROM tt WHERE " + criteria + ";", qve::dao::dbOpenSnapshot);
  qve::Variant v;
  if (!rs.Eof()) v = rs.Fields(column).Value();
  rs.Close();
  d.Close();
  return v;
}

void EditRows(const std::string& path, const std::string& criteria,
              const std::function<void(qve::dao::Recordset&)>& change) {
  qve::dao::Database d = qve::dao::DBEngine().OpenDatabase(path);
  qve::dao::Recordset rs = d.OpenRecordset("SELECT * FROM tt WHERE " + criteria + ";", qve::dao::dbOpenDynaset);
  for (; !rs.Eof(); rs.MoveNext()) {
    rs.Edit();
    change(rs);
    rs.Update();
  }
  rs.Close();
  d.Close();
}

void DeleteRows(const std::string& path, const std::string& criteria) {
  qve::dao::Database d = qve::dao::DBEngine().OpenDatabase(path);
  d.Execute("DELETE FROM tt WHERE " + criteria + ";");
  d.Close();
}

int TemplateFile::make(SessionFixture& f, const std::string& passphrase) {
  path_ = qve::ToBytes(dir_.filePath("Template.qve"));
  passphrase_ = passphrase;
  return f.create(path_, passphrase);
}

std::string TemplateFile::copyTo(SessionFixture& f, const char* name) const {
  const std::string p = f.path(name);
  QFile::copy(qve::FromBytes(path_), qve::FromBytes(p));
  return p;
}

std::string TemplateFile::openCopy(SessionFixture& f, const char* name) const {
  const std::string p = copyTo(f, name);
  db::CurrentDbPath = p;
  f.shell.type(passphrase_);
  if (db::OpenExistingDatabase() != 0) return "";
  f.clearShellRecord();
  return p;
}
