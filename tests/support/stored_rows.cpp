#include "support/stored_rows.h"

#include "platform/dao.h"
#include "store/CRY.h"
#include "store/db.h"

std::vector<StoredRow> RowsOfSection(int fSec) {
  std::vector<StoredRow> rows;
  qve::dao::Recordset rs = db::MainDatabase.OpenRecordset(
      "SELECT * FROM tt WHERE fSec=" + std::to_string(fSec) + " ORDER BY fPK;", qve::dao::dbOpenSnapshot);
  while (!rs.Eof()) {
    StoredRow row;
    row.fPK = static_cast<int32_t>(rs.Fields("fPK").Value().toDouble());
    row.fSec = static_cast<int>(rs.Fields("fSec").Value().toDouble());
    row.fSub = static_cast<int>(rs.Fields("fSub").Value().toDouble());
    row.fEtx = rs.Fields("fEtx").Value().toText();
    row.fT1 = rs.Fields("fT1").Value();
    row.fT2 = rs.Fields("fT2").Value();
    row.fT3 = rs.Fields("fT3").Value();
    row.fR1 = static_cast<int32_t>(rs.Fields("fR1").Value().toDouble());
    row.fR2 = static_cast<int32_t>(rs.Fields("fR2").Value().toDouble());
    row.fR3 = static_cast<int32_t>(rs.Fields("fR3").Value().toDouble());
    row.fR4 = static_cast<int32_t>(rs.Fields("fR4").Value().toDouble());
    row.fG1 = rs.Fields("fG1").Value();
    row.AE = rs.Fields("AE").Value();
    rows.push_back(row);
    rs.MoveNext();
  }
  rs.Close();
  return rows;
}

int32_t PlantRow(int fSec, int fSub, const std::string& fEtx, int ae, int fG1) {
  qve::dao::Recordset rs = db::MainDatabase.OpenRecordset("tt", qve::dao::dbOpenDynaset);
  rs.AddNew();
  const auto pk = static_cast<int32_t>(rs.Fields("fPK").Value().toDouble());
  rs.Fields("fSec") = qve::Variant(static_cast<uint8_t>(fSec));
  rs.Fields("fSub") = qve::Variant(static_cast<uint8_t>(fSub));
  rs.Fields("fEtx") = qve::Variant(fEtx);
  rs.Fields("AE") = qve::Variant(static_cast<int16_t>(ae));
  rs.Fields("fG1") = qve::Variant(static_cast<int16_t>(fG1));
  rs.Update();
  rs.Close();
  return pk;
}

std::string Deciphered(const std::string& encrypted) {
  CRY::DecryptIndexedText(qve::Variant(encrypted));
  return std::string(CRY::DecipheredBytes.begin(), CRY::DecipheredBytes.end());
}
