#pragma once
// "Edit Categories": the editor of one section's category list. The caller sets
// Global::CategorySection and calls ShowModal; afterwards it reloads its own category
// list and selects Global::NewCategoryId (CONTROLS::ListIndexFromItemData), the number
// that the last New gave in this showing (0 when there was none; the number may belong
// to an entry that Esc threw away, and then is not found).
//
// OK stores the list and moves the section's rows of every category deleted in this
// showing to Unfiled (fG1 0), both in one transaction; Esc stores nothing.
#include <QDialog>
#include <cstdint>
#include <set>
#include <string>

class QListWidget;
class QPushButton;

class frmEditCategories : public QDialog {
  Q_OBJECT

 public:
  explicit frmEditCategories(QWidget* parent = nullptr);

  // A new editor of Global::CategorySection's list, shown modally over owner.
  static void ShowModal(QWidget* owner);

  QListWidget* CatList;
  QPushButton* cmdEsc;
  QPushButton* cmdDelete;
  QPushButton* cmdRename;
  QPushButton* cmdNew;
  QPushButton* cmdOK;

  // Event handlers, public so tests can run them as the window system would.
  void Form_Activate();
  void cmdNew_Click();
  void cmdRename_Click();
  void cmdDelete_Click();
  void cmdOK_Click();
  void cmdEsc_Click();

  // The numbers deleted in this showing.
  const std::set<int32_t>& DeletedNumbers() const { return deleted_; }

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;  // the form's key preview
  void reject() override;                                       // Esc: cmdEsc

 private:
  // The chosen entry's row when it is selected, else -1.
  int SelectedRow() const;
  // Writes the list and unfiles the rows of the deleted numbers in one transaction;
  // false (after a message) when nothing was written.
  bool StoreList();

  std::set<int32_t> deleted_;
  bool activated_ = false;
};
