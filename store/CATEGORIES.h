#pragma once
// The category lists of the sections that file their rows under categories (address 11,
// memo 14, to-do 15, budgets 17 to 19). Each section keeps its whole list, names with
// their numbers, in one enciphered row of tt (fSec 10, fSub = the section): field 2i is
// the name of entry i (text) and field 2i + 1 its number (16-bit integer). Category
// numbers run from 1 to 9998; a row's category is its fG1, 0 when it is filed under none.
//
// The list boxes and combo boxes of the windows show these lists with their numbers as
// item data (Qt::UserRole), sorted by name as the user's locale compares texts without
// regard to letter case, and with the markers "All" (-1) and "Unfiled" (0) where asked.
// Texts are Windows-1252 byte strings.
#include <cstdint>
#include <string>

class QComboBox;
class QListWidget;

namespace CATEGORIES {

// Item data of the two marker entries.
constexpr int32_t kAllItemData = -1;
constexpr int32_t kUnfiledItemData = 0;
// A list holds at most this many categories: field numbers are one byte.
constexpr int kMaxCategories = 128;

// A list box or a combo box, reached through the operations both kinds have. A null
// control is an empty box that takes no entries. The box's "chosen entry" is the combo
// box's current index or the list box's current row; its "selection event" is
// currentIndexChanged or currentRowChanged. List boxes must not sort themselves
// (setSortingEnabled): entries are put in their sorted place by the routines below.
class ListControl {
 public:
  // Implicit, so that callers pass their box as it is.
  ListControl(QComboBox* combo) : combo_(combo) {}
  ListControl(QListWidget* list) : list_(list) {}

  int Count() const;
  std::string Text(int index) const;
  int32_t ItemData(int index) const;
  // The index of the chosen entry; -1 when none is chosen.
  int ListIndex() const;
  // Chooses the entry (-1: none) and raises the selection event, also when that entry
  // was chosen already, since the windows show their rows from that event.
  void SetListIndex(int index);
  // Inserts an entry at index (0..Count()), or at the end for -1; returns its index.
  // Adding an entry raises no selection event.
  int AddItem(const std::string& text, int32_t itemData, int index = -1);
  // CONTROLS::ListIndexFromItemData of the box: the first entry with that item data, 0
  // when none has it, -1 for an empty box.
  int IndexFromItemData(int32_t value) const;
  // The box's current text: a combo box's shown text, a list box's chosen entry's text.
  std::string CurrentText() const;
  // A combo box shows its first entry (an editable one puts its text in the edit field),
  // without a selection event; a list box is left as it is.
  void ShowFirstEntry();

 private:
  QComboBox* combo_ = nullptr;
  QListWidget* list_ = nullptr;
};

// Adds the section's stored categories to the box (which the caller has emptied), each
// in its sorted place, then "All" at the top and "Unfiled" at the end as asked, and lets
// a combo box show its first entry; no selection event is raised. The third flag is
// taken for the callers' sake and adds nothing. A missing or unreadable list row, or a
// database that fails, gives the markers only; a damaged pair of the row is left out.
void FillCategoryList(ListControl box, uint8_t section, bool withAll, bool withUnfiled, bool withEditEntry = false);

// Stores the box's entries, in box order, as the section's category list, adding the
// row when the section has none, with new decoys at every save. False (after a message)
// when the box holds more than kMaxCategories entries; nothing is written then. Engine
// errors pass to the caller.
bool SaveCategories(ListControl box, uint8_t section);

// Adds a new category of the given name to the category editor's list, in its sorted
// place, with the lowest number 1..9998 that no entry carries, and returns that number.
// A list that holds kMaxCategories entries already, or whose entries hold every number,
// takes none: then message 52 ("No free category ID number!") is shown and the result
// is 0.
int32_t AddCategory(ListControl box, const std::string& name);

// Chooses the entry that a section's filter box shows first: the remembered category
// when the preference InitialCategoryListing is 1 (Last Used), the first entry when that
// category is gone, else "All". Does nothing to an empty box.
void SelectInitialCategory(ListControl box, int32_t remembered);

// The item data of the chosen entry; of the first entry when none is chosen; 0 for an
// empty box.
int32_t GetListItemData(ListControl box);

// The fG1 of the row with that fPK; 0 when there is none or the database fails.
int16_t GetRecordCategory(int32_t fPK);

}  // namespace CATEGORIES
