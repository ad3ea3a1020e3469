// The search's Go To in the task list: the filter of the task's category, completed tasks
// shown, then the task's row selected and scrolled into view.
#include <QComboBox>
#include <QTreeWidget>

#include "calendar/frmTodo.h"
#include "store/CATEGORIES.h"
#include "store/CONTROLS.h"

void frmTodo::SelectCategory(int32_t categoryId) {
  if (cboCategories->count() == 0) return;
  CATEGORIES::ListControl(cboCategories).SetListIndex(CONTROLS::ListIndexFromItemData(cboCategories, qve::Variant(categoryId)));
}

void frmTodo::SetShowCompleted(bool show) { ShowCompleted->setChecked(show); }  // a change runs its click

void frmTodo::SelectListRow(int32_t fPK) { Sections::SelectFoundRow(TodoList, fPK); }
