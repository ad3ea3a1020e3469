#include "calendar/frmTodo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "calendar/ImportHooks.h"
#include "calendar/TaskIcons.h"
#include "calendar/frmEditTodo.h"
#include "platform/cp1252.h"
#include "platform/dao.h"
#include "platform/twips.h"
#include "shell/frmEditCategories.h"
#include "shell/frmMDI.h"
#include "store/CATEGORIES.h"
#include "store/CONTROLS.h"
#include "store/GlobalShared.h"
#include "store/Startvariables.h"
#include "store/db.h"
#include "store/dbKeys.h"

const std::array<frmTodo::Column, 8> frmTodo::kColumns = {{
    {"Task", 4200, Qt::AlignLeft},
    {"Due Date", 1200, Qt::AlignHCenter},
    {"Prty", 690, Qt::AlignHCenter},
    {"Priv", 600, Qt::AlignHCenter},
    {"Note", 600, Qt::AlignHCenter},
    {"Category", 1800, Qt::AlignLeft},
    {"Exec Date", 1200, Qt::AlignLeft},
    {"-", 0, Qt::AlignLeft},
}};

namespace {

constexpr int32_t kEditCategoriesItemData = 9999;

void Place(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(qve::TwipsToPixels(left), qve::TwipsToPixels(top), qve::TwipsToPixels(width),
                 qve::TwipsToPixels(height));
}

QString ShortDate(double date) { return QLocale().toString(qve::SerialToDate(date), QLocale::ShortFormat); }

const char* PriorityMarks(int16_t priority) {
  switch (priority) {
    case TaskRecord::kHigh: return "X X X";
    case TaskRecord::kNormal: return "X X";
    default: return "X";
  }
}

}  // namespace

frmTodo::frmTodo() {
  setObjectName("frmTodo");
  setWindowTitle("TASKS");
  QFont font = this->font();
  font.setFamily("Verdana");
  font.setPointSizeF(9.75);
  setFont(font);
  frmMDI* main = frmMDI::Instance();
  if (main != nullptr) main->OutlookBarEnabled(false);
  InitRecordFields();
  BuildControls();
  ShowCompleted->setChecked(Startvariables::ShowCompletedTasks != 0);
  ConnectEvents();
  // Choosing the first category runs the filter's click, which fills the list.
  FillCategoryFilter();
  CATEGORIES::SelectInitialCategory(cboCategories, Startvariables::TodoLastCategory);
  showListitems();
  if (TodoList->topLevelItemCount() > 0) TodoList->setCurrentItem(TodoList->topLevelItem(0));
  if (main != nullptr) {
    main->OutlookBarEnabled(true);
    frmMDI::SetMenuVisible(main->mnuTodo, true);
  }
}

frmTodo::~frmTodo() { delete editor_; }

void frmTodo::BuildControls() {
  Titel = new QLabel("To Do List", this);
  QFont titleFont("Verdana");
  titleFont.setPointSizeF(15.75);
  Titel->setFont(titleFont);
  Titel->setStyleSheet("color: blue;");
  Place(Titel, 120, 90, 2715, 450);

  QFont small = font();
  small.setFamily("MS Sans Serif");
  small.setPointSizeF(8.25);
  cboCategories = new QComboBox(this);
  cboCategories->setFont(small);
  Place(cboCategories, 120, 750, 2535, 330);
  cmdEditCat = new QPushButton("...", this);
  Place(cmdEditCat, 2750, 750, 315, 315);
  cmdAdd = new QPushButton("New", this);
  Place(cmdAdd, 3300, 750, 1560, 330);
  cmdDelete = new QPushButton("Delete", this);
  Place(cmdDelete, 4957, 750, 1560, 330);
  cmdEdit = new QPushButton("Edit", this);
  Place(cmdEdit, 6615, 750, 1560, 330);
  ShowCompleted = new QCheckBox("Show Completed Items", this);
  ShowCompleted->setFont(small);
  // Grown from its designed width so the caption fits the fonts of this system.
  const int showWidth = std::max(2310, ShowCompleted->sizeHint().width() * qve::kTwipsPerPixel);
  Place(ShowCompleted, 8175 - showWidth, 150, showWidth, 285);
  recordChanged = new QCheckBox(this);
  recordChanged->setObjectName("recordChanged");
  recordChanged->hide();

  TodoList = new QTreeWidget(this);
  TodoList->setObjectName("TodoList");
  TodoList->setRootIsDecorated(false);
  TodoList->setUniformRowHeights(true);
  TodoList->setSelectionMode(QAbstractItemView::SingleSelection);
  TodoList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TodoList->setColumnCount(static_cast<int>(kColumns.size()));
  QStringList captions;
  for (const Column& c : kColumns) captions << c.caption;
  TodoList->setHeaderLabels(captions);
  int width = 0;
  for (size_t i = 0; i < kColumns.size(); ++i) {
    TodoList->setColumnWidth(static_cast<int>(i), qve::TwipsToPixels(kColumns[i].width));
    TodoList->headerItem()->setTextAlignment(static_cast<int>(i), kColumns[i].alignment | Qt::AlignVCenter);
    width += kColumns[i].width;
  }
  TodoList->header()->setSectionsClickable(true);
  TodoList->header()->setStretchLastSection(false);
  TodoList->setColumnHidden(kSortKeyColumn, false);
  Place(TodoList, 120, 1200, width + 300, 4140);
  TodoList->viewport()->installEventFilter(this);
}

