#include "store/CONTROLS.h"

#include <QComboBox>
#include <QListWidget>
#include <QTreeWidget>
#include <cmath>
#include <functional>

#include "platform/cp1252.h"
#include "platform/twips.h"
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

// Twips to pixels of a mouse position, rounded half to even to a 16-bit number; a
// position beyond that range (or no number) stays outside every list.
int PixelsOf(double twips) {
  const double pixels = twips / qve::kTwipsPerPixel;
  if (!(pixels >= -32768.0 && pixels <= 32767.0)) return -32768;
  return static_cast<int>(qve::vb::RoundHalfEven(pixels));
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

int ListItemFromPoint(const QListWidget* list, double x, double y) {
  if (list == nullptr || list->count() == 0) return -1;
  const QPoint point(PixelsOf(x), PixelsOf(y));
  if (!list->viewport()->rect().contains(point)) return -1;
  // Inside the viewport the nearest entry counts, also below the last one.
  int nearest = -1;
  int distance = 0;
  for (int i = 0; i < list->count(); ++i) {
    const QRect r = list->visualItemRect(list->item(i));
    if (r.isEmpty()) continue;  // hidden
    const int d = point.y() < r.top() ? r.top() - point.y() : point.y() > r.bottom() ? point.y() - r.bottom() : 0;
    if (nearest < 0 || d < distance) {
      nearest = i;
      distance = d;
    }
    if (d == 0) break;
  }
  return nearest;
}

void ListToolTipAtPoint(QListWidget* list, double x, double y) {
  const int index = ListItemFromPoint(list, x, y);
  if (index != -1) list->setToolTip(list->item(index)->text());
}

int ListViewItemFromPoint(const QTreeWidget* listView, double x, double y) {
  (void)x;
  if (listView == nullptr || listView->topLevelItemCount() == 0) return -1;
  // Whole twips, then whole pixels by integer division.
  const double twips = qve::vb::RoundHalfEven(y);
  if (!(twips >= 0.0 && twips <= 2147483647.0)) return -1;
  const int py = static_cast<int>(twips) / qve::kTwipsPerPixel;
  const QTreeWidgetItem* item = listView->itemAt(QPoint(0, py));
  if (item == nullptr || item->parent() != nullptr) return -1;
  return listView->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)) + 1;
}

void ListViewToolTipAtPoint(QTreeWidget* listView, double x, double y) {
  const int row = ListViewItemFromPoint(listView, x, y);
  if (row != -1) listView->setToolTip(listView->topLevelItem(row - 1)->toolTip(0));
}

}  // namespace CONTROLS
