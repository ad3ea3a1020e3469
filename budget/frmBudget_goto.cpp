// The search's Go To in the budget window: the transaction's budget, its month, then its
// row selected and scrolled into view.
#include <QCalendarWidget>
#include <QPushButton>
#include <QTreeWidget>

#include "budget/frmBudget.h"
#include "platform/variant.h"

void frmBudget::ClickBudgetPrimary(int16_t index) {
  if (index < 0 || index > 2) return;
  if (BudgetPrimary[static_cast<size_t>(index)]->isChecked()) {
    BudgetPrimary_Click(index);
  } else {
    ChooseBudgetPrimary(index);
  }
}

void frmBudget::ShowMonthOf(double date) {
  calDate->setSelectedDate(qve::SerialToDate(date));
  calDate_Click();
}

void frmBudget::SelectListRow(int32_t fPK) { Sections::SelectFoundRow(LV1, fPK); }
