#include "notes/MemoRecord.h"

#include <vector>

#include "platform/clock.h"
#include "platform/dao.h"
#include "platform/msgbox.h"
#include "shell/Sections.h"
#include "store/CONVERSION.h"
#include "store/CRY.h"
#include "store/INDICES.h"
#include "store/LanguageUS.h"
#include "store/Record_Get.h"
#include "store/Record_Put.h"
#include "store/db.h"
#include "store/dbKeys.h"
#include "store/dbRows.h"

namespace MemoRecord {
namespace {

constexpr int kMsgUpdateImpossible = 16;

// A date slot's text (the general date form of the user's locale) as a serial; no value
// for an empty slot.
std::optional<double> DateOfSlot(const qve::Variant& slot) {
  if (slot.isBlank()) return std::nullopt;
  return CONVERSION::MinutesToDate(CONVERSION::DateToMinutes(slot));
}

std::string SlotText(const qve::Variant& slot) { return slot.isBlank() ? std::string() : slot.toText(); }

// Runs the save's writes in one transaction of the default workspace.
class Transaction {
 public:
  Transaction() : ws_(qve::dao::DBEngine().Workspaces(0)) { ws_.BeginTrans(); }
  ~Transaction() {
    if (!done_) ws_.Rollback();
  }
  void Commit() {
    ws_.CommitTrans();
    done_ = true;
  }

 private:
  qve::dao::Workspace& ws_;
  bool done_ = false;
};

}  // namespace

void DefineFields(FieldTable& fields) {
  static const std::array<std::pair<const char*, uint8_t>, kFieldCount> kDefinition = {{
      {"UserNumber", ftByte},
      {"Private", ftBoolean},
      {"DateCreated", ftDate},
      {"DateLastModified", ftDate},
      {"Subject", ftText},
      {"Memo", ftLongText},
  }};
  for (size_t i = 0; i < fields.size(); ++i) {
    fields[i].Name = kDefinition[i].first;
    fields[i].Type = kDefinition[i].second;
    fields[i].Value = qve::Variant();
  }
}

std::string BuildRecord(const FieldTable& fields) {
  std::string record;
  for (size_t i = 0; i < fields.size(); ++i) {
    const qve::Variant& v = fields[i].Value;
    if (v.isString() && v.str().empty()) continue;
    record.push_back(static_cast<char>(i));
    record += Record_Put::EncodeField(v, fields[i].Type);
  }
  return record;
}

void NewMemoDefaults(MemoState& memo, int32_t filterCategory) {
  memo.PK = -1;
  memo.Private = false;
  memo.DateCreated = qve::clock::Now();
  memo.DateLastModified = memo.DateCreated;
  memo.Subject.clear();
  memo.Body.clear();
  memo.Category = static_cast<int16_t>(filterCategory == -1 ? 0 : filterCategory);
}

void LoadMemo(MemoState& memo, FieldTable& fields, qve::dao::Recordset& row) {
  std::vector<qve::Variant> values(kFieldCount);
  const qve::Variant etx = row.Fields("fEtx").Value();
  Record_Get::DecodeRecord(values, etx.isBlank() ? std::string() : etx.toText(), true);
  for (size_t i = 0; i < fields.size(); ++i) fields[i].Value = values[i];

  memo.PK = static_cast<int32_t>(row.Fields("fPK").Value().toDouble());
  // Only a stored false makes a memo public, as in the list: a memo the list keeps
  // hidden never shows as public in the viewer or the editor.
  memo.Private = IsPrivateRow(etx);
  memo.DateCreated = DateOfSlot(values[fldDateCreated]);
  memo.DateLastModified = DateOfSlot(values[fldDateLastModified]);
  memo.Subject = SlotText(values[fldSubject]);
  memo.Body = SlotText(values[fldMemo]);
  memo.Category = static_cast<int16_t>(row.Fields("fG1").Value().toDouble());
}

bool SaveMemo(MemoState& memo, FieldTable& fields) {
  Transaction transaction;
  qve::dao::Recordset rs = db::MainDatabase.OpenRecordset("tt", qve::dao::dbOpenDynaset);
  rs.FindFirst("fPK=" + std::to_string(memo.PK));
  std::string storedSubject;
  if (rs.NoMatch()) {
    rs.AddNew();
    const int32_t ae = static_cast<int32_t>(rs.Fields("AE").Value().toDouble());
    rs.Fields("AE") = qve::Variant(static_cast<int16_t>(ae | 1));
    memo.SavedPK = -1;
  } else {
    if (rs.Fields("fSec").Value().toDouble() != kSection) {
      rs.Close();
      qve::MsgBox(LanguageUS::GetText(kMsgUpdateImpossible), qve::vbOKOnly);
      return false;
    }
    db::EditRowMarked(rs);
    storedSubject = CRY::CryptField(2, rs.Fields("fT1").Value());
    memo.SavedPK = static_cast<int32_t>(rs.Fields("fPK").Value().toDouble());
  }

  // A memo whose record could not be read has no creation date left: it starts anew now.
  const double now = qve::clock::Now();
  fields[fldUserNumber].Value = qve::Variant(db::CurrentUser.Number);
  fields[fldPrivate].Value = qve::Variant(memo.Private);
  fields[fldDateCreated].Value = qve::Variant::Date(memo.DateCreated.value_or(now));
  fields[fldDateLastModified].Value = qve::Variant::Date(now);
  fields[fldSubject].Value = qve::Variant(memo.Subject);
  fields[fldMemo].Value = qve::Variant(memo.Body);
  std::string record = BuildRecord(fields);
  rs.Fields("fEtx") = qve::Variant(CRY::CryptField(1, qve::Variant(record)));
  CRY::WipeString(record);

  rs.Fields("fSec") = qve::Variant(kSection);
  rs.Fields("fT1") = qve::Variant(CRY::CryptField(1, qve::Variant(memo.Subject)));
  rs.Fields("fG1") = qve::Variant(memo.Category);
  const int32_t pk = static_cast<int32_t>(rs.Fields("fPK").Value().toDouble());
  if (memo.Subject != storedSubject) {
    rs.Fields("fR2") = qve::Variant(INDICES::SortKeyOfName(memo.Subject));
    db::FillDecoyFields(rs, false, true, true, false, false, true, true);
    rs.Fields("fR1") = qve::Variant(INDICES::OrderIndexOfName("fT1", "fR2", "fR1", memo.Subject, storedSubject,
                                                              pk, kSection, kNameBuckets));
  }
  rs.Update();
  rs.Close();
  transaction.Commit();
  // The row written, also a new one whose subject is empty (its order codes are not
  // computed), so the list can select the memo just saved.
  memo.SavedPK = pk;
  Sections::CalReload = true;
  return true;
}

bool IsPrivateRow(const qve::Variant& fEtx) {
  CRY::DecryptIndexedText(fEtx.isBlank() ? qve::Variant(std::string()) : fEtx);
  std::string record(CRY::DecipheredBytes.begin(), CRY::DecipheredBytes.end());
  const bool isPrivate = db::IsPrivateRecord(record, kPrivacyIndex);
  CRY::WipeString(record);
  return isPrivate;
}

}  // namespace MemoRecord
