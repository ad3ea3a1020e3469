#include "importers/PalmAddressImport.h"

#include <QFile>
#include <QString>

#include "address/AddressRecord.h"
#include "importers/PalmHead.h"
#include "importers/PalmImportFrame.h"
#include "platform/dao.h"
#include "platform/msgbox.h"
#include "platform/transaction.h"
#include "store/CRY.h"
#include "store/Global.h"
#include "store/INDICES.h"
#include "store/LanguageUS.h"
#include "store/Startvariables.h"
#include "store/db.h"
#include "store/dbRows.h"

namespace ImportPalm {

namespace {

constexpr uint8_t kSection = Address::kSection;
constexpr const char* kFileName = "address.dat";
constexpr int kMsgAborted = 9;
constexpr int kMsgImported = 17;
constexpr int kMsgImportError = 103;
constexpr int kMsgRecordsImported = 104;

void SetText(std::vector<qve::Variant>& values, int field, const std::string& text) {
  if (!text.empty()) values[static_cast<size_t>(field)] = qve::Variant(text);
}

// A value that goes into a byte field of the record.
uint8_t AsByte(int32_t value) {
  if (value < 0 || value > 255) throw PalmReadError("Invalid byte value");
  return static_cast<uint8_t>(value);
}

std::optional<std::string> ReadFile(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll().toStdString();
}

// Writes one contact as a new row of rs.
void AddContactRow(qve::dao::Recordset& rs, const std::vector<qve::Variant>& values, int16_t category,
                   uint8_t status) {
  using qve::Variant;
  std::string record = Address::BuildFieldRecord(values);
  const std::string encRecord = CRY::CryptField(1, Variant(record));
  CRY::WipeString(record);
  const std::string name = SortNameOf(values);
  const std::string line = Address::ContactLine(values);
  rs.AddNew();
  rs.Fields("fEtx") = Variant(encRecord);
  rs.Fields("fSec") = Variant(kSection);
  rs.Fields("fG1") = Variant(category);
  rs.Fields("AE") = Variant(static_cast<int16_t>(status));
  rs.Fields("fT1") = Variant(CRY::CryptField(1, Variant(name)));
  rs.Fields("fT2") = Variant(line.empty() ? Global::RandomText() : CRY::CryptField(1, Variant(line)));
  rs.Fields("fT3") = Variant(Address::PrivateFlagText(values[Address::fPrivate].toBool()));
  rs.Fields("fR5") = Variant(PalmRecordId);
  rs.Fields("fR2") = Variant(INDICES::SortKeyOfName(name));
  const int32_t pk = static_cast<int32_t>(rs.Fields("fPK").Value().toDouble());
  rs.Fields("fR1") =
      Variant(INDICES::OrderIndexOfName("fT1", "fR2", "fR1", name, "", pk, kSection, Address::kNameBuckets));
  db::FillDecoyFields(rs, false, false, false, false, false, true, true);
  rs.Update();
}

// Reads and stores the records in one transaction; the number stored.
int32_t ImportRecords(PalmFile& f, int32_t recordCount) {
  if (recordCount > 32767) throw PalmReadError("Overflow");
  qve::dao::Transaction transaction;
  qve::dao::Recordset rs = db::MainDatabase.OpenRecordset("tt", qve::dao::dbOpenDynaset);
  std::vector<qve::Variant> values;
  for (int32_t i = 1; i <= recordCount; ++i) {
    values.assign(Address::kFieldCount, qve::Variant());
    // The record is read whole before anything of it is written.
    const PalmAddressRecord record = ReadAddressRecord(f);
    int16_t category = 0;
    uint8_t status = 0;
    MapAddressRecord(values, record, category, status);
    AddContactRow(rs, values, category, status);
    ShowProgress(i, recordCount);
  }
  rs.Close();
  transaction.Commit();
  return recordCount;
}

void Aborted() { qve::MsgBox(LanguageUS::GetText(kMsgAborted), qve::vbOKOnly); }

}  // namespace

void MapAddressRecord(std::vector<qve::Variant>& values, const PalmAddressRecord& r, int16_t& category,
                      uint8_t& status) {
  using namespace Address;
  PalmRecordId = r.RecordID;
  values[fPrivate] = qve::Variant(r.Private);
  SetText(values, fTitle, r.Title);
  SetText(values, fFirstName, r.FirstName);
  SetText(values, fLastName, r.LastName);
  SetText(values, fCompanyName, r.Company);
  const std::string* home[] = {&r.Address, &r.City, &r.State, &r.Zip, &r.Country};
  for (int part = 0; part < 5; ++part) SetText(values, fHomeAddressStreet + part, *home[part]);
  const std::string* custom[] = {&r.Custom1, &r.Custom2, &r.Custom3, &r.Custom4};
  for (int k = 0; k < 4; ++k) SetText(values, fUser1 + k, *custom[k]);
  // Phone entries keep their slots; an empty one leaves its slot and label empty.
  for (int k = 0; k < 5; ++k) {
    const PalmPhoneEntry& phone = r.Phones[k];
    if (phone.Phone.empty()) continue;
    values[static_cast<size_t>(fCom1 + k)] = qve::Variant(phone.Phone);
    values[static_cast<size_t>(fComLabel1 + k)] = qve::Variant(AsByte(phone.Label + 1));
  }
  values[fComDisplay] = qve::Variant(AsByte(r.DisplayPhone - 1));
  SetText(values, fNotes, r.Note);

  if (r.Category == 0) {
    category = 0;
  } else if (static_cast<size_t>(r.Category) <= PalmCategoryMap.size()) {
    category = static_cast<int16_t>(PalmCategoryMap[static_cast<size_t>(r.Category - 1)]);
  } else {
    throw PalmReadError("Category not listed in the head");
  }
  status = AsByte(r.Status);
  if (status >= 128) status = static_cast<uint8_t>((status & 7) | 8);
}

std::string SortNameOf(const std::vector<qve::Variant>& values) {
  using namespace Address;
  const std::string last = values[fLastName].toText();
  const std::string first = values[fFirstName].toText();
  if (!last.empty()) return first.empty() ? last : last + ", " + first;
  const std::string company = values[fCompanyName].toText();
  return company.empty() ? first : company;
}

std::optional<std::array<std::string, 4>> ParseUserLabels(const std::string& tableString) {
  std::array<std::string, 4> labels;
  size_t start = 0;
  for (std::string& label : labels) {
    const size_t lf = tableString.find('\n', start);
    if (lf == std::string::npos) return std::nullopt;
    label = tableString.substr(start, lf - start);
    start = lf + 1;
  }
  return labels;
}

void ImportAddressFile(const std::string& path, const std::function<void()>& reloadWindow) {
  const auto bytes = ReadFile(path);
  if (!bytes) return Aborted();
  PalmFile f(*bytes);
  SetComment("Importing Categories");
  const PalmHeader header = ReadPalmHeader(f, kFileName, kSection);
  if (header.FileName.empty()) return Aborted();

  try {
    // The labels change only once the head is accepted and all four lines are there.
    if (!header.TableString.empty()) {
      const auto labels = ParseUserLabels(header.TableString);
      if (!labels) throw PalmReadError("Fewer than four user field labels");
      Startvariables::UserFieldLabels = *labels;
      Startvariables::SaveUserFieldLabels(kSection);
    }
    ImportRecords(f, header.RecordCount);
  } catch (const std::exception&) {
    // The transaction has rolled the file's rows back: none of them is stored.
    qve::MsgBox(LanguageUS::GetText(kMsgImportError) + " 0" + LanguageUS::GetText(kMsgRecordsImported),
                qve::vbOKOnly);
    return;
  }
  if (reloadWindow) reloadWindow();
  qve::MsgBox(LanguageUS::GetText(kMsgImported), qve::vbOKOnly);
}

void ImportPalmAddressbook(const std::function<void()>& reloadWindow) {
  const std::string path = GetPalmFileName("Enter Palm Address Book File", "Palm addressbook |*.dat", kFileName);
  if (path.empty()) return Aborted();
  ImportAddressFile(path, reloadWindow);
}

}  // namespace ImportPalm
