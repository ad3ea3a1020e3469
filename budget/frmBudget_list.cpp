// The budget window's list of a month's transactions: the query of the filters, the rows,
// the two footers, sorting by a column, the filter boxes and the commands of the list.
#include <QCalendarWidget>
#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

#include "budget/frmBudget.h"
#include "platform/cp1252.h"
#include "platform/dao.h"
#include "shell/frmMDI.h"
#include "store/CALENDAR.h"
#include "store/CATEGORIES.h"
#include "store/CONTROLS.h"
#include "store/db.h"

namespace {

constexpr int kDateCodeKind = 2;
constexpr int kCreditColumn = 2;
constexpr int kDebitColumn = 3;
constexpr int kDayNumberColumn = 9;
constexpr int kCategoryAll = -1;
constexpr int kCategoryNone = 9999;

// A row of the list. The amount columns compare as amounts, a blank one below any amount;
// every other column compares as text, ignoring case.
class TransactionItem : public QTreeWidgetItem {
 public:
  using QTreeWidgetItem::QTreeWidgetItem;
  bool operator<(const QTreeWidgetItem& other) const override {
    const int column = treeWidget() != nullptr ? treeWidget()->sortColumn() : 0;
    if (column == kCreditColumn || column == kDebitColumn) {
      const auto mine = Money::Parse(text(column));
      const auto theirs = Money::Parse(other.text(column));
      if (!mine || !theirs) return !mine && theirs;
      return *mine < *theirs;
    }
    return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
  }
};

// The sort key and order of a click on heading j: "Date" sorts by the hidden day number.
struct SortRule {
  int key;
  Qt::SortOrder order;
};
SortRule SortRuleOf(int column) {
  static const Qt::SortOrder kOrders[10] = {Qt::AscendingOrder,  Qt::AscendingOrder, Qt::DescendingOrder,
                                            Qt::DescendingOrder, Qt::AscendingOrder, Qt::DescendingOrder,
                                            Qt::AscendingOrder,  Qt::DescendingOrder, Qt::AscendingOrder,
                                            Qt::AscendingOrder};
  return {column == 0 ? kDayNumberColumn : column, kOrders[column]};
}

}  // namespace

std::string frmBudget::TransactionListQuery(int32_t section, int32_t category, int cd, int bw, int32_t lo,
                                            int32_t hi) {
  std::string sql = "SELECT * FROM tt WHERE fSec=" + std::to_string(section);
  if (category != kCategoryAll) sql += " And fG1 = " + std::to_string(category);
  sql += " And (fR3 Between " + std::to_string(lo) + " And " + std::to_string(hi) + ")";
  if (cd != 3) sql += std::string(" And (((fR1 Mod 4) Mod 2) =") + (cd == 2 ? "1) " : "0) ");
  if (bw != 3) sql += std::string(" And (((fR1 Mod 4) \\ 2) =") + (bw == 2 ? "1) " : "0) ");
  return sql + " ORDER BY fR3 WITH OWNERACCESS OPTION;";
}

void frmBudget::RefreshList() { LoadTransactionList(); }

void frmBudget::LoadTransactionList() {
  int32_t category = CATEGORIES::GetListItemData(cboCategories);
  if (category == kCategoryNone) category = kCategoryAll;
  const int cd = showCDBWValue(0) + 2 * showCDBWValue(1);
  const int bw = showCDBWValue(2) + 2 * showCDBWValue(3);
  const double month = qve::DateToSerial(calDate->selectedDate());
  const int32_t lo = CALENDAR::DateToSlotCode(CALENDAR::FirstOfMonth(month), kDateCodeKind).lower;
  const int32_t hi = CALENDAR::DateToSlotCode(CALENDAR::LastOfMonth(month), kDateCodeKind).upper;
  LV1->clear();
  if (!db::MainDatabase.IsOpen()) {  // no file open: nothing to list
    cmdEdit->setVisible(false);
    cmdDelete->setVisible(false);
    SumListColumns();
    return;
  }
  qve::dao::Recordset rs = db::MainDatabase.OpenRecordset(
      TransactionListQuery(BudgetSection, category, cd, bw, lo, hi), qve::dao::dbOpenSnapshot);
  const bool any = !rs.Eof();
  cmdEdit->setVisible(any);
  cmdDelete->setVisible(any);
  for (; !rs.Eof(); rs.MoveNext()) {
    ReadTransaction(rs);
    if (Sections::ShowPrivate || !CurrentTransaction.isPrivate) FillTransactionItem(new TransactionItem(LV1));
  }
  rs.Close();
  if (SortColumn >= 0) LV1->sortItems(SortColumn, SortOrder);
  SumListColumns();
}

