#pragma once
// Look-ups in list controls shared by all windows. A list box or combo box keeps each
// entry's number (its item data) in Qt::UserRole; a list view (QTreeWidget) keeps each
// row's tag as text in column 0's Qt::UserRole.
#include <optional>

#include "platform/variant.h"

class QComboBox;
class QListWidget;
class QTreeWidget;

namespace CONTROLS {

// A missing control counts as an empty list.
// Index (from 0) of the first entry whose item data equals the value as a 32-bit
// integer; 0 when none does or the value is not a number; -1 for an empty list.
int ListIndexFromItemData(const QListWidget* list, const qve::Variant& value);
int ListIndexFromItemData(const QComboBox* list, const qve::Variant& value);

// Index (from 1) of the first top-level row whose tag equals the value as text; 1 when
// none does; -1 for an empty list; no value when the value is not a number.
std::optional<int> ListItemIndexFromTag(const QTreeWidget* listView, const qve::Variant& value);

}  // namespace CONTROLS
