#pragma once
// Look-ups in list controls shared by all windows. A list box or combo box keeps each
// entry's number (its item data) in Qt::UserRole; a list view (QTreeWidget) keeps each
// row's tag as text in column 0's Qt::UserRole.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/variant.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QTreeWidget;
class QWidget;

namespace CONTROLS {

// A missing control counts as an empty list.
// Index (from 0) of the first entry whose item data equals the value as a 32-bit
// integer; 0 when none does or the value is not a number; -1 for an empty list.
int ListIndexFromItemData(const QListWidget* list, const qve::Variant& value);
int ListIndexFromItemData(const QComboBox* list, const qve::Variant& value);

// Index (from 1) of the first top-level row whose tag equals the value as text; 1 when
// none does; -1 for an empty list; no value when the value is not a number.
std::optional<int> ListItemIndexFromTag(const QTreeWidget* listView, const qve::Variant& value);

// --- the selection under the caret ---

// What the selection of a text box holds, tested in this order: a mail address, a web
// address ("www."), digits and blanks, a phone number; a selection over several lines
// before all of them.
enum SelectionClass : int16_t {
  kSelNothing = 0,
  kSelEmail = 1,
  kSelWebAddress = 2,
  kSelLines = 3,
  kSelDigits = 4,   // digits and blanks
  kSelPhone = 5,    // a phone number without a leading "+"
  kSelOther = 6,    // anything else, phone numbers with a leading "+" too
};

// Classifies the selection of a QLineEdit, QTextEdit or QPlainTextEdit (any other widget
// gives kSelNothing). Without a selection it first selects the token around the caret: the
// run of characters that holds no line break, tab or other control character, ","
// or ";" (blanks belong to it), less its leading blanks. A selection that ends with a line
// break loses it.
int16_t ClassifySelection(QWidget* textBox);

// --- amount boxes ---

// The Windows-1252 code of the decimal separator that NumbersOnly keeps. The amount
// editor sets it from the user's locale each time it activates.
extern int16_t DecimalSeparator;
void SetDecimalSeparatorFromLocale();

// A text that reads as a number in the user's locale and holds no "e" comes back as it
// is; any other text loses every character but the digits and DecimalSeparator.
std::string NumbersOnly(const std::string& text);
// Replaces the box's text with NumbersOnly of it, the caret at the end and nothing
// selected. Returns 0.
int16_t NumbersOnlyBox(QLineEdit* box);

// --- entries under the mouse ---
// x and y are twips in the list's viewport (where its mouse events arrive).

// The index (from 0) of the entry nearest to the point, or -1 when the point lies outside
// the viewport or the list is empty.
int ListItemFromPoint(const QListWidget* list, double x, double y);
// The list's tooltip becomes the text of the entry at the point (kept when there is none).
void ListToolTipAtPoint(QListWidget* list, double x, double y);
// The index (from 1) of the top-level row under the point, or -1 when the list is empty or
// no row is there (x plays no part).
int ListViewItemFromPoint(const QTreeWidget* listView, double x, double y);
// The list view's tooltip becomes the tooltip of the row at the point (kept when none).
void ListViewToolTipAtPoint(QTreeWidget* listView, double x, double y);

}  // namespace CONTROLS
