#pragma once
// The address book's section window: the contacts of one category in name order, the
// contact view of the selected one, and New, Edit, Delete and Delete All through the
// contact editor.
#include <QPointer>
#include <functional>
#include <optional>
#include <string>

#include "address/AddressRecord.h"
#include "address/ContactView.h"
#include "address/PalmImportHook.h"
#include "shell/Sections.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class frmEditAddress;

namespace qve::dao {
class Recordset;
}

class frmAddress : public AddressWindow {
  Q_OBJECT

 public:
  frmAddress();  // the window's load
  ~frmAddress() override;

  // --- the main window's calls ---
  void cmdAdd_Click() override;
  void cmdEdit_Click() override;
  void cmdDelete_Click() override;
  void mnuAddressDeleteAll(bool& onlyCategory) override;
  void ExportAddressTabDelimited() override;
  void showListitems() override;
  void ImportPalmAddressbook() override;
  void ImportOutlookAddressbook() override;
  QString showNameText() const override;

  // --- inside the address book ---
  void LoadCategories();
  void SetButtons(bool& add, bool& edit, bool& del);
  // The list row of the recordset's current row, or null when it is not listed (no
  // name, or private while private records are hidden). The caller adds it to the list.
  QTreeWidgetItem* AddListItem(qve::dao::Recordset& rs);
  void ListSelect_ItemClick(QTreeWidgetItem* Item);
  void cboCategories_Click();
  void cmdEditCat_Click();
  void ListSelect_DblClick();
  // A press of the right button at a point of the list's viewport.
  void ListSelect_MouseDown(const QPoint& at);
  // The window's KeyDown; true when the key was used.
  bool Form_KeyDown(int key, Qt::KeyboardModifiers modifiers);
  void Form_Unload();

  // --- the contact view ---
  void DisplayContact();
  void showContact_Click();
  void showContact_MouseDown();
  void showName_MouseDown();
  // The contact text as built, with CR LF line ends (Windows-1252).
  const std::string& ContactTextShown() const { return contactText_; }

  // --- the editor ---
  void FillEditForm(std::optional<int32_t> pk);
  void ClearEditForm();
  bool EditFormChanged();
  frmEditAddress* EditAddressForm() const;

  // The filter value: the item data of the chosen filter entry.
  int32_t FilterValue() const;
  // The selected row, or null.
  QTreeWidgetItem* SelectedRow() const;
  // The tag of a row as a number; nullopt when it does not read as one.
  static std::optional<int32_t> TagOf(const QTreeWidgetItem* row);

  Address::AddressRecord record;
  Address::ViewLabels viewLabels;

  QLabel* Titel;
  QComboBox* cboCategories;
  QFrame* picEditCat;
  QPushButton* cmdEditCat;
  QPushButton* cmdAdd;
  QPushButton* cmdDelete;
  QPushButton* cmdEdit;
  QTreeWidget* ListSelect;
  QFrame* showContactMargin;
  QLabel* Label1;
  QLineEdit* showName;
  QTextEdit* showContact;
  QCheckBox* recordChanged;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  void WatchKeys(QWidget* control);
  // Selects the row (scrolled into view) and shows it; null shows nothing.
  void SelectAndShow(QTreeWidgetItem* row);
  // Selects and shows the row of that tag (row 1 when absent); nothing for an empty list.
  void SelectTagAndShow(const std::optional<int32_t>& tag);
  void SelectFilterEntry(int32_t categoryId);
  void ClearView();
  void SetViewVisible(bool visible);
  void UpdateButtons();
  void DropEditor();
  void FillExisting(int32_t pk);
  Address::SaveOutcome SaveFromEditor();
  // Runs an installed import under the busy state; it reloads the window through
  // reloadWindow.
  void RunImport(const Address::PalmAddressImport& import, const std::function<void()>& reloadWindow);

  QPointer<frmEditAddress> editor_;
  std::string contactText_;
  bool selectingFromCode_ = false;
  bool unloaded_ = false;
};