void frmBudget::FillTransactionItem(QTreeWidgetItem* item) {
  const BudgetRecord::Transaction& t = CurrentTransaction;
  const double day = qve::DateToSerial(t.date);
  item->setData(0, Qt::UserRole, QString::number(t.key));
  item->setText(0, qve::FromBytes(qve::FormatGeneralDate(day)));
  item->setText(1, qve::FromBytes(t.description));
  const int amountColumn = kCreditColumn + (t.cdbw & BudgetRecord::kDebitBit);
  item->setText(amountColumn, Money::FormatGrouped(t.amount));
  item->setText(kCreditColumn + kDebitColumn - amountColumn, " ");
  const int payment = CONTROLS::ListIndexFromItemData(ctlPayment, qve::Variant(int32_t{t.paymentKind}));
  item->setText(4, payment >= 0 ? ctlPayment->itemText(payment) : QString());
  item->setText(5, (t.cdbw & BudgetRecord::kPrivateBit) != 0 ? "x" : " ");
  item->setText(6, qve::FromBytes(t.partner));
  item->setText(7, t.hasNote ? "N" : " ");
  item->setText(8, CategoryName(t.category).trimmed());
  item->setText(kDayNumberColumn, QString("%1").arg(static_cast<int64_t>(day), 6, 10, QChar('0')));
  for (int i = 0; i < LV1->columnCount(); ++i) item->setTextAlignment(i, kLV1Columns[static_cast<size_t>(i)].alignment | Qt::AlignVCenter);
}

QString frmBudget::CategoryName(int32_t category) const {
  if (category < 0) category = 0;
  for (int i = 0; i < cboCategories->count(); ++i) {
    if (cboCategories->itemData(i).toInt() == category) return cboCategories->itemText(i);
  }
  return "Unfiled";
}

void frmBudget::SumListColumns() {
  Money::Currency credit, debit;
  for (int i = 0; i < LV1->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = LV1->topLevelItem(i);
    if (auto a = Money::Parse(item->text(kCreditColumn))) credit = BudgetBalance::Add(credit, *a);
    if (auto a = Money::Parse(item->text(kDebitColumn))) debit = BudgetBalance::Add(debit, *a);
  }
  lblSollHaben[0]->setText(Money::FormatPlain(credit) + " ");
  lblSollHaben[1]->setText(Money::FormatPlain(debit) + " ");
}

void frmBudget::LV1_ColumnClick(int column) {
  if (column < 0 || column >= LV1->columnCount()) return;
  const SortRule rule = SortRuleOf(column);
  SortColumn = rule.key;
  SortOrder = rule.order;
  LV1->sortItems(SortColumn, SortOrder);
}

QTreeWidgetItem* frmBudget::SelectedRow() const {
  const QList<QTreeWidgetItem*> selected = LV1->selectedItems();
  return selected.isEmpty() ? nullptr : selected.front();
}

void frmBudget::LV1_DblClick() {
  if (LV1->topLevelItemCount() > 0 && SelectedRow() != nullptr) cmdEdit_Click();
}

void frmBudget::LV1_MouseDown(const QPoint& at) {
  frmMDI* main = frmMDI::Instance();
  if (main != nullptr) main->mnuBudgetItemlistRClk->popup(LV1->viewport()->mapToGlobal(at));
}

void frmBudget::showCDBW_Click(int16_t index) {
  if (SkipFilterEvents || index < 0 || index > 3) return;
  // Of each pair one box stays ticked; ticking the other runs this again and reloads.
  const int first = index < 2 ? 0 : 2;
  if (showCDBWValue(first) == 0 && showCDBWValue(first + 1) == 0) {
    const int other = index < 2 ? 1 - index : 5 - index;
    SetShowCDBWValue(other, 1);
  }
  RefreshList();
}

void frmBudget::calDate_Click() { RefreshList(); }
