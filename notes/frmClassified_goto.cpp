// The search's Go To in the confidential section: the entry's kind chosen, then its entry
// in the list chosen, which shows it.
#include <QListWidget>
#include <QRadioButton>
#include <algorithm>

#include "notes/frmClassified.h"
#include "store/CONTROLS.h"

void frmClassified::ChooseKind(int16_t kind) {
  if (kind <= 0 || kind > ConfidentialKinds::kKindCount) return;
  // Choosing a button by code raises no click, so the kind is selected directly either way.
  cat[static_cast<size_t>(kind)]->setChecked(true);
  cat_Click(kind);
}

void frmClassified::SelectListRow(int32_t fPK) {
  if (listSelect->count() == 0) return;
  const int index = std::max(0, CONTROLS::ListIndexFromItemData(listSelect, qve::Variant(fPK)));
  listSelect->setCurrentRow(index);
}
