#include "budget/BudgetRecord.h"

#include <cmath>

#include "platform/dao.h"
#include "store/CALENDAR.h"
#include "store/CRY.h"
#include "store/INDICES.h"
#include "store/FieldTypeCode.h"
#include "store/Record_Get.h"
#include "store/Record_Put.h"
#include "store/db.h"
#include "store/dbRows.h"
#include "shell/Sections.h"

namespace BudgetRecord {

const std::array<const char*, 10> kPaymentKindNames = {
    "N.S.", "Cash", "Bank Transfer", "CC Visa", "CC Mastercard", "CC Amex", "CC Other", "Check", "Prepaid",
    "Bankomat"};

const std::array<const char*, FieldTable::kCount> FieldTable::kNames = {"Description", "BizPartner", "Note",
                                                                       "Private", "UserNumber"};
const std::array<uint8_t, FieldTable::kCount> FieldTable::kTypes = {ftText, ftText, ftLongText, ftBoolean, ftByte};

namespace {

constexpr int kDateCodeKind = 2;
constexpr size_t kCurrencyBytes = 8;

int32_t LongOf(const qve::Variant& v) { return static_cast<int32_t>(std::lround(v.toDouble())); }

// The value of a field slot as a Boolean: "True" or "False" as the record reader writes
// them; anything else is no readable flag.
std::optional<bool> FlagOf(const qve::Variant& v) {
  if (v.str() == "True") return true;
  if (v.str() == "False") return false;
  return std::nullopt;
}

}  // namespace

Transaction ClearTransaction(int32_t filterCategory, const QDate& today) {
  Transaction t;
  t.date = today;
  t.category = filterCategory < 0 ? int16_t{0} : static_cast<int16_t>(filterCategory);
  return t;
}

std::string PlainRecord(const Transaction& t, uint8_t userNumber, FieldTable& fields) {
  fields.values = {qve::Variant(t.description), qve::Variant(t.partner), qve::Variant(t.note),
                   qve::Variant(t.isPrivate), qve::Variant(userNumber)};
  std::string record;
  for (int i = 0; i < FieldTable::kCount; ++i) {
    const qve::Variant& value = fields.values[static_cast<size_t>(i)];
    if (value.isString() && value.str().empty()) continue;
    record.push_back(static_cast<char>(i));
    record += Record_Put::EncodeField(value, FieldTable::kTypes[static_cast<size_t>(i)]);
  }
  return record;
}

int32_t CdbwColumn(int16_t cdbw, double fraction) {
  // Int(fraction x 2147483644 / 4) x 4 runs from 0 to 2147483644 in steps of 4.
  const double k = std::floor(fraction * 2147483644.0 / 4.0);
  return static_cast<int32_t>(k * 4.0) + (cdbw & 3);
}

Money::Currency DecryptAmount(const std::string& fT1) {
  if (fT1.empty()) return {};
  std::string s = CRY::CryptField(2, qve::Variant(fT1));
  if (s.empty()) return {};
  // The decipherment trims blanks, which would cut an amount whose highest byte is 32; the
  // untrimmed text is at hand in the deciphered buffer.
  const CRY::Bytes& plain = CRY::DecipheredBytes;
  if (s.size() != 1 + kCurrencyBytes && plain.size() == 1 + kCurrencyBytes && plain[0] == ftCurrency) {
    s.assign(plain.begin(), plain.end());
  }
  const qve::Variant v = Record_Get::DecodeValue(s.substr(1), ftCurrency);
  CRY::WipeString(s);
  if (v.type() != qve::VarType::Currency) return {};
  return Money::Currency::FromScaled(v.currencyScaled());
}

void ReadTransaction(qve::dao::Recordset& rs, Transaction& t, FieldTable& fields) {
  for (auto& v : fields.values) v = qve::Variant(std::string());
  Record_Get::DecodeRecord(fields.values, rs.Fields("fEtx").Value().str(), true);
  t.key = LongOf(rs.Fields("fPK").Value());
  t.category = static_cast<int16_t>(LongOf(rs.Fields("fG1").Value()));
  t.description = fields.values[0].str();
  t.partner = fields.values[1].str();
  t.note = fields.values[2].str();
  t.isPrivate = FlagOf(fields.values[3]).value_or(true);
  t.date = qve::SerialToDate(CALENDAR::SlotCodeToDate(LongOf(rs.Fields("fR3").Value()), kDateCodeKind));
  t.hasNote = rs.Fields("fF2").Value().toBool();
  t.cdbw = static_cast<int16_t>(LongOf(rs.Fields("fR1").Value()) % 4);
  t.paymentKind = static_cast<int16_t>(LongOf(rs.Fields("fSub").Value()));
  t.amount = DecryptAmount(rs.Fields("fT1").Value().str());
  t.foreignCurrency = rs.Fields("fF1").Value().toBool();
}

bool LoadTransaction(int32_t key, Transaction& t, FieldTable& fields) {
  qve::dao::Recordset rs = db::MainDatabase.OpenRecordset(
      "SELECT * FROM tt WHERE fPK=" + std::to_string(key) + " WITH OWNERACCESS OPTION;", qve::dao::dbOpenDynaset);
  const bool found = !rs.Eof();
  if (found) ReadTransaction(rs, t, fields);
  rs.Close();
  return found;
}

SaveResult SaveTransaction(Transaction& t, int16_t section, uint8_t userNumber, FieldTable& fields) {
  std::string record = PlainRecord(t, userNumber, fields);
  qve::dao::Recordset rs = db::MainDatabase.OpenRecordset("tt", qve::dao::dbOpenDynaset);
  rs.FindFirst("fPK=" + std::to_string(t.key));
  if (rs.NoMatch()) {
    rs.AddNew();
    rs.Fields("AE") = qve::Variant(int16_t{1});
  } else if (LongOf(rs.Fields("fSec").Value()) != section) {
    CRY::WipeString(record);
    rs.Close();
    return SaveResult::WrongSection;
  } else {
    db::EditRowMarked(rs);
  }
  rs.Fields("fEtx") = qve::Variant(CRY::CryptField(1, qve::Variant(record)));
  CRY::WipeString(record);
  rs.Fields("fSec") = qve::Variant(static_cast<uint8_t>(section));
  rs.Fields("fSub") = qve::Variant(static_cast<uint8_t>(t.paymentKind));
  rs.Fields("fG1") = qve::Variant(t.category);
  rs.Fields("fR1") = qve::Variant(CdbwColumn(t.cdbw, INDICES::Random31()));
  rs.Fields("fR3") = qve::Variant(CALENDAR::DateToSlotCode(qve::DateToSerial(t.date), kDateCodeKind).value);
  std::string amount = Record_Put::EncodeField(t.amount.ToVariant(), ftCurrency);
  rs.Fields("fT1") = qve::Variant(CRY::CryptField(1, qve::Variant(amount)));
  CRY::WipeString(amount);
  rs.Fields("fF1") = qve::Variant(t.foreignCurrency);
  rs.Fields("fF2") = qve::Variant(t.hasNote);
  db::FillDecoyFields(rs, false, true, true, false, true, false, true);
  t.key = LongOf(rs.Fields("fPK").Value());
  rs.Update();
  rs.Close();
  Sections::CalReload = true;
  return SaveResult::Stored;
}

}  // namespace BudgetRecord
