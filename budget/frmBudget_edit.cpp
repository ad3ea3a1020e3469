// The budget window's exchanges with the transaction editor: adding and editing (the
// editor filled from the current transaction, read back only when it marked a change,
// then the row stored, the list reloaded with the row selected again and the balance
// recomputed), and deleting the selected row after a confirmation.
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

#include "budget/frmBudget.h"
#include "budget/frmEditBudget.h"
#include "platform/cp1252.h"
#include "platform/dao.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "store/CATEGORIES.h"
#include "store/CONTROLS.h"
#include "store/LanguageUS.h"
#include "store/db.h"

namespace {

constexpr int kMsgDeleteItem = 25;
constexpr int kMsgSelectItem = 100;
constexpr int kMsgInvalidItem = 101;

// The row key kept in a list row's tag, when it is a number.
std::optional<int32_t> KeyOf(const QTreeWidgetItem* item) {
  bool ok = false;
  const int32_t key = item->data(0, Qt::UserRole).toString().toInt(&ok);
  if (!ok) return std::nullopt;
  return key;
}

}  // namespace

void frmBudget::TransactionToForm(frmEditBudget& editor) {
  const BudgetRecord::Transaction& t = CurrentTransaction;
  editor.FillCategories(static_cast<int16_t>(BudgetSection));
  editor.ChooseCategory(t.category);
  editor.ctlSubject->setText(qve::FromBytes(t.description));
  editor.ctlPartner->setText(qve::FromBytes(t.partner));
  editor.ctlNote->setPlainText(qve::FromBytes(t.note));
  editor.ctlPayment->setCurrentIndex(CONTROLS::ListIndexFromItemData(editor.ctlPayment, qve::Variant(int32_t{t.paymentKind})));
  editor.ctlXDate->setDate(t.date);
  editor.ctlBW->setChecked((t.cdbw & BudgetRecord::kPrivateBit) != 0);
  editor.PresetCD(t.cdbw & BudgetRecord::kDebitBit);
  editor.ctlAmount->setText(Money::FormatGrouped(t.amount));
  recordChanged->setChecked(false);
}

void frmBudget::FormToTransaction(const frmEditBudget& editor) {
  const int cd = editor.ChosenCD();
  if (cd < 0) return;
  BudgetRecord::Transaction& t = CurrentTransaction;
  t.description = qve::ToBytes(editor.ctlSubject->text());
  t.partner = qve::ToBytes(editor.ctlPartner->text());
  t.note = qve::ToBytes(editor.ctlNote->toPlainText());
  t.hasNote = !t.note.empty();
  t.date = editor.ctlXDate->date();
  t.isPrivate = editor.ctlBW->isChecked();
  t.cdbw = static_cast<int16_t>((t.isPrivate ? BudgetRecord::kPrivateBit : 0) + (cd == 1 ? BudgetRecord::kDebitBit : 0));
  t.paymentKind = static_cast<int16_t>(CATEGORIES::GetListItemData(editor.ctlPayment));
  t.amount = Money::Parse(editor.ctlAmount->text()).value_or(Money::Currency{});
  t.foreignCurrency = false;
  t.category = static_cast<int16_t>(CATEGORIES::GetListItemData(editor.cboCategory));
}

std::unique_ptr<frmEditBudget> frmBudget::NewEditor() {
  auto editor = std::make_unique<frmEditBudget>(this, recordChanged);
  editor->RefillCategoryFilter = [this](int16_t section) { FillCategoryFilter(section); };
  return editor;
}

void frmBudget::ApplyMonthViewRule() {
  // Only the month is compared: the same month of another year moves the view there.
  if (CurrentTransaction.date.month() == calDate->selectedDate().month()) calDate->setSelectedDate(CurrentTransaction.date);
}

void frmBudget::SelectRowOf(int32_t key) {
  const std::optional<int> index = CONTROLS::ListItemIndexFromTag(LV1, qve::Variant(key));
  if (!index || *index < 1) return;
  QTreeWidgetItem* item = LV1->topLevelItem(*index - 1);
  LV1->setCurrentItem(item);
  item->setSelected(true);
  LV1->scrollToItem(item);
}

void frmBudget::StoreEdited(bool selectAlways) {
  SaveTransaction();  // a refusal has been reported; the list and the balance follow all the same
  ApplyMonthViewRule();
  // The reload reads every row into the current transaction; the stored one is kept.
  const BudgetRecord::Transaction stored = CurrentTransaction;
  RefreshList();
  CurrentTransaction = stored;
  if (selectAlways || !stored.isPrivate || Sections::ShowPrivate) SelectRowOf(stored.key);
  RefreshResults();
  const bool any = LV1->topLevelItemCount() > 0;
  cmdEdit->setVisible(any);
  cmdDelete->setVisible(any);
}

void frmBudget::addTransaction(uint8_t& kind) {
  ClearTransaction();
  recordChanged->setChecked(false);
  std::unique_ptr<frmEditBudget> editor = NewEditor();
  TransactionToForm(*editor);
  editor->PresetCD(kind == 1 ? 0 : kind == 2 ? 1 : -1);
  qve::RunModal(editor.get());
  if (recordChanged->isChecked()) {
    FormToTransaction(*editor);
    StoreEdited(false);
  }
  recordChanged->setChecked(false);
}

void frmBudget::cmdEdit_Click() {
  if (LV1->topLevelItemCount() == 0) return;
  const QTreeWidgetItem* row = SelectedRow();
  if (row == nullptr) {
    qve::MsgBox(LanguageUS::GetText(kMsgSelectItem), qve::vbOKOnly);
    return;
  }
  const std::optional<int32_t> key = KeyOf(row);
  if (!key) {
    qve::MsgBox(LanguageUS::GetText(kMsgInvalidItem), qve::vbOKOnly);
    return;
  }
  recordChanged->setChecked(false);
  if (!LoadTransaction(*key)) return;
  std::unique_ptr<frmEditBudget> editor = NewEditor();
  TransactionToForm(*editor);
  qve::RunModal(editor.get());
  if (recordChanged->isChecked()) {
    FormToTransaction(*editor);
    StoreEdited(true);
  }
  recordChanged->setChecked(false);
}

void frmBudget::cmdDelete_Click() {
  QTreeWidgetItem* row = SelectedRow();
  if (LV1->topLevelItemCount() == 0 || row == nullptr) return;
  const std::optional<int32_t> key = KeyOf(row);
  if (!key) return;  // a tag that names no row deletes nothing
  const std::string prompt = LanguageUS::GetText(kMsgDeleteItem) + " \r\n\r\n   " + qve::ToBytes(row->text(1)) + " (" +
                             qve::ToBytes(row->text(0)) + ")";
  if (qve::MsgBox(prompt, qve::vbOKCancel | qve::vbExclamation | qve::vbDefaultButton2) != qve::vbOK) return;
  db::MainDatabase.Execute("DELETE * FROM tt WHERE fPK=" + std::to_string(*key) + " WITH OWNERACCESS OPTION;");
  delete LV1->takeTopLevelItem(LV1->indexOfTopLevelItem(row));
  SumListColumns();
  RefreshResults();
}
