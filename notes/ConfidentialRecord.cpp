#include "notes/ConfidentialRecord.h"

#include <vector>

#include "platform/clock.h"
#include "platform/dao.h"
#include "platform/msgbox.h"
#include "platform/transaction.h"
#include "shell/Sections.h"
#include "store/CRY.h"
#include "store/FieldTypeCode.h"
#include "store/INDICES.h"
#include "store/Record_Get.h"
#include "store/db.h"
#include "store/dbKeys.h"
#include "store/dbRows.h"

namespace ConfidentialRecord {

void DefineFields(FieldTable& fields) {
  static const std::array<std::pair<const char*, uint8_t>, kFieldCount> kDefinition = {{
      {"n0", ftText},
      {"n1", ftText},
      {"n2", ftText},
      {"n3", ftText},
      {"n4", ftText},
      {"notes", ftLongText},
      {"DateLastModified", ftDate},
      {"Private", ftBoolean},
      {"UserName", ftByte},
  }};
  for (size_t i = 0; i < fields.size(); ++i) {
    fields[i].Name = kDefinition[i].first;
    fields[i].Type = kDefinition[i].second;
    fields[i].Value = qve::Variant();
  }
}

std::string BuildRecord(const FieldTable& fields) { return MemoRecord::BuildRecordOf(fields); }

bool SaveEntry(FieldTable& fields, const Entry& entry, int32_t shownPK, int16_t kind, int32_t& rowToSelect) {
  for (size_t i = 0; i < entry.Fields.size(); ++i) fields[i].Value = qve::Variant(entry.Fields[i]);
  fields[fldNotes].Value = qve::Variant(entry.Notes);
  fields[fldDateLastModified].Value = qve::Variant::Date(qve::clock::Now());
  fields[fldPrivate].Value = qve::Variant(entry.Private);
  fields[fldUserName].Value = qve::Variant(db::CurrentUser.Number);
  const std::string& title = entry.Fields[0];

  qve::dao::Transaction transaction;
  qve::dao::Recordset rs = db::MainDatabase.OpenRecordset("tt", qve::dao::dbOpenDynaset);
  rs.FindFirst("fPK=" + std::to_string(shownPK));
  std::string oldTitle;
  int32_t select = kNewEntry;
  if (rs.NoMatch()) {
    rs.AddNew();
    const int32_t ae = static_cast<int32_t>(rs.Fields("AE").Value().toDouble());
    rs.Fields("AE") = qve::Variant(static_cast<int16_t>(ae | 1));
    rs.Fields("fG1") = qve::Variant(kind);
  } else {
    if (rs.Fields("fSec").Value().toDouble() != kSection) {
      rs.Close();
      qve::MsgBox("Update impossible", qve::vbOKOnly);
      return false;
    }
    db::EditRowMarked(rs);
    oldTitle = CRY::CryptField(2, rs.Fields("fT1").Value());
    select = static_cast<int32_t>(rs.Fields("fPK").Value().toDouble());
  }

  std::string record = BuildRecord(fields);
  rs.Fields("fEtx") = qve::Variant(CRY::CryptField(1, qve::Variant(record)));
  CRY::WipeString(record);
  rs.Fields("fSec") = qve::Variant(kSection);
  rs.Fields("fT1") = qve::Variant(CRY::CryptField(1, qve::Variant(title)));
  if (title != oldTitle) {
    const int32_t pk = static_cast<int32_t>(rs.Fields("fPK").Value().toDouble());
    rs.Fields("fR2") = qve::Variant(INDICES::SortKeyOfName(title));
    select = pk;
    rs.Fields("fR1") = qve::Variant(
        INDICES::OrderIndexOfName("fT1", "fR2", "fR1", title, oldTitle, pk, kSection, kNameBuckets));
  }
  CRY::WipeString(oldTitle);
  rs.Update();
  rs.Close();
  transaction.Commit();
  rowToSelect = select;
  Sections::CalReload = true;
  return true;
}

bool LoadEntry(FieldTable& fields, int32_t pk) {
  qve::dao::Recordset rs = db::MainDatabase.OpenRecordset(
      "SELECT * FROM tt WHERE fPK=" + std::to_string(pk) + " WITH OWNERACCESS OPTION;", qve::dao::dbOpenDynaset);
  const bool found = !rs.Eof();
  if (found) {
    std::vector<qve::Variant> values(kFieldCount, qve::Variant(std::string()));
    const qve::Variant etx = rs.Fields("fEtx").Value();
    Record_Get::DecodeRecord(values, etx.isBlank() ? std::string() : etx.toText(), true);
    for (size_t i = 0; i < fields.size(); ++i) fields[i].Value = values[i];
  }
  rs.Close();
  return found;
}

bool IsPrivateRow(const qve::Variant& fEtx) { return MemoRecord::IsPrivateRowOf(fEtx, kPrivacyIndex); }

}  // namespace ConfidentialRecord
