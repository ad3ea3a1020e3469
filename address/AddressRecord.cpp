#include "address/AddressRecord.h"

#include <cmath>
#include <exception>

#include "platform/dao.h"
#include "platform/transaction.h"
#include "platform/msgbox.h"
#include "platform/random.h"
#include "platform/vb.h"
#include "store/CRY.h"
#include "store/INDICES.h"
#include "store/LanguageUS.h"
#include "store/Record_Get.h"
#include "store/Record_Put.h"
#include "store/db.h"
#include "store/dbKeys.h"
#include "store/dbRows.h"

namespace Address {
namespace {

using qve::Variant;
using qve::dao::Recordset;

constexpr int kMsgUpdateImpossible = 16;

constexpr std::array<const char*, kFieldCount> kFieldNames = {
    "UserNumber", "Private", "Priority", "Title", "FirstName", "MiddleName", "LastName", "Suffix",
    "CompanyName", "Department", "JobTitle", "BusinessAddressStreet", "BusinessAddressCity",
    "BusinessAddressState", "BusinessAddressPostalCode", "BusinessAddressCountry", "HomeAddressStreet",
    "HomeAddressCity", "HomeAddressState", "HomeAddressPostalCode", "HomeAddressCountry",
    "OtherAddressStreet", "OtherAddressCity", "OtherAddressState", "OtherAddressPostalCode",
    "OtherAddressCountry", "Account", "Anniversary", "BillingInformation", "Birthday", "Children", "Gender",
    "GovernmentIDNumber", "Profession", "Spouse", "User1", "User2", "User3", "User4",
    "OrganizationalIDNumber", "CustomerID", "Com1", "Com2", "Com3", "Com4", "Com5", "Com6", "Com7", "Com8",
    "Com9", "ComLabel1", "ComLabel2", "ComLabel3", "ComLabel4", "ComLabel5", "ComLabel6", "ComLabel7",
    "ComLabel8", "ComLabel9", "ComDisplay", "Notes"};

struct ComLabelInfo {
  const char* label;
  const char* suffix;
};
// By ComLabelCode 1..9.
constexpr std::array<ComLabelInfo, 9> kComLabels = {{{"Work", " (W)"},
                                                     {"Home", " (H)"},
                                                     {"Fax", " (F)"},
                                                     {"Other", ""},
                                                     {"Email", ""},
                                                     {"Main", " (main)"},
                                                     {"Pager", " (pager)"},
                                                     {"Mobile", " (M)"},
                                                     {"Website", ""}}};

// The value of a code as the caller reads it; nullopt outside 1..9.
const ComLabelInfo* LabelOf(int code) {
  return (code >= 1 && code <= 9) ? &kComLabels[static_cast<size_t>(code - 1)] : nullptr;
}

// The stored texts of fT1 and fT2 are what decryption returns.
std::string Deciphered(const Variant& value) { return CRY::CryptField(2, value); }

// The one character of code 0 that the cipher gives for a value it cannot open.
bool IsUndeciphered(const std::string& text) { return text.size() == 1 && text[0] == '\0'; }

// ctlID as a key; nullopt for a text that is no whole number (then the contact is new).
std::optional<int32_t> KeyOf(const std::string& id) {
  if (id.empty()) return std::nullopt;
  double v = 0;
  if (!qve::ParseVbNumber(id, &v) || v != std::floor(v) || v < -2147483648.0 || v > 2147483647.0) return std::nullopt;
  return static_cast<int32_t>(v);
}

// Slot k of ctlComDisplay: its text as a number, 0 when empty or no slot 0..8; when that
// slot holds no value, the first slot that does; none when all nine are empty.
std::optional<int> DisplaySlot(const std::string& text, const std::vector<Variant>& values) {
  int k = 0;
  if (auto code = CodeOf(Variant(text)); code && *code >= 0 && *code <= 8) k = *code;
  if (!values[static_cast<size_t>(fCom1 + k)].isBlank()) return k;
  for (int slot = 0; slot < 9; ++slot) {
    if (!values[static_cast<size_t>(fCom1 + slot)].isBlank()) return slot;
  }
  return std::nullopt;
}

}  // namespace

const std::array<const char*, kFieldCount>& FieldNameTable() { return kFieldNames; }

uint8_t FieldTypeOf(int field) {
  if (field == fPrivate) return ftBoolean;
  if (field == fUserNumber || field == fPriority) return ftByte;
  if (field >= fComLabel1 && field <= fComDisplay) return ftByte;
  if (field == fBirthday) return ftDate;
  if (field == fNotes) return ftLongText;
  return ftText;
}

bool HasEditorControl(int field) {
  switch (field) {
    case fUserNumber: case fPriority: case fMiddleName: case fDepartment: case 26: case 27: case 28:
    case fGender: case 33: case 39: case 40:
      return false;
    default:
      return field >= 0 && field < kFieldCount;
  }
}

std::string ComLabelText(int code) {
  const ComLabelInfo* info = LabelOf(code);
  return info ? info->label : "";
}

std::string ComLabelSuffix(int code) {
  const ComLabelInfo* info = LabelOf(code);
  return info ? info->suffix : "";
}

std::optional<int> CodeOf(const Variant& value) {
  if (value.isBlank() || !value.isNumeric()) return std::nullopt;
  const double v = value.toDouble();
  if (v != std::floor(v) || std::fabs(v) > 1e6) return std::nullopt;
  return static_cast<int>(v);
}

std::string ContactLine(const std::vector<Variant>& values) {
  const auto k = CodeOf(values[fComDisplay]);
  if (!k || *k < 0 || *k > 8) return "";
  std::string line = values[static_cast<size_t>(fCom1 + *k)].toText();
  if (const auto code = CodeOf(values[static_cast<size_t>(fComLabel1 + *k)])) line += ComLabelSuffix(*code);
  return line;
}

std::string PrivateFlagText(bool isPrivate) {
  const double r1 = qve::Rnd();
  const double r2 = qve::Rnd();
  const int64_t even = qve::vb::IntDiv(r1 * 255.0, 2) * 2;
  const auto c = static_cast<unsigned char>(even + (isPrivate ? 1 : 0));
  const auto n = static_cast<int32_t>(10 + qve::vb::Int(r2 * 15.0));
  std::string t = CRY::RandomBytes(n);
  t.insert(t.begin() + 6, static_cast<char>(c));
  return t;
}

bool PrivateFlagOf(const std::string& fT3) {
  if (fT3.size() < 7) return true;
  return (static_cast<unsigned char>(fT3[6]) & 1) != 0;
}

std::string BuildFieldRecord(const std::vector<Variant>& values) {
  std::string record;
  for (int n = 0; n < kFieldCount && n < static_cast<int>(values.size()); ++n) {
    const Variant& v = values[static_cast<size_t>(n)];
    if (v.isBlank()) continue;
    record.push_back(static_cast<char>(n));
    record += Record_Put::EncodeField(v, FieldTypeOf(n));
  }
  return record;
}

AddressListEntry ReadListEntry(Recordset& rs) {
  AddressListEntry entry;
  entry.fPK = static_cast<int32_t>(rs.Fields("fPK").Value().toDouble());
  entry.Name = Deciphered(rs.Fields("fT1").Value());
  entry.Contact = Deciphered(rs.Fields("fT2").Value());
  if (IsUndeciphered(entry.Name)) entry.Name.clear();
  if (IsUndeciphered(entry.Contact)) entry.Contact.clear();
  entry.Private = PrivateFlagOf(rs.Fields("fT3").Value().toText());
  const Variant g1 = rs.Fields("fG1").Value();
  entry.Category = g1.isBlank() ? int16_t{0} : static_cast<int16_t>(g1.toDouble());
  const Variant ae = rs.Fields("AE").Value();
  entry.AE = ae.isBlank() ? int16_t{1} : static_cast<int16_t>(ae.toDouble());
  return entry;
}

void AddressRecord::InitFields() {
  FieldCount = kFieldCount;
  FieldNames.assign(kFieldNames.begin(), kFieldNames.end());
  FieldTypes.resize(kFieldCount);
  for (int n = 0; n < kFieldCount; ++n) FieldTypes[static_cast<size_t>(n)] = FieldTypeOf(n);
  FieldValues.assign(kFieldCount, Variant());
}

void AddressRecord::LoadRecord(std::optional<int32_t> pk) {
  if (!pk) return;
  std::string record;
  try {
    Recordset rs = db::MainDatabase.OpenRecordset(
        "SELECT * FROM tt WHERE fPK = " + std::to_string(*pk) + " WITH OWNERACCESS OPTION;", qve::dao::dbOpenSnapshot);
    if (rs.Eof()) return;
    record = rs.Fields("fEtx").Value().toText();
    if (record.empty()) return;
    const Variant g1 = rs.Fields("fG1").Value();
    RecordCategory = g1.isBlank() ? int16_t{0} : static_cast<int16_t>(g1.toDouble());
    rs.Close();
  } catch (const qve::dao::EngineError&) {
    return;  // nothing read: the values stay as they were
  }
  FieldValues.assign(kFieldCount, Variant(std::string()));
  try {
    Record_Get::DecodeRecord(FieldValues, record, true);
  } catch (const std::exception&) {
    // A field beyond the record's 61: the fields read before it stay.
  }
}

void AddressRecord::CollectValues(const ContactEditorValues& editor) {
  if (FieldValues.size() != static_cast<size_t>(kFieldCount)) FieldValues.resize(kFieldCount);
  FieldValues[fUserNumber] = Variant(db::CurrentUser.Number);
  FieldValues[fPrivate] = Variant(editor.privateChecked);
  for (int n = fPriority; n <= fCom1 + 8; ++n) {
    if (HasEditorControl(n)) FieldValues[static_cast<size_t>(n)] = Variant(editor.text[static_cast<size_t>(n)]);
  }
  FieldValues[fNotes] = Variant(editor.text[fNotes]);
  for (int i = 0; i < 9; ++i) {
    Variant& label = FieldValues[static_cast<size_t>(fComLabel1 + i)];
    const auto& chosen = editor.comLabel[static_cast<size_t>(i)];
    // A value without a chosen label is stored without one: the line then has no suffix.
    if (FieldValues[static_cast<size_t>(fCom1 + i)].isBlank() || !chosen || *chosen < 0 || *chosen > 255) {
      label = Variant();
    } else {
      label = Variant(static_cast<uint8_t>(*chosen));
    }
  }
  const auto slot = DisplaySlot(editor.comDisplay, FieldValues);
  FieldValues[fComDisplay] = slot ? Variant(static_cast<uint8_t>(*slot)) : Variant();
  RecordCategory = (editor.categoryItemData < 0 || editor.categoryTextEmpty)
                       ? int16_t{0}
                       : static_cast<int16_t>(editor.categoryItemData);
  SavedName = editor.fileAs;
  SavedContact = ContactLine(FieldValues);
}

SaveOutcome AddressRecord::SaveRecord(const ContactEditorValues& editor) {
  CollectValues(editor);
  std::string record = BuildFieldRecord(FieldValues);
  const std::string encName = CRY::CryptField(1, Variant(SavedName));
  const std::string encContact = CRY::CryptField(1, Variant(SavedContact));
  const std::string t3 = PrivateFlagText(editor.privateChecked);
  const std::string encRecord = CRY::CryptField(1, Variant(record));
  CRY::WipeString(record);

  const int32_t previousPK = CurrentPK;
  try {
    qve::dao::Transaction transaction;
    Recordset rs = db::MainDatabase.OpenRecordset("tt", qve::dao::dbOpenDynaset);
    const auto key = KeyOf(editor.id);
    bool isNew = true;
    std::string storedName, storedContact;
    if (key) rs.FindFirst("fPK=" + std::to_string(*key));
    if (key && !rs.NoMatch()) {
      if (static_cast<int>(rs.Fields("fSec").Value().toDouble()) != kSection) {
        rs.Close();
        transaction.Rollback();
        qve::MsgBox(LanguageUS::GetText(kMsgUpdateImpossible), qve::vbOKOnly);
        return SaveOutcome::Refused;
      }
      isNew = false;
      storedName = Deciphered(rs.Fields("fT1").Value());
      storedContact = Deciphered(rs.Fields("fT2").Value());
      db::EditRowMarked(rs);
    } else {
      // A new contact, or one deleted while it was edited: a row of its own.
      rs.AddNew();
      rs.Fields("AE") = Variant(int16_t{1});
      rs.Fields("fR5") = Variant(int32_t{0});
    }
    RecordIsNew = isNew;
    const bool nameChanged = isNew || SavedName != storedName;
    const bool lineChanged = isNew || SavedContact != storedContact;
    const int32_t sortKey = nameChanged ? INDICES::SortKeyOfName(SavedName) : 0;
    rs.Fields("fEtx") = Variant(encRecord);
    rs.Fields("fSec") = Variant(kSection);
    rs.Fields("fG1") = Variant(RecordCategory);
    rs.Fields("fT3") = Variant(t3);
    CurrentPK = static_cast<int32_t>(rs.Fields("fPK").Value().toDouble());
    if (nameChanged || lineChanged) {
      rs.Fields("fT1") = Variant(encName);
      rs.Fields("fT2") = Variant(encContact);
    }
    if (nameChanged) {
      rs.Fields("fR1") = Variant(INDICES::OrderIndexOfName("fT1", "fR2", "fR1", SavedName, isNew ? "" : storedName,
                                                          CurrentPK, kSection, kNameBuckets));
      rs.Fields("fR2") = Variant(sortKey);
    }
    db::FillDecoyFields(rs, false, false, false, false, false, true, true);
    rs.Update();
    rs.Close();
    transaction.Commit();
    return SaveOutcome::Stored;
  } catch (const qve::dao::EngineError& e) {
    // The guard has rolled the change back on the way out of the block.
    CurrentPK = previousPK;
    ShowStoreFailure(kMsgUpdateImpossible, e.description);
    return SaveOutcome::Failed;
  }
}

void ShowStoreFailure(int message, const std::string& description) {
  std::string text = LanguageUS::GetText(message);
  if (!description.empty()) text += "\r\n" + description;
  qve::MsgBox(text, qve::vbExclamation);
}

}  // namespace Address
