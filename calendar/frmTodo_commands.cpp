// The To Do window's commands and the transfers of its current task between a row, the
// window and the task editor.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTreeWidget>

#include "calendar/frmEditTodo.h"
#include "calendar/frmTodo.h"
#include "platform/cp1252.h"
#include "platform/dao.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "store/CATEGORIES.h"
#include "store/CONTROLS.h"
#include "store/LanguageUS.h"
#include "store/db.h"
#include "store/dbKeys.h"

namespace {

constexpr int kMsgUpdateImpossible = 16;
constexpr int kMsgSelectItem = 18;
constexpr int kMsgConfirmDeleteTask = 29;
constexpr int kMsgConfirmDeleteAll = 80;
constexpr int kMsgAreYouSure = 81;
constexpr int kMsgConfirmDeleteCompleted = 82;

constexpr int kDeleteQuestion = qve::vbOKCancel | qve::vbExclamation | qve::vbDefaultButton2;

bool Confirmed(const std::string& text) { return qve::MsgBox(text, kDeleteQuestion) == qve::vbOK; }

std::string Text(int message) { return LanguageUS::GetText(message); }

}  // namespace

// ---------------------------------------------------------------------------------------
// The current task

void frmTodo::InitRecordFields() { RecordFields = TaskRecord::FieldTable{}; }

void frmTodo::ClearTask() { CurrentTask = TaskRecord::ClearTask(CATEGORIES::GetListItemData(cboCategories)); }

bool frmTodo::ReadSelectedTask() {
  const auto key = TagOf(SelectedEntry());
  if (!key) return false;
  return TaskRecord::LoadTask(*key, CurrentTask, RecordFields, TaskRecord::Today());
}

bool frmTodo::LoadSelectedTask() {
  if (ReadSelectedTask()) return true;
  cmdAdd_Click();
  return false;
}

void frmTodo::ReadTask(qve::dao::Recordset& rs) {
  TaskRecord::ReadTask(rs, CurrentTask, RecordFields, TaskRecord::Today());
}

bool frmTodo::SaveTask() {
  if (TaskRecord::SaveTask(CurrentTask, db::CurrentUser.Number, RecordFields) == TaskRecord::SaveResult::Stored) {
    return true;
  }
  qve::MsgBox(Text(kMsgUpdateImpossible), qve::vbOKOnly);
  return false;
}

void frmTodo::TaskToForm() {
  if (editor_ == nullptr) editor_ = new frmEditTodo(this);
  frmEditTodo* e = editor_;
  e->cboCategory->clear();
  CATEGORIES::FillCategoryList(e->cboCategory, TaskRecord::kSection, false, true, false);
  e->cboCategory->setCurrentIndex(
      std::max(0, CONTROLS::ListIndexFromItemData(e->cboCategory, qve::Variant(int32_t{CurrentTask.category}))));
  e->ctlTask->setText(qve::FromBytes(CurrentTask.description));
  e->ctlNote->setPlainText(qve::FromBytes(CurrentTask.note));
  e->ctlPrivate->setChecked(CurrentTask.isPrivate);
  e->ctlPri[static_cast<size_t>(std::clamp<int>(CurrentTask.priority, 0, 2))]->setChecked(true);
  if (CurrentTask.hasDueDate) {
    e->ctlDateDue->SetDate(CurrentTask.dueDate);
    e->ctlDateDue->SetWidthTwips(frmEditTodo::kPickerFilled);
  } else {
    e->ctlDateDue->SetEmpty();
    e->ctlDateDue->SetWidthTwips(frmEditTodo::kPickerEmpty);
  }
  if (CurrentTask.completed) {
    e->ctlDateCompleted->SetDate(CurrentTask.completionDate);
    e->ctlDateCompleted->SetWidthTwips(frmEditTodo::kPickerFilled);
  } else {
    e->ctlDateCompleted->SetEmpty();
    e->ctlDateCompleted->SetWidthTwips(frmEditTodo::kPickerEmpty);
  }
  // What filling changed is not the user's change.
  recordChanged->setChecked(false);
}

void frmTodo::FormToTask() {
  frmEditTodo* e = editor_;
  if (e == nullptr) return;
  CurrentTask.description = qve::ToBytes(e->ctlTask->text());
  CurrentTask.note = qve::ToBytes(e->ctlNote->toPlainText());
  CurrentTask.isPrivate = e->ctlPrivate->isChecked();
  CurrentTask.priority = TaskRecord::kNormal;
  for (int i = 0; i < 3; ++i) {
    if (e->ctlPri[static_cast<size_t>(i)]->isChecked()) {
      CurrentTask.priority = static_cast<int16_t>(i);
      break;
    }
  }
  CurrentTask.hasDueDate = e->ctlDateDue->HoldsDate();
  CurrentTask.hasNote = !CurrentTask.note.empty();
  CurrentTask.completed = e->ctlDateCompleted->HoldsDate();
  CurrentTask.dueDate = CurrentTask.hasDueDate ? e->ctlDateDue->Date() : 0;
  CurrentTask.completionDate = CurrentTask.completed ? e->ctlDateCompleted->Date() : 0;
  CurrentTask.category = static_cast<int16_t>(CATEGORIES::GetListItemData(e->cboCategory));
  delete e;  // the editor is unloaded
}

