#include "store/CONTROLS.h"

#include <QComboBox>
#include <QListWidget>
#include <QTreeWidget>
#include <functional>

#include "platform/cp1252.h"
#include "platform/vb.h"

namespace CONTROLS {
namespace {

// The entries of a list box or combo box as far as the look-up needs them.
struct ItemDataList {
  int count;
  std::function<QVariant(int)> itemData;
};

// No value counts as numeric (the number 0).
bool IsNumber(const qve::Variant& value) { return value.isEmpty() || value.isNumeric(); }

int IndexOfItemData(const ItemDataList& list, const qve::Variant& value) {
  if (list.count == 0) return -1;
  if (!IsNumber(value)) return 0;
  const double rounded = qve::vb::RoundHalfEven(value.toDouble());
  // Outside the 32-bit range no entry can hold the value.
  if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) return 0;
  const int wanted = static_cast<int>(rounded);
  for (int i = 0; i < list.count; ++i) {
    if (list.itemData(i).toInt() == wanted) return i;
  }
  return 0;
}

}  // namespace

int ListIndexFromItemData(const QListWidget* list, const qve::Variant& value) {
  if (list == nullptr) return -1;
  return IndexOfItemData({list->count(), [list](int i) { return list->item(i)->data(Qt::UserRole); }}, value);
}

int ListIndexFromItemData(const QComboBox* list, const qve::Variant& value) {
  if (list == nullptr) return -1;
  return IndexOfItemData({list->count(), [list](int i) { return list->itemData(i, Qt::UserRole); }}, value);
}

std::optional<int> ListItemIndexFromTag(const QTreeWidget* listView, const qve::Variant& value) {
  const int count = listView == nullptr ? 0 : listView->topLevelItemCount();
  if (count == 0) return -1;
  if (!IsNumber(value)) return std::nullopt;
  const QString wanted = qve::FromBytes(value.toText());
  for (int i = 0; i < count; ++i) {
    if (listView->topLevelItem(i)->data(0, Qt::UserRole).toString() == wanted) return i + 1;
  }
  return 1;
}

}  // namespace CONTROLS
