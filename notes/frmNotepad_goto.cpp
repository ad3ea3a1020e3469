// The search's Go To in the memos: the filter of the memo's category, then the memo's
// entry chosen, which shows it.
#include <QComboBox>
#include <QListWidget>
#include <algorithm>

#include "notes/frmNotepad.h"
#include "store/CATEGORIES.h"
#include "store/CONTROLS.h"

void frmNotepad::SelectCategory(int32_t categoryId) {
  if (cboCategories->count() > 0) SelectFilterCategory(categoryId);
}

void frmNotepad::SelectListRow(int32_t fPK) {
  if (listSelect->count() == 0) return;
  const int index = std::max(0, CONTROLS::ListIndexFromItemData(listSelect, qve::Variant(fPK)));
  listSelect->setCurrentRow(index);
}