// ---------------------------------------------------------------------------------------
// New and edit

void frmTodo::RunEditor() { qve::RunModal(editor_); }

void frmTodo::cmdAdd_Click() {
  recordChanged->setChecked(false);
  ClearTask();
  TaskToForm();
  RunEditor();
  if (recordChanged->isChecked()) {
    FormToTask();
    SaveTask();
    // The refilling reads every row into the current task: the new key is noted first.
    const int32_t key = CurrentTask.key;
    showListitems();
    SelectItemByPK(key);
  }
  recordChanged->setChecked(false);
}

void frmTodo::mnuTodoEdit() {
  recordChanged->setChecked(false);
  QTreeWidgetItem* entry = SelectedEntry();
  if (TodoList->topLevelItemCount() == 0 || entry == nullptr) return;
  if (!TagOf(entry)) {
    cmdAdd_Click();
    return;
  }
  if (!LoadSelectedTask()) return;  // the row had gone: the new-task command ran
  TaskToForm();
  RunEditor();
  if (recordChanged->isChecked()) {
    FormToTask();
    const int32_t key = CurrentTask.key;
    SaveTask();
    showListitems();
    SelectItemByPK(key);
  }
  recordChanged->setChecked(false);
}

// ---------------------------------------------------------------------------------------
// Deleting

void frmTodo::mnuTodoDeleteItem() {
  if (TodoList->topLevelItemCount() == 0) return;
  QTreeWidgetItem* entry = SelectedEntry();
  if (entry == nullptr) {
    qve::MsgBox(Text(kMsgSelectItem), qve::vbOKOnly);
    return;
  }
  const std::string question = Text(kMsgConfirmDeleteTask) + " \r\n\r\n   " + qve::ToBytes(entry->text(0));
  if (!Confirmed(question)) return;
  // Only a number from the program goes into the statement.
  if (const auto key = TagOf(entry)) {
    db::MainDatabase.Execute("DELETE * FROM tt WHERE fPK=" + std::to_string(*key) + " WITH OWNERACCESS OPTION;");
  }
  showListitems();
}

void frmTodo::mnuTodoDeleteAll() {
  if (TodoList->topLevelItemCount() == 0) return;
  if (!Confirmed(Text(kMsgConfirmDeleteAll)) || !Confirmed(Text(kMsgAreYouSure))) return;
  db::MainDatabase.Execute("DELETE * FROM tt WHERE fSec=" + std::to_string(TaskRecord::kSection) +
                           " WITH OWNERACCESS OPTION;");
  showListitems();
}

void frmTodo::mnuTodoDeleteCompleted() {
  if (!Confirmed(Text(kMsgConfirmDeleteCompleted))) return;
  db::MainDatabase.Execute("DELETE * FROM tt WHERE fSec=" + std::to_string(TaskRecord::kSection) +
                           " And fF3=True WITH OWNERACCESS OPTION;");
  showListitems();
}

// ---------------------------------------------------------------------------------------
// Completed and priority

void frmTodo::TodoList_ItemCheck(QTreeWidgetItem* item) {
  if (item == nullptr) return;
  TodoList->setCurrentItem(item);
  const auto key = TagOf(item);
  if (!key) return;
  // A row that has gone is not added again as an empty task.
  if (CurrentTask.key != *key && !ReadSelectedTask()) return;
  const bool ticked = item->checkState(0) == Qt::Checked;
  if (ticked == CurrentTask.completed) return;
  CurrentTask.completed = ticked;
  filling_ = true;  // the column change below is no second check
  if (ticked) {
    CurrentTask.completionDate = TaskRecord::Today();
    item->setText(kExecDateColumn, QLocale().toString(qve::SerialToDate(CurrentTask.completionDate), QLocale::ShortFormat));
  } else {
    CurrentTask.completionDate = 0;
    item->setText(kExecDateColumn, QString());
  }
  filling_ = false;
  SaveTask();
  // A ticked entry keeps its place until the next filling.
  if (!ticked) showListitems();
  SelectItemByPK(*key);
}

void frmTodo::mnuCompleted() {
  QTreeWidgetItem* entry = SelectedEntry();
  if (entry == nullptr) return;
  // The entry is ticked, then handled as the item check; one ticked already changes
  // nothing.
  filling_ = true;
  entry->setCheckState(0, Qt::Checked);
  filling_ = false;
  TodoList_ItemCheck(entry);
}

void frmTodo::mnuTodoPriority(int16_t& index) {
  QTreeWidgetItem* entry = SelectedEntry();
  if (entry == nullptr) return;
  const auto key = TagOf(entry);
  // A row that has gone is not added again as an empty task.
  if (!key || !ReadSelectedTask()) return;
  CurrentTask.priority = static_cast<int16_t>(std::clamp<int>(index, TaskRecord::kHigh, TaskRecord::kLow));
  SaveTask();
  showListitems();
  SelectItemByPK(*key);
}