void frmTodo::ConnectEvents() {
  connect(cboCategories, &QComboBox::currentIndexChanged, this, [this] {
    if (!fillingFilter_) cboCategories_Click();
  });
  connect(cmdEditCat, &QPushButton::clicked, this, &frmTodo::cmdEditCat_Click);
  connect(cmdAdd, &QPushButton::clicked, this, &frmTodo::cmdAdd_Click);
  connect(cmdDelete, &QPushButton::clicked, this, &frmTodo::cmdDelete_Click);
  connect(cmdEdit, &QPushButton::clicked, this, &frmTodo::cmdEdit_Click);
  connect(ShowCompleted, &QCheckBox::toggled, this, &frmTodo::ShowCompleted_Click);
  connect(TodoList->header(), &QHeaderView::sectionClicked, this, &frmTodo::TodoList_ColumnClick);
  connect(TodoList, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
    if (filling_ || column != 0) return;
    // The command may fill the list again, which deletes the item whose change is being
    // reported: it runs once the report is over, on the entry with the same tag.
    const auto key = TagOf(item);
    if (!key) return;
    QTimer::singleShot(0, this, [this, key] {
      for (int i = 0; i < TodoList->topLevelItemCount(); ++i) {
        if (TagOf(TodoList->topLevelItem(i)) == key) {
          TodoList_ItemCheck(TodoList->topLevelItem(i));
          return;
        }
      }
    });
  });
}

void frmTodo::closeEvent(QCloseEvent* event) {
  Startvariables::TodoLastCategory = static_cast<int16_t>(CATEGORIES::GetListItemData(cboCategories));
  TodoWindow::closeEvent(event);
}

void frmTodo::ImportPalmTodo() {
  const Calendar::TaskImport& import = Calendar::PalmTodoImporter();
  if (!import) return;
  // The window stays disabled while the tasks are written; after a successful import the
  // filter takes the merged categories and the list the new tasks.
  Global::SetBusy(this, true);
  try {
    import([this] {
      FillCategoryFilter();
      showListitems();
    });
  } catch (...) {
    Global::SetBusy(this, false);
    throw;
  }
  Global::SetBusy(this, false);
}

// ---------------------------------------------------------------------------------------
// The list

void frmTodo::showListitems() {
  int32_t category = CATEGORIES::GetListItemData(cboCategories);
  if (category == kEditCategoriesItemData) category = CATEGORIES::kAllItemData;
  std::string sql = "SELECT * FROM tt WHERE fSec=" + std::to_string(TaskRecord::kSection);
  if (!ShowCompleted->isChecked()) sql += " And fF3 = False";
  if (category != CATEGORIES::kAllItemData) sql += " And fG1 = " + std::to_string(category);
  sql += " WITH OWNERACCESS OPTION;";

  filling_ = true;
  TodoList->clear();
  if (db::MainDatabase.IsOpen()) {
    qve::dao::Recordset rs = db::MainDatabase.OpenRecordset(sql, qve::dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
      ReadTask(rs);
      if (CurrentTask.isPrivate && !Sections::ShowPrivate) continue;
      AddEntry(CurrentTask);
    }
    rs.Close();
  }
  TodoList->sortItems(kSortKeyColumn, Qt::AscendingOrder);
  filling_ = false;
}

void frmTodo::AddEntry(const TaskRecord::Task& t) {
  auto* item = new QTreeWidgetItem;
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setText(0, qve::FromBytes(t.description));
  item->setData(0, Qt::UserRole, QString::number(t.key));
  item->setCheckState(0, t.completed ? Qt::Checked : Qt::Unchecked);
  if (!t.completed && TaskRecord::IsOverdue(t.hasDueDate, t.dueDate, TaskRecord::Today())) {
    item->setIcon(0, TaskIcons::Icon(TaskIcons::kOverdue));
  }
  if (TaskRecord::ShowsDueDate(t.dueDate)) item->setText(kDueDateColumn, ShortDate(t.dueDate));
  item->setText(2, PriorityMarks(t.priority));
  item->setText(3, t.isPrivate ? "P" : "");
  item->setText(4, t.hasNote ? "  N" : "");
  item->setText(5, qve::FromBytes(CategoryName(t.category)));
  if (TaskRecord::ShowsCompletionDate(t.completionDate)) item->setText(kExecDateColumn, ShortDate(t.completionDate));
  item->setText(kSortKeyColumn, QString::fromStdString(t.sortKey));
  for (size_t i = 0; i < kColumns.size(); ++i) {
    item->setTextAlignment(static_cast<int>(i), kColumns[i].alignment | Qt::AlignVCenter);
  }
  TodoList->addTopLevelItem(item);
}

