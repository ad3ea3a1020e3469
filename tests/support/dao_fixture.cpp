#include "support/dao_fixture.h"

#include <QFile>

#include "platform/cp1252.h"

using namespace qve::dao;

std::string FixturePath(const QTemporaryDir& dir, const std::string& name) {
  return qve::ToBytes(dir.filePath(qve::FromBytes(name)));
}

Database CreateTtFile(const std::string& path) {
  Database db = DBEngine().CreateDatabase(path, dbLangGeneral, dbVersion40);
  TableDef t = db.CreateTableDef("tt");
  struct Column { const char* name; int type; const char* def; };
  const Column columns[] = {{"fPK", dbLong, ""},     {"fEtx", dbMemo, ""},    {"fSec", dbByte, "0"},
                            {"fSub", dbByte, "0"},   {"fR1", dbLong, "0"},    {"fR2", dbLong, "0"},
                            {"fR3", dbLong, "0"},    {"fR4", dbLong, "0"},    {"fR5", dbLong, "0"},
                            {"fF1", dbBoolean, "0"}, {"fF2", dbBoolean, "0"}, {"fF3", dbBoolean, "0"},
                            {"fT1", dbText, "0"},    {"fT2", dbText, "0"},    {"fT3", dbText, ""},
                            {"fG1", dbInteger, ""},  {"AE", dbInteger, ""}};
  for (const auto& c : columns) {
    FieldDef f = t.CreateField(c.name, c.type);
    if (std::string(c.name) == "fPK") {
      f.SetAttributes(dbAutoIncrField);
      f.SetDefaultValue(kGenUniqueID);
    } else {
      f.SetDefaultValue(c.def);
    }
    t.Fields().Append(f);
  }
  for (const char* name : {"fPK", "fSec", "fSub", "fR1", "fR2", "fR3", "fR4", "fR5"}) {
    IndexDef i = t.CreateIndex(std::string(name) == "fPK" ? "PrimaryKey" : name);
    i.Fields().Append(i.CreateField(name));
    t.Indexes().Append(i);
  }
  db.TableDefs().Append(t);
  return db;
}

int32_t AddTtRow(Database& db, std::initializer_list<std::pair<const char*, qve::Variant>> values) {
  Recordset rs = db.OpenRecordset("tt", dbOpenDynaset);
  rs.AddNew();
  const int32_t pk = static_cast<int32_t>(rs.Fields("fPK").Value().toDouble());
  for (const auto& [name, value] : values) rs.Fields(name) = value;
  rs.Update();
  rs.Close();
  return pk;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  QFile f(qve::FromBytes(path));
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

std::string ReadBytes(const std::string& path) {
  QFile f(qve::FromBytes(path));
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray b = f.readAll();
  return std::string(b.constData(), static_cast<size_t>(b.size()));
}
