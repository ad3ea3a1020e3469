#include "store/CATEGORIES.h"

#include <QCollator>
#include <QComboBox>
#include <QListWidget>
#include <QLocale>
#include <QSignalBlocker>
#include <stdexcept>
#include <vector>

#include "platform/cp1252.h"
#include "platform/msgbox.h"
#include "platform/variant.h"
#include "platform/vb.h"
#include "store/CONTROLS.h"
#include "store/CRY.h"
#include "store/LanguageUS.h"
#include "store/Record_Get.h"
#include "store/Record_Put.h"
#include "store/Startvariables.h"
#include "store/db.h"
#include "store/dbRows.h"

namespace CATEGORIES {

// ---- the list abstraction ----

int ListControl::Count() const {
  if (combo_ != nullptr) return combo_->count();
  if (list_ != nullptr) return list_->count();
  return 0;
}

std::string ListControl::Text(int index) const {
  if (combo_ != nullptr) return qve::ToBytes(combo_->itemText(index));
  if (list_ != nullptr && list_->item(index) != nullptr) return qve::ToBytes(list_->item(index)->text());
  return "";
}

int32_t ListControl::ItemData(int index) const {
  if (combo_ != nullptr) return combo_->itemData(index, Qt::UserRole).toInt();
  if (list_ != nullptr && list_->item(index) != nullptr) return list_->item(index)->data(Qt::UserRole).toInt();
  return 0;
}

int ListControl::ListIndex() const {
  if (combo_ != nullptr) return combo_->currentIndex();
  if (list_ != nullptr) return list_->currentRow();
  return -1;
}

void ListControl::SetListIndex(int index) {
  if (combo_ != nullptr) {
    // The signal is the box's own; it is raised here for a choice that changes nothing.
    if (combo_->currentIndex() == index) {
      Q_EMIT combo_->currentIndexChanged(index);
    } else {
      combo_->setCurrentIndex(index);
    }
  } else if (list_ != nullptr) {
    if (list_->currentRow() == index) {
      Q_EMIT list_->currentRowChanged(index);
    } else {
      list_->setCurrentRow(index);
    }
  }
}

int ListControl::AddItem(const std::string& text, int32_t itemData, int index) {
  const int at = index < 0 || index > Count() ? Count() : index;
  if (combo_ != nullptr) {
    // A combo box chooses the first entry put into it; that is no choice of the user's.
    const QSignalBlocker quiet(combo_);
    combo_->insertItem(at, qve::FromBytes(text), itemData);
  } else if (list_ != nullptr) {
    auto* item = new QListWidgetItem(qve::FromBytes(text));
    item->setData(Qt::UserRole, itemData);
    list_->insertItem(at, item);
  } else {
    return -1;
  }
  return at;
}

int ListControl::IndexFromItemData(int32_t value) const {
  if (combo_ != nullptr) return CONTROLS::ListIndexFromItemData(combo_, qve::Variant(value));
  return CONTROLS::ListIndexFromItemData(list_, qve::Variant(value));
}

std::string ListControl::CurrentText() const {
  if (combo_ != nullptr) return qve::ToBytes(combo_->currentText());
  if (list_ != nullptr && list_->currentItem() != nullptr) return qve::ToBytes(list_->currentItem()->text());
  return "";
}

void ListControl::ShowFirstEntry() {
  if (combo_ == nullptr || combo_->count() == 0) return;
  const QSignalBlocker quiet(combo_);
  if (combo_->isEditable()) {
    combo_->setEditText(combo_->itemText(0));
  } else {
    combo_->setCurrentIndex(0);
  }
}

namespace {

constexpr uint8_t kCategorySection = 10;
constexpr int32_t kHighestCategoryId = 9998;
constexpr const char* kListFullMessage = "A category list holds at most 128 categories.";
constexpr int kMsgNoFreeNumber = 52;

std::string ListRowQuery(uint8_t section) {
  return "SELECT * FROM tt WHERE fSec=" + std::to_string(kCategorySection) + " And fSub=" +
         std::to_string(section) + " WITH OWNERACCESS OPTION;";
}

// Names compare as the user's locale orders texts, without regard to letter case.
QCollator CategoryCollator() {
  QCollator collator{QLocale()};
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  return collator;
}

// Puts the entry right after the last entry whose text the name is not less than, or at
// the top when it is less than all: equal names keep the order in which they came.
int InsertSorted(ListControl& box, const QCollator& collator, const std::string& name, int32_t number) {
  const QString text = qve::FromBytes(name);
  int at = box.Count();
  while (at > 0 && collator.compare(text, qve::FromBytes(box.Text(at - 1))) < 0) --at;
  return box.AddItem(name, number, at);
}

// The number of a category read back from its field text; none when the field is no
// number of the 32-bit range (a damaged pair, which is left out).
bool ReadCategoryNumber(const qve::Variant& field, int32_t& number) {
  double value = 0;
  if (!field.isString() || !qve::ParseVbNumber(field.str(), &value)) return false;
  try {
    number = qve::vb::CLng(value);
  } catch (const std::overflow_error&) {
    return false;
  }
  return true;
}

// The name and number fields of the section's stored list, or none.
std::vector<qve::Variant> ReadStoredList(uint8_t section) {
  std::vector<qve::Variant> fields;
  try {
    qve::dao::Recordset rs = db::MainDatabase.OpenRecordset(ListRowQuery(section), qve::dao::dbOpenDynaset);
    if (rs.RecordCount() > 0) {
      const std::string record = rs.Fields("fEtx").Value().toText();
      Record_Get::DecodeRecord(fields, record, true);
    }
    rs.Close();
  } catch (const qve::dao::EngineError&) {
    fields.clear();  // the box then holds the markers only
  }
  return fields;
}

std::string ListRecordText(const ListControl& box) {
  std::string record;
  for (int i = 0; i < box.Count(); ++i) {
    record.push_back(static_cast<char>(2 * i));
    record += Record_Put::EncodeField(qve::Variant(box.Text(i)), ftText);
    record.push_back(static_cast<char>(2 * i + 1));
    record += Record_Put::EncodeField(qve::Variant(box.ItemData(i)), ftInteger);
  }
  return record;
}

bool HoldsNumber(const ListControl& box, int32_t number) {
  for (int i = 0; i < box.Count(); ++i) {
    if (box.ItemData(i) == number) return true;
  }
  return false;
}

}  // namespace

// ---- the routines ----

void FillCategoryList(ListControl box, uint8_t section, bool withAll, bool withUnfiled, bool /*withEditEntry*/) {
  const std::vector<qve::Variant> fields = ReadStoredList(section);
  const QCollator collator = CategoryCollator();
  for (size_t k = 0; k + 1 < fields.size(); k += 2) {
    int32_t number = 0;
    if (!fields[k].isString() || !ReadCategoryNumber(fields[k + 1], number)) continue;
    InsertSorted(box, collator, fields[k].str(), number);
  }
  if (withAll) box.AddItem("All", kAllItemData, 0);
  if (withUnfiled) box.AddItem("Unfiled", kUnfiledItemData);
  box.ShowFirstEntry();
}

bool SaveCategories(ListControl box, uint8_t section) {
  if (box.Count() > kMaxCategories) {
    qve::MsgBox(kListFullMessage, qve::vbOKOnly | qve::vbExclamation);
    return false;
  }
  std::string record = ListRecordText(box);
  const std::string stored = CRY::CryptField(1, qve::Variant(record));
  CRY::WipeString(record);

  qve::dao::Recordset rs = db::MainDatabase.OpenRecordset(ListRowQuery(section), qve::dao::dbOpenDynaset);
  db::AddOrEditRowMarked(rs, rs.RecordCount() == 0, kCategorySection, section);
  rs.Fields("fEtx") = qve::Variant(stored);
  db::FillDecoyFields(rs, true, true, true, true, true, true, true);
  rs.Update();
  rs.Close();
  return true;
}

int32_t AddCategory(ListControl box, const std::string& name) {
  int32_t number = 1;
  while (number <= kHighestCategoryId && HoldsNumber(box, number)) ++number;
  // A full list, or one whose entries hold every number, takes no new entry.
  if (box.Count() >= kMaxCategories || number > kHighestCategoryId) {
    qve::MsgBox(LanguageUS::GetText(kMsgNoFreeNumber), qve::vbOKOnly | qve::vbExclamation);
    return 0;
  }
  InsertSorted(box, CategoryCollator(), name, number);
  return number;
}

void SelectInitialCategory(ListControl box, int32_t remembered) {
  if (box.Count() == 0) return;
  const bool lastUsed = Startvariables::InitialCategoryListing == 1;
  box.SetListIndex(box.IndexFromItemData(lastUsed ? remembered : kAllItemData));
}

int32_t GetListItemData(ListControl box) {
  if (box.Count() == 0) return 0;
  const int chosen = box.ListIndex();
  return box.ItemData(chosen < 0 ? 0 : chosen);
}

int16_t GetRecordCategory(int32_t fPK) {
  try {
    qve::dao::Recordset rs = db::MainDatabase.OpenRecordset(
        "SELECT fG1 FROM tt WHERE fPK=" + std::to_string(fPK) + " WITH OWNERACCESS OPTION;", qve::dao::dbOpenSnapshot);
    int16_t category = 0;
    if (rs.RecordCount() > 0) category = qve::vb::CInt(rs.Fields("fG1").Value().toDouble());
    rs.Close();
    return category;
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace CATEGORIES