std::string frmTodo::CategoryName(int32_t category) const {
  if (category < 0) category = 0;
  for (int i = 0; i < cboCategories->count(); ++i) {
    if (cboCategories->itemData(i).toInt() == category) return qve::ToBytes(cboCategories->itemText(i).trimmed());
  }
  return "Unfiled";
}

std::optional<int32_t> frmTodo::TagOf(const QTreeWidgetItem* item) {
  if (item == nullptr) return std::nullopt;
  bool ok = false;
  const int32_t key = item->data(0, Qt::UserRole).toString().toInt(&ok);
  if (!ok) return std::nullopt;
  return key;
}

QTreeWidgetItem* frmTodo::SelectedEntry() const {
  const QList<QTreeWidgetItem*> selected = TodoList->selectedItems();
  return selected.isEmpty() ? nullptr : selected.first();
}

void frmTodo::SelectItemByPK(int32_t key) {
  for (int i = 0; i < TodoList->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = TodoList->topLevelItem(i);
    if (TagOf(item) == key) {
      TodoList->setCurrentItem(item);
      TodoList->scrollToItem(item);
      return;
    }
  }
}

void frmTodo::FillCategoryFilter() {
  fillingFilter_ = true;
  cboCategories->clear();
  CATEGORIES::FillCategoryList(cboCategories, TaskRecord::kSection, true, true, false);
  fillingFilter_ = false;
}

void frmTodo::cboCategories_Click() {
  showListitems();
  if (TodoList->topLevelItemCount() > 0) {
    if (const auto key = TagOf(TodoList->currentItem())) SelectItemByPK(*key);
  }
}

void frmTodo::cmdEditCat_Click() {
  Global::CategorySection = TaskRecord::kSection;
  frmEditCategories::ShowModal(this);
  FillCategoryFilter();
  // Choosing the new category (or the first entry) fills the list.
  const int index = CONTROLS::ListIndexFromItemData(cboCategories, qve::Variant(Global::NewCategoryId));
  if (index >= 0) CATEGORIES::ListControl(cboCategories).SetListIndex(index);
}

void frmTodo::ShowCompleted_Click() {
  const uint8_t value = ShowCompleted->isChecked() ? 1 : 0;
  if (value == Startvariables::ShowCompletedTasks) return;
  Startvariables::ShowCompletedTasks = value;
  showListitems();
}

void frmTodo::TodoList_ColumnClick(int column) {
  // The heading's column and order; "Task" sorts by the hidden key.
  static const std::array<std::pair<int, Qt::SortOrder>, 8> kOrders = {{
      {kSortKeyColumn, Qt::AscendingOrder},
      {1, Qt::AscendingOrder},
      {2, Qt::DescendingOrder},
      {3, Qt::DescendingOrder},
      {4, Qt::DescendingOrder},
      {5, Qt::AscendingOrder},
      {6, Qt::DescendingOrder},
      {kSortKeyColumn, Qt::AscendingOrder},
  }};
  if (column < 0 || column >= static_cast<int>(kOrders.size())) return;
  const auto [by, order] = kOrders[static_cast<size_t>(column)];
  TodoList->sortItems(by, order);
}

bool frmTodo::eventFilter(QObject* watched, QEvent* event) {
  if (watched == TodoList->viewport()) {
    if (event->type() == QEvent::MouseButtonRelease) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      TodoList_MouseUp(mouse->button(), mouse->position().toPoint().x(), mouse->globalPosition().toPoint());
    } else if (event->type() == QEvent::MouseButtonDblClick) {
      // The release that follows is the window's; the edit command runs now.
      mnuTodoEdit();
      return true;
    }
  }
  return TodoWindow::eventFilter(watched, event);
}

void frmTodo::TodoList_MouseUp(Qt::MouseButton button, int x, const QPoint& globalPos) {
  if (button == Qt::LeftButton) {
    MouseUpX = x;
  } else if (button == Qt::RightButton) {
    frmMDI* main = frmMDI::Instance();
    if (SelectedEntry() == nullptr) {
      QApplication::beep();
    } else if (main != nullptr) {
      main->mnuTodoRC->popup(globalPos);
    }
  }
}

void frmTodo::resizeEvent(QResizeEvent* event) {
  TodoWindow::resizeEvent(event);
  Form_Resize();
}

void frmTodo::Form_Resize() {
  frmMDI* main = frmMDI::Instance();
  if (main != nullptr && (main->width() < kMinLayoutWidthPixels ||
                          main->height() * qve::kTwipsPerPixel < kMinLayoutHeightTwips)) {
    return;
  }
  const int right = TodoList->x() + TodoList->width();
  cmdEdit->move(right - cmdEdit->width(), cmdEdit->y());
  ShowCompleted->move(right - ShowCompleted->width(), ShowCompleted->y());
  const int x = cmdAdd->x() + cmdAdd->width();
  cmdDelete->move(x + (cmdEdit->x() - x) / 2 - cmdDelete->width() / 2, cmdDelete->y());
  const int height = this->height() - TodoList->y() - qve::TwipsToPixels(120);
  if (height > 0) TodoList->resize(TodoList->width(), height);
}
