#pragma once
// "TASKS": the To Do section (15). It lists the tasks of the chosen category, open ones or
// all, in the order of their sort key, and adds, edits, deletes, ticks and reprioritises
// them; it holds one current task and edits it in frmEditTodo. Geometry is designed in
// twips.
#include <QCheckBox>
#include <QPointer>
#include <array>
#include <cstdint>

#include "calendar/TaskRecord.h"
#include "calendar/frmEditTodo.h"
#include "shell/Sections.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmTodo : public TodoWindow {
 public:
  // One column of the list: caption, width in twips, alignment.
  struct Column {
    const char* caption;
    int width;
    Qt::Alignment alignment;
  };
  static const std::array<Column, 8> kColumns;
  // The hidden last column holding the sort key.
  static constexpr int kSortKeyColumn = 7;
  static constexpr int kDueDateColumn = 1;
  static constexpr int kExecDateColumn = 6;
  // Below this main window width (pixels) or height (twips) the layout stays as it is.
  static constexpr int kMinLayoutWidthPixels = 656;
  static constexpr int kMinLayoutHeightTwips = 470;

  // The window's load.
  frmTodo();
  ~frmTodo() override;

  // --- operations the main window calls ---
  void cmdAdd_Click() override;
  void showListitems() override;
  void mnuTodoDeleteAll() override;
  void mnuTodoDeleteCompleted() override;
  void mnuTodoDeleteItem() override;
  void mnuTodoDueDate_Click() {}
  void mnuTodoEdit() override;
  void mnuCompleted() override;
  void mnuTodoPriority(int16_t& index) override;
  void ImportPalmTodo() override;
  void SelectCategory(int32_t categoryId) override;
  void SetShowCompleted(bool show) override;
  void SelectListRow(int32_t fPK) override;

  // --- handlers ---
  void cboCategories_Click();
  void cmdEditCat_Click();
  void cmdDelete_Click() { mnuTodoDeleteItem(); }
  void cmdEdit_Click() { mnuTodoEdit(); }
  void ShowCompleted_Click();
  void TodoList_ColumnClick(int column);
  void TodoList_ItemCheck(QTreeWidgetItem* item);
  // A release of a mouse button over the list at x (pixels of the list's viewport).
  void TodoList_MouseUp(Qt::MouseButton button, int x, const QPoint& globalPos);
  void Form_Resize();

  // --- the current task (moved between a row, the window and the editor) ---
  void InitRecordFields();
  void ClearTask();
  // Reads the selected entry's row; when it has gone, runs the new-task command and gives
  // false.
  bool LoadSelectedTask();
  // Reads the selected entry's row; false when it has gone (nothing else happens).
  bool ReadSelectedTask();
  void ReadTask(qve::dao::Recordset& rs);
  // Stores the current task; false after message 16 when its key belongs to a row of
  // another section.
  bool SaveTask();
  void TaskToForm();
  void FormToTask();

  // --- list helpers ---
  void SelectItemByPK(int32_t key);
  std::string CategoryName(int32_t category) const;
  // Empties and fills the category filter with "All" and "Unfiled", raising no click.
  void FillCategoryFilter();
  // The editor, while loaded.
  frmEditTodo* Editor() const { return editor_; }

  TaskRecord::Task CurrentTask;
  TaskRecord::FieldTable RecordFields;
  int MouseUpX = 0;  // pixels, the last release of the left button over the list

  // Controls.
  QLabel* Titel = nullptr;
  QComboBox* cboCategories = nullptr;
  QPushButton* cmdEditCat = nullptr;
  QPushButton* cmdAdd = nullptr;
  QPushButton* cmdDelete = nullptr;
  QPushButton* cmdEdit = nullptr;
  QCheckBox* ShowCompleted = nullptr;
  QCheckBox* recordChanged = nullptr;
  QTreeWidget* TodoList = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void ConnectEvents();
  void AddEntry(const TaskRecord::Task& t);
  QTreeWidgetItem* SelectedEntry() const;
  // The tag of an entry as a key; nullopt when it is not a number.
  static std::optional<int32_t> TagOf(const QTreeWidgetItem* item);
  void RunEditor();

  QPointer<frmEditTodo> editor_;
  bool filling_ = false;        // the list is being filled: no item-check handling
  bool fillingFilter_ = false;  // the filter is being filled: no click handling
};
