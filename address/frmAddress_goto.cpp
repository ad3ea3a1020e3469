// The search's Go To in the address book: the filter of the contact's category, then the
// contact's row selected, scrolled into view and shown.
#include <QTreeWidget>

#include "address/frmAddress.h"

void frmAddress::SelectCategory(int32_t categoryId) { SelectFilterEntry(categoryId); }

void frmAddress::SelectListRow(int32_t fPK) {
  selectingFromCode_ = true;
  ListSelect->clearSelection();
  QTreeWidgetItem* row = Sections::SelectFoundRow(ListSelect, fPK);
  selectingFromCode_ = false;
  if (row != nullptr) ListSelect_ItemClick(row);
}
