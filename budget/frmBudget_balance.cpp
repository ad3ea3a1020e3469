// The budget window's balance by category over the period of the two pickers: one row of
// sums per category and the nine result labels. Private sums are written only while the
// split layout shows private records and the "Private" box is ticked.
#include <QComboBox>
#include <QDateEdit>
#include <QTreeWidget>

#include "budget/BudgetPeriod.h"
#include "budget/frmBudget.h"

namespace {

constexpr int kCategoryAll = -1;
constexpr int kCategoryNone = 9999;

QString Fmt(Money::Currency amount) { return Money::FormatPlain(amount); }

}  // namespace

bool frmBudget::PrivateSumsShown() const { return SplitLayout() && showCDBWValue(3) == 1; }

void frmBudget::ComputeCategoryTotals() {
  std::vector<BudgetBalance::Position> positions;
  for (int i = 0; i < cboCategories->count(); ++i) {
    const int data = cboCategories->itemData(i).toInt();
    if (data == kCategoryAll || data == kCategoryNone || data < 0) continue;
    positions.push_back({data, cboCategories->itemText(i)});
  }
  BudgetBalance::Reset(Balance, std::move(positions));
  const int32_t lo = BudgetBalance::LowerCode(ctlFrom->date(), BudgetPeriod::kFirstPickerDate);
  const int32_t hi = BudgetBalance::UpperCode(ctlTo->date());
  BudgetBalance::SumPeriod(Balance, BudgetSection, lo, hi);
  LV2->clear();
  for (size_t k = 0; k < Balance.positions.size(); ++k) FillSummaryRow(new QTreeWidgetItem(LV2), k);
}

void frmBudget::FillSummaryRow(QTreeWidgetItem* item, size_t k) {
  using BudgetBalance::Add;
  using BudgetBalance::Subtract;
  const bool privateShown = PrivateSumsShown();
  const auto& m = Balance.sums[k];
  item->setText(0, Balance.positions[k].name.trimmed());
  item->setText(1, Fmt(m[0]));
  item->setText(4, Fmt(m[1]));
  item->setText(7, Fmt(Subtract(m[0], m[1])));
  if (privateShown) {
    item->setText(2, Fmt(m[2]));
    item->setText(3, Fmt(Add(m[0], m[2])));
    item->setText(5, Fmt(m[3]));
    item->setText(6, Fmt(Add(m[1], m[3])));
    item->setText(8, Fmt(Subtract(m[2], m[3])));
    item->setText(9, Fmt(Add(Subtract(m[0], m[1]), Subtract(m[2], m[3]))));
  }
  for (int i = 1; i < 10; ++i) item->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
}

void frmBudget::RefreshResults() {
  using BudgetBalance::Add;
  using BudgetBalance::Subtract;
  ComputeCategoryTotals();
  const bool privateShown = PrivateSumsShown();
  const auto& t = Balance.total;
  const std::array<QString, 9> texts = {
      Fmt(t[0]), Fmt(t[2]), Fmt(Add(t[0], t[2])),
      Fmt(t[1]), Fmt(t[3]), Fmt(Add(t[1], t[3])),
      Fmt(Subtract(t[0], t[1])), Fmt(Subtract(t[2], t[3])), Fmt(Add(Subtract(t[0], t[1]), Subtract(t[2], t[3])))};
  for (size_t j = 0; j < texts.size(); ++j) {
    const bool always = j % 3 == 0;
    result[j]->setText(always || privateShown ? texts[j] + " " : QString());
  }
}
