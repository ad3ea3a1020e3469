#include "support/store_file.h"

#include <algorithm>

#include "platform/cp1252.h"
#include "store/CRY.h"
#include "store/db.h"

using qve::dao::Database;
using qve::dao::Recordset;

StoreFile::StoreFile(const char* name) {
  path_ = pathOf(name);
  db::CurrentDbPath = path_;
  result_ = db::CreateDatabaseFile(path_);
}

StoreFile::~StoreFile() {
  if (db::MainDatabase.IsOpen()) db::MainDatabase.Close();
  db::MainDatabase = Database();
  db::CurrentDbPath.clear();
}

std::string StoreFile::pathOf(const char* name) const { return qve::ToBytes(dir_.filePath(QString::fromUtf8(name))); }

Database StoreFile::open() const { return qve::dao::DBEngine().OpenDatabase(path_); }

void StoreFile::openAsMain() { db::MainDatabase = open(); }

void StoreFile::editRows(const std::string& criteria, const std::function<void(Recordset&)>& change) const {
  Database d = open();
  Recordset rs = d.OpenRecordset("SELECT * FROM tt WHERE " + criteria + ";", qve::dao::dbOpenDynaset);
  for (; !rs.Eof(); rs.MoveNext()) {
    rs.Edit();
    change(rs);
    rs.Update();
  }
  rs.Close();
}

void StoreFile::deleteRows(const std::string& criteria) const {
  Database d = open();
  d.Execute("DELETE FROM tt WHERE " + criteria + ";");
}

qve::Variant StoreFile::value(const std::string& criteria, const char* column) const {
  Database d = open();
  Recordset rs = d.OpenRecordset("SELECT * FROM tt WHERE " + criteria + ";", qve::dao::dbOpenSnapshot);
  if (rs.Eof()) return qve::Variant();
  return rs.Fields(column).Value();
}

bool StoreFile::exists(const std::string& criteria) const {
  Database d = open();
  Recordset rs = d.OpenRecordset("SELECT fPK FROM tt WHERE " + criteria + ";", qve::dao::dbOpenSnapshot);
  return !rs.Eof();
}

std::vector<std::string> StoreFile::rowKinds() const {
  Database d = open();
  Recordset rs = d.OpenRecordset("SELECT fSec, fSub FROM tt ORDER BY fSec, fSub;", qve::dao::dbOpenSnapshot);
  std::vector<std::string> kinds;
  for (; !rs.Eof(); rs.MoveNext())
    kinds.push_back(std::to_string(LongOf(rs.Fields("fSec").Value())) + "/" + std::to_string(LongOf(rs.Fields("fSub").Value())));
  return kinds;
}

void LoadRandomKeyPool() {
  const CRY::SecretText pool = CRY::RandomSecret(270);
  CRY::KeyPoolBytes.assign(pool.begin(), pool.end());
}

std::string TextOf(const qve::Variant& v) { return v.isString() ? v.str() : v.toText(); }

int32_t LongOf(const qve::Variant& v) { return v.isBlank() ? 0 : static_cast<int32_t>(v.toDouble()); }
