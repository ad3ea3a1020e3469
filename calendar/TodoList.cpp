#include "calendar/TodoList.h"

#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

#include "calendar/TaskIcons.h"
#include "calendar/TaskRecord.h"
#include "calendar/frmEditTodo.h"
#include "calendar/frmTodo.h"
#include "platform/cp1252.h"
#include "platform/dao.h"
#include "platform/twips.h"
#include "shell/frmMDI.h"
#include "store/CONTROLS.h"
#include "store/CRY.h"
#include "store/CALENDAR.h"
#include "store/db.h"

namespace {

int32_t LongOf(const qve::Variant& v) { return static_cast<int32_t>(std::lround(v.toDouble())); }

std::optional<int32_t> TagOf(const QTreeWidgetItem* item) {
  if (item == nullptr) return std::nullopt;
  bool ok = false;
  const int32_t key = item->data(0, Qt::UserRole).toString().toInt(&ok);
  if (!ok) return std::nullopt;
  return key;
}

}  // namespace

CalendarTodoList::CalendarTodoList(QWidget* parent) : QTreeWidget(parent) {
  setObjectName("TodoList");
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setMouseTracking(true);
  setColumnCount(4);
  setHeaderLabels({"P", "Due", "Task", ""});
  const int widths[] = {270, 690, 1800, 0};
  for (int i = 0; i < 4; ++i) setColumnWidth(i, qve::TwipsToPixels(widths[i]));
  header()->setStretchLastSection(false);
  resize(qve::TwipsToPixels(kWidth), qve::TwipsToPixels(kHeight));
}

void CalendarTodoList::LoadTodoList() {
  qve::dao::Recordset rs = db::MainDatabase.OpenRecordset(
      "SELECT * FROM tt WHERE fSec=" + std::to_string(TaskRecord::kSection) + " And fF3 = False  WITH OWNERACCESS OPTION;",
      qve::dao::dbOpenSnapshot);
  clear();
  const int32_t today = TaskRecord::Today();
  TaskRecord::FieldTable fields;
  for (; !rs.Eof(); rs.MoveNext()) {
    if (rs.Fields("fF3").Value().toBool()) continue;
    if (!Sections::ShowPrivate) {
      // A damaged record counts as private, as in the To Do list.
      if (!TaskRecord::DecodeTaskRecord(fields, rs.Fields("fEtx").Value().str()) ||
          TaskRecord::PrivateOfField(fields.values[2])) {
        continue;
      }
    }
    const double due = CALENDAR::SlotCodeToDate(LongOf(rs.Fields("fR3").Value()), TaskRecord::kDueDateKind);
    const bool hasDue = rs.Fields("fF1").Value().toBool();
    const std::string description = CRY::CryptField(2, rs.Fields("fT1").Value());
    const int16_t priority = TaskRecord::PriorityOfSlotCode(LongOf(rs.Fields("fR1").Value()));
    const bool overdue = TaskRecord::IsOverdue(hasDue, due, today);

    auto* item = new QTreeWidgetItem;
    item->setText(0, QString::number(priority));
    item->setIcon(0, TaskIcons::Icon(overdue ? TaskIcons::kOverdue : TaskIcons::kHigh + priority));
    if (TaskRecord::ShowsDueDate(due)) item->setText(1, qve::SerialToDate(due).toString("M/d"));
    const QString text = qve::FromBytes(description);
    item->setText(2, text);
    item->setText(kSortKeyColumn, QString::fromStdString(TaskRecord::CalendarSortKey(overdue, priority, hasDue, due)));
    item->setData(0, Qt::UserRole, QString::number(LongOf(rs.Fields("fPK").Value())));
    for (int c = 0; c < 4; ++c) item->setToolTip(c, text);
    addTopLevelItem(item);
  }
  rs.Close();
  sortItems(kSortKeyColumn, Qt::AscendingOrder);
  if (topLevelItemCount() > 0) setCurrentItem(topLevelItem(0));
}

void CalendarTodoList::TodoList_DblClick() {
  if (topLevelItemCount() == 0) return;
  // Taken first: the switch unloads the calendar window and this list with it.
  const std::optional<int32_t> key = TagOf(currentItem());
  const int n = topLevelItemCount();
  OpenInTodoSection(key, n);
}

void CalendarTodoList::OpenInTodoSection(std::optional<int32_t> key, int n) {
  frmMDI* main = frmMDI::Instance();
  if (main == nullptr) return;
  main->SelectOptSection(Sections::kTodo);
  if (Sections::CurrentSection != Sections::kTodo) return;  // the PIN was refused
  frmTodo* todo = main->ActiveSection<frmTodo>();
  if (todo == nullptr || !key) return;
  QTreeWidget* list = todo->TodoList;
  const int count = std::min(n, list->topLevelItemCount());
  for (int i = 0; i < count; ++i) {
    QTreeWidgetItem* item = list->topLevelItem(i);
    if (TagOf(item) == key) {
      list->setCurrentItem(item);
      todo->mnuTodoEdit();
      return;
    }
  }
}

void CalendarTodoList::TodoList_MouseMove(const QPoint& pos) {
  CONTROLS::ListViewToolTipAtPoint(this, pos.x() * qve::kTwipsPerPixel, pos.y() * qve::kTwipsPerPixel);
}

void CalendarTodoList::mouseDoubleClickEvent(QMouseEvent* event) {
  QTreeWidget::mouseDoubleClickEvent(event);
  // Also on an empty part of the list: the selected entry opens. Nothing of this list is
  // touched afterwards, since the switch unloads its window.
  TodoList_DblClick();
}

void CalendarTodoList::mouseMoveEvent(QMouseEvent* event) {
  QTreeWidget::mouseMoveEvent(event);
  TodoList_MouseMove(event->position().toPoint());
}

void CalendarTodoList::mouseReleaseEvent(QMouseEvent* event) {
  QTreeWidget::mouseReleaseEvent(event);
  if (event->button() != Qt::RightButton || currentItem() == nullptr) return;
  if (frmMDI* main = frmMDI::Instance()) main->mnuCalendarTodoRC->popup(event->globalPosition().toPoint());
}
