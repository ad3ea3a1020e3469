// The import of Outlook's contacts into the address book.
#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

#include "address/AddressRecord.h"
#include "importers/ImportOutlook.h"
#include "importers/ImportProgress.h"
#include "importers/Queries.h"
#include "platform/dao.h"
#include "platform/msgbox.h"
#include "platform/outlook.h"
#include "platform/transaction.h"
#include "store/CRY.h"
#include "store/Global.h"
#include "store/INDICES.h"
#include "store/LanguageUS.h"
#include "store/db.h"
#include "store/dbKeys.h"
#include "store/dbRows.h"

namespace ImportOutlook {

namespace {

using qve::Variant;
namespace ol = qve::outlook;

constexpr uint8_t kSection = Address::kSection;
constexpr int kMsgNotInstalled = 128;
constexpr int kMsgImportError = 155;
constexpr int kMsgContactsImported = 156;
// The day number (from 1899-12-30) of 4501-01-01, which Outlook holds in a date
// property that has no date.
constexpr double kNoDateDay = 949998;
// fR5: the folder number times this, plus the item's index in its folder.
constexpr int32_t kFolderStride = 32768;
constexpr int32_t kMaxFolderNumber = 255;
// Fields of the record that the address book names nowhere else.
constexpr int fAnniversary = 27;
constexpr int fLastNamedField = 40;  // CustomerID

// The communication values in the order they take the slots: the property, the label
// written into Notes when no slot is left, and the ComLabelCode of the slot.
struct ComSource {
  const char* property;
  const char* label;
  uint8_t code;
};
constexpr ComSource kComSources[] = {
    {"PrimaryTelephoneNumber", "Main", 6},      {"BusinessTelephoneNumber", "Business", 1},
    {"HomeTelephoneNumber", "Home", 2},         {"MobileTelephoneNumber", "Mobile", 8},
    {"BusinessFaxNumber", "Fax", 3},            {"Email1Address", "Email", 5},
    {"Email2Address", "Email", 5},              {"WebPage", "Web", 9},
    {"BusinessHomePage", "Web", 9},             {"PersonalHomePage", "Web", 9},
    {"CompanyMainTelephoneNumber", "Business", 1}, {"OtherTelephoneNumber", "Other", 4},
    {"PagerNumber", "Pager", 7},                {"Business2TelephoneNumber", "Business", 1},
    {"Home2TelephoneNumber", "Home", 2},
};

// A property that cannot be read counts as empty.
Variant Read(ol::Item& item, const char* name) {
  try {
    return item.Property(name);
  } catch (const std::exception&) {
    return Variant();
  }
}

bool IsMissingDate(const Variant& v) { return v.isDate() && std::floor(v.dateSerial()) == kNoDateDay; }

void SetText(std::vector<Variant>& values, int field, const Variant& v) {
  values[static_cast<size_t>(field)] = Variant(v.toText());
}

// Fields 0 to 40 and 60 of the record from the contact's properties.
void MapContact(ol::Item& item, std::vector<Variant>& values) {
  using namespace Address;
  const auto& names = FieldNameTable();
  values[fUserNumber] = Variant(db::CurrentUser.Number);
  const Variant sensitivity = Read(item, "Sensitivity");
  if (!sensitivity.isBlank()) values[fPrivate] = Variant(sensitivity.toDouble() != 0);
  values[fPriority] = Read(item, "Importance");
  SetText(values, fTitle, Read(item, "Title"));
  const std::string middle = Read(item, "MiddleName").toText();
  const std::string first = Read(item, "FirstName").toText();
  values[fFirstName] = Variant(middle.empty() ? first : first + " " + middle);
  values[fMiddleName] = Variant(middle);
  for (int field = fLastName; field <= fLastNamedField; ++field) {
    if (field == fBirthday) continue;
    const Variant v = Read(item, names[static_cast<size_t>(field)]);
    // A missing anniversary is left out as a missing birthday is, so the contact does
    // not show Outlook's stand-in date.
    if (field == fAnniversary && IsMissingDate(v)) continue;
    SetText(values, field, v);
  }
  const Variant birthday = Read(item, "Birthday");
  if (!birthday.isBlank() && !IsMissingDate(birthday)) values[fBirthday] = birthday;
  SetText(values, fNotes, Read(item, "Body"));
}

// Adds the contact as a new row of rs; its own transaction level undoes a half-written
// row together with the order indexes re-spread for it.
void AddContactRow(qve::dao::Recordset& rs, const std::vector<Variant>& values, const std::string& fileAs,
                   int32_t importId) {
  std::string record = Address::BuildFieldRecord(values);
  const std::string encRecord = CRY::CryptField(1, Variant(record));
  CRY::WipeString(record);
  const std::string line = Address::ContactLine(values);
  const bool isPrivate = values[Address::fPrivate].toBool();
  qve::dao::Transaction row;
  rs.AddNew();
  try {
    rs.Fields("fEtx") = Variant(encRecord);
    rs.Fields("fSec") = Variant(kSection);
    rs.Fields("fG1") = Variant(int16_t{0});
    rs.Fields("AE") = Variant(int16_t{1});
    rs.Fields("fT1") = Variant(CRY::CryptField(1, Variant(fileAs)));
    rs.Fields("fT2") = Variant(line.empty() ? Global::RandomText() : CRY::CryptField(1, Variant(line)));
    rs.Fields("fT3") = Variant(Address::PrivateFlagText(isPrivate));
    rs.Fields("fR5") = Variant(importId);
    rs.Fields("fR2") = Variant(INDICES::SortKeyOfName(fileAs));
    const auto pk = static_cast<int32_t>(rs.Fields("fPK").Value().toDouble());
    rs.Fields("fR1") = Variant(
        INDICES::OrderIndexOfName("fT1", "fR2", "fR1", fileAs, "", pk, kSection, Address::kNameBuckets));
    db::FillDecoyFields(rs, false, false, false, false, false, true, true);
    rs.Update();
  } catch (...) {
    try {
      rs.CancelUpdate();
    } catch (const std::exception&) {
    }
    throw;
  }
  row.Commit();
}

// Reads item j of the folder and stores it; an item that cannot be read or stored is
// left out.
void ImportContact(ol::ItemCollection& items, int32_t j, int32_t folderNumber, qve::dao::Recordset& rs,
                   std::vector<Variant>& values) {
  values.assign(Address::kFieldCount, Variant());
  try {
    const std::shared_ptr<ol::Item> item = items.Item(j);
    MapContact(*item, values);
    int slot = Address::fCom1;
    for (const ComSource& c : kComSources) AddImportedCom(values, Read(*item, c.property), slot, c.label, c.code);
    values[Address::fComDisplay] = Variant(uint8_t{0});
    const std::string fileAs = Read(*item, "FileAs").toText();
    AddContactRow(rs, values, fileAs, std::min(folderNumber, kMaxFolderNumber) * kFolderStride + j);
  } catch (const std::exception&) {
  }
}

// The m items of one folder.
void ImportFolder(ol::ItemCollection& items, int32_t m, int32_t folderNumber, qve::dao::Recordset& rs) {
  std::vector<Variant> values;
  for (int32_t j = 1; j <= m; ++j) {
    ImportContact(items, j, folderNumber, rs, values);
    Importers::ShowProgress(j, m);
  }
}

void Show(int message) { qve::MsgBox(LanguageUS::GetText(message), qve::vbOKOnly); }

}  // namespace

int AddImportedCom(std::vector<Variant>& values, const Variant& value, int& slot, const std::string& label,
                   uint8_t labelCode) {
  const std::string text = value.toText();
  if (text.empty()) return slot;
  if (slot < Address::fComLabel1) {
    values[static_cast<size_t>(slot)] = Variant(text);
    values[static_cast<size_t>(slot + 9)] = Variant(labelCode);
  } else {
    Variant& notes = values[Address::fNotes];
    notes = Variant(notes.toText() + "\r\n" + label + ":  " + text);
  }
  return ++slot;
}

bool ImportOutlookAddressbook(const std::function<void()>& reloadWindow) {
  const auto reload = [&] {
    if (reloadWindow) reloadWindow();
  };
  bool installed = false;
  try {
    installed = Queries::isOutlookInstalled();
  } catch (const std::exception&) {
    Show(kMsgImportError);
    reload();
    return false;
  }
  if (!installed) {
    Show(kMsgNotInstalled);
    return true;
  }
  try {
    std::shared_ptr<ol::Application> app = ol::CreateObject("Outlook.Application");
    std::shared_ptr<ol::Folder> root = app->GetNamespace("MAPI")->GetDefaultFolder(ol::olFolderContacts);
    std::shared_ptr<ol::FolderCollection> folders = root->Folders();
    const int32_t n = folders->Count();
    qve::dao::Transaction transaction;
    qve::dao::Recordset rs = db::MainDatabase.OpenRecordset("tt", qve::dao::dbOpenDynaset);
    // Folder 0 is the default folder: what fails in reaching it fails the import. From
    // its item count on a folder that cannot be read is skipped.
    std::shared_ptr<ol::ItemCollection> items = root->Items();
    ImportFolder(*items, items->Count(), 0, rs);
    for (int32_t i = 1; i <= n; ++i) {
      int32_t m = 0;
      try {
        items = folders->Item(i)->Items();
        m = items->Count();
      } catch (const std::exception&) {
        continue;
      }
      ImportFolder(*items, m, i, rs);
    }
    items.reset();
    folders.reset();
    root.reset();
    app.reset();
    rs.Close();
    transaction.Commit();
  } catch (const std::exception&) {
    Show(kMsgImportError);
    reload();
    return false;
  }
  Show(kMsgContactsImported);
  reload();
  return true;
}

}  // namespace ImportOutlook
