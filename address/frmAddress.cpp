#include "address/frmAddress.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCollator>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>
#include <array>
#include <exception>

#include "address/AddressExport.h"
#include "address/PalmImportHook.h"
#include "address/frmEditAddress.h"
#include "platform/filechooser.h"
#include "store/UserSettings.h"
#include "platform/cp1252.h"
#include "platform/dao.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "shell/FormLayout.h"
#include "shell/Menus.h"
#include "shell/frmEditCategories.h"
#include "shell/frmMDI.h"
#include "store/CATEGORIES.h"
#include "store/CONTROLS.h"
#include "store/GlobalShared.h"
#include "store/LanguageUS.h"
#include "store/Startvariables.h"
#include "store/db.h"

namespace {

using qve::Variant;

constexpr int kMsgConfirmDeletion = 14;
constexpr int kMsgError = 84;
constexpr int kMsgOpen = 88;
constexpr int kMsgDeleteAll = 80;
constexpr int kMsgSureQuestion = 81;
constexpr int kMsgDeleteCategory = 102;
constexpr int kNameColumnTwips = 2700;
constexpr int kContactColumnTwips = 2400;
constexpr int kListExtraTwips = 330;
constexpr int32_t kEditCategoriesEntry = 9999;
// The label codes a new contact's communication slots 1 to 9 start with.
constexpr std::array<int, 9> kNewContactLabels = {1, 2, 8, 6, 3, 5, 5, 9, 4};

// A list row sorted by its name as the user's language orders names, without regard to
// case; the key is made once per row, so sorting many rows stays cheap.
class ContactItem : public QTreeWidgetItem {
 public:
  ContactItem(const QString& name, const QString& contact, int32_t pk) {
    setText(0, name);
    setText(1, contact);
    setData(0, Qt::UserRole, QString::number(pk));
    key_ = Collator().sortKey(name);
  }
  bool operator<(const QTreeWidgetItem& other) const override {
    const auto* o = dynamic_cast<const ContactItem*>(&other);
    if (o == nullptr) return QTreeWidgetItem::operator<(other);
    const int c = key_.compare(o->key_);
    return c != 0 ? c < 0 : text(0) < o->text(0);
  }

 private:
  static QCollator& Collator() {
    static QCollator collator = [] {
      QCollator c{QLocale()};
      c.setCaseSensitivity(Qt::CaseInsensitive);
      return c;
    }();
    return collator;
  }
  QCollatorSortKey key_ = Collator().sortKey(QString());
};

QString Text(const std::string& bytes) { return qve::FromBytes(bytes); }
std::string Bytes(const QString& text) { return qve::ToBytes(text); }

void Place(QWidget* w, int left, int top, int width, int height) { FormLayout::PlaceTwips(w, left, top, width, height); }

QColor Rgb(int r, int g, int b) { return QColor(r, g, b); }

void Fill(QWidget* w, const QColor& colour) {
  w->setAutoFillBackground(true);
  QPalette p = w->palette();
  p.setColor(QPalette::Window, colour);
  p.setColor(QPalette::Base, colour);
  w->setPalette(p);
}

}  // namespace

frmAddress::frmAddress() {
  setObjectName("frmAddress");
  setWindowTitle("Address");
  frmMDI* mdi = frmMDI::Instance();
  if (mdi) mdi->OutlookBarEnabled(false);
  BuildControls();
  record.InitFields();
  LoadCategories();
  try {
    Startvariables::LoadUserFieldLabels(Address::kSection);
  } catch (const qve::dao::EngineError&) {
    // The labels keep their defaults; the view shows them.
  }
  viewLabels = Address::ReadViewLabels();
  CATEGORIES::SelectInitialCategory(cboCategories, Startvariables::AddressLastCategory);
  showListitems();
  if (mdi) {
    mdi->OutlookBarEnabled(true);
    frmMDI::SetMenuVisible(mdi->mnuAddress, true);
  }
}

frmAddress::~frmAddress() {
  if (editor_) delete editor_.data();
}

void frmAddress::BuildControls() {
  resize(qve::TwipsToPixels(11025), qve::TwipsToPixels(9120));
  Titel = new QLabel("Address Book", this);
  Titel->setObjectName("Titel");
  QFont titleFont("Verdana");
  titleFont.setPointSizeF(15.75);
  Titel->setFont(titleFont);
  QPalette tp = Titel->palette();
  tp.setColor(QPalette::WindowText, Rgb(0, 0, 255));
  Titel->setPalette(tp);
  Titel->adjustSize();
  Titel->move(qve::TwipsToPixels(120), qve::TwipsToPixels(90));

  cboCategories = new QComboBox(this);
  cboCategories->setObjectName("cboCategories");
  Place(cboCategories, 120, 750, 2550, 315);
  picEditCat = new QFrame(this);
  Place(picEditCat, 2750, 750, 315, 315);
  cmdEditCat = new QPushButton("...", picEditCat);
  cmdEditCat->setObjectName("cmdEditCat");
  cmdEditCat->setGeometry(0, 0, qve::TwipsToPixels(315), qve::TwipsToPixels(315));
  cmdAdd = new QPushButton("New", this);
  cmdAdd->setObjectName("cmdAdd");
  Place(cmdAdd, 3720, 750, 1680, 330);
  cmdDelete = new QPushButton("Delete", this);
  cmdDelete->setObjectName("cmdDelete");
  Place(cmdDelete, 6487, 750, 1680, 330);
  cmdEdit = new QPushButton("Edit", this);
  cmdEdit->setObjectName("cmdEdit");
  Place(cmdEdit, 9255, 750, 1680, 330);

  ListSelect = new QTreeWidget(this);
  ListSelect->setObjectName("ListSelect");
  ListSelect->setRootIsDecorated(false);
  ListSelect->setSelectionMode(QAbstractItemView::SingleSelection);
  ListSelect->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListSelect->setHeaderLabels({"Name", "Contact"});
  ListSelect->setColumnWidth(0, qve::TwipsToPixels(kNameColumnTwips));
  ListSelect->setColumnWidth(1, qve::TwipsToPixels(kContactColumnTwips));
  ListSelect->setContextMenuPolicy(Qt::NoContextMenu);
  Place(ListSelect, 120, 1200, kNameColumnTwips + kContactColumnTwips + kListExtraTwips, 5910);

  showContactMargin = new QFrame(this);
  Fill(showContactMargin, Rgb(224, 224, 224));
  Place(showContactMargin, 5685, 1200, 5250, 5910);
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Fill(Label1, Rgb(128, 128, 255));
  Place(Label1, 5700, 1215, 5220, 480);
  showName = new QLineEdit(this);
  showName->setObjectName("showName");
  showName->setFrame(false);
  showName->setReadOnly(true);
  showName->setContextMenuPolicy(Qt::NoContextMenu);
  QFont nameFont("MS Sans Serif");
  nameFont.setPointSize(12);
  nameFont.setBold(true);
  showName->setFont(nameFont);
  QPalette np = showName->palette();
  np.setColor(QPalette::Base, Rgb(128, 128, 255));
  np.setColor(QPalette::Text, Qt::white);
  showName->setPalette(np);
  Place(showName, 5820, 1275, 5010, 360);
  showContact = new QTextEdit(this);
  showContact->setObjectName("showContact");
  showContact->setReadOnly(true);
  showContact->setContextMenuPolicy(Qt::NoContextMenu);
  Place(showContact, 5880, 1710, 5040, 5340);

  recordChanged = new QCheckBox(this);
  recordChanged->setObjectName("recordChanged");
  recordChanged->hide();

  connect(cmdAdd, &QPushButton::clicked, this, &frmAddress::cmdAdd_Click);
  connect(cmdEdit, &QPushButton::clicked, this, &frmAddress::cmdEdit_Click);
  connect(cmdDelete, &QPushButton::clicked, this, &frmAddress::cmdDelete_Click);
  connect(cmdEditCat, &QPushButton::clicked, this, &frmAddress::cmdEditCat_Click);
  connect(cboCategories, &QComboBox::currentIndexChanged, this, [this] { cboCategories_Click(); });
  connect(ListSelect, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (!selectingFromCode_ && item != nullptr) ListSelect_ItemClick(item);
  });
  connect(ListSelect, &QTreeWidget::itemDoubleClicked, this, [this] { ListSelect_DblClick(); });
  ListSelect->viewport()->installEventFilter(this);
  showContact->viewport()->installEventFilter(this);
  showName->installEventFilter(this);
  WatchKeys(this);
}

// The window sees every key before its controls.
void frmAddress::WatchKeys(QWidget* control) {
  for (QWidget* child : control->findChildren<QWidget*>()) child->installEventFilter(this);
}

bool frmAddress::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (Form_KeyDown(key->key(), key->modifiers())) return true;
    if (watched == cboCategories && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) {
      Global::ShowComboDropDown(cboCategories, true);
      return true;
    }
    return false;
  }
  if (event->type() == QEvent::MouseButtonPress) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (watched == ListSelect->viewport() && mouse->button() == Qt::RightButton) {
      ListSelect_MouseDown(mouse->position().toPoint());
      return true;
    }
    if (watched == showContact->viewport() && mouse->button() == Qt::RightButton) {
      showContact_MouseDown();
      return true;
    }
    if (watched == showName && mouse->button() == Qt::RightButton) {
      showName_MouseDown();
      return true;
    }
  }
  if (event->type() == QEvent::MouseButtonRelease && watched == showContact->viewport()) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton) showContact_Click();
  }
  return false;
}

bool frmAddress::Form_KeyDown(int key, Qt::KeyboardModifiers modifiers) {
  if ((modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) != Qt::ControlModifier) return false;
  switch (key) {
    case Qt::Key_N:
      cmdAdd_Click();
      return true;
    case Qt::Key_E:
      if (cmdEdit->isHidden()) return false;
      cmdEdit_Click();
      return true;
    case Qt::Key_D:
      if (cmdDelete->isHidden()) return false;
      cmdDelete_Click();
      return true;
    default:
      return false;
  }
}

void frmAddress::closeEvent(QCloseEvent* event) {
  Form_Unload();
  AddressWindow::closeEvent(event);
}

void frmAddress::Form_Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  Startvariables::AddressLastCategory = static_cast<int16_t>(FilterValue());
  DropEditor();
}

// ---------------------------------------------------------------------------------------
// The list

int32_t frmAddress::FilterValue() const { return CATEGORIES::GetListItemData(cboCategories); }

QTreeWidgetItem* frmAddress::SelectedRow() const {
  const QList<QTreeWidgetItem*> rows = ListSelect->selectedItems();
  return rows.isEmpty() ? nullptr : rows.first();
}

std::optional<int32_t> frmAddress::TagOf(const QTreeWidgetItem* row) {
  if (row == nullptr) return std::nullopt;
  bool ok = false;
  const int32_t tag = row->data(0, Qt::UserRole).toString().toInt(&ok);
  return ok ? std::optional<int32_t>(tag) : std::nullopt;
}

void frmAddress::LoadCategories() {
  const QSignalBlocker quiet(cboCategories);
  cboCategories->clear();
  CATEGORIES::FillCategoryList(cboCategories, Address::kSection, true, true, false);
}

void frmAddress::SetButtons(bool& add, bool& edit, bool& del) {
  cmdAdd->setVisible(add);
  cmdEdit->setVisible(edit);
  cmdDelete->setVisible(del);
  if (frmMDI* mdi = frmMDI::Instance()) {
    mdi->mnuAddressAdd->setEnabled(add);
    mdi->mnuAddressEdit->setEnabled(edit);
    mdi->mnuAddressDelete->menuAction()->setEnabled(del);
  }
}

void frmAddress::UpdateButtons() {
  bool add = true;
  bool rows = ListSelect->topLevelItemCount() > 0;
  bool rows2 = rows;
  SetButtons(add, rows, rows2);
}

QTreeWidgetItem* frmAddress::AddListItem(qve::dao::Recordset& rs) {
  const Address::AddressListEntry e = Address::ReadListEntry(rs);
  if (e.Name.empty()) return nullptr;
  if (e.Private && !Sections::ShowPrivate) return nullptr;
  return new ContactItem(Text(e.Name), Text(e.Contact), e.fPK);
}

void frmAddress::showListitems() {
  int32_t f = FilterValue();
  if (f == kEditCategoriesEntry) f = CATEGORIES::kAllItemData;
  std::string query = "SELECT * FROM tt WHERE fSec=" + std::to_string(Address::kSection);
  if (f != CATEGORIES::kAllItemData) query += " And fG1 = " + std::to_string(f);
  query += " WITH OWNERACCESS OPTION;";
  QList<QTreeWidgetItem*> rows;
  try {
    qve::dao::Recordset rs = db::MainDatabase.OpenRecordset(query, qve::dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
      if (QTreeWidgetItem* row = AddListItem(rs)) rows.append(row);
    }
    rs.Close();
  } catch (const qve::dao::EngineError&) {
    // The list shows what could be read.
  }
  selectingFromCode_ = true;
  ListSelect->clear();
  ListSelect->addTopLevelItems(rows);
  ListSelect->sortItems(0, Qt::AscendingOrder);
  selectingFromCode_ = false;
  if (ListSelect->topLevelItemCount() > 0) {
    SelectAndShow(ListSelect->topLevelItem(0));
  } else {
    ClearView();
    ListSelect_ItemClick(nullptr);
  }
}

void frmAddress::SelectAndShow(QTreeWidgetItem* row) {
  if (row == nullptr) return;
  selectingFromCode_ = true;
  ListSelect->clearSelection();
  ListSelect->setCurrentItem(row);
  row->setSelected(true);
  ListSelect->scrollToItem(row);
  selectingFromCode_ = false;
  ListSelect_ItemClick(row);
}

void frmAddress::SelectTagAndShow(const std::optional<int32_t>& tag) {
  const auto index = CONTROLS::ListItemIndexFromTag(ListSelect, tag ? Variant(*tag) : Variant(std::string()));
  if (!index || *index < 1) {
    if (ListSelect->topLevelItemCount() > 0) SelectAndShow(ListSelect->topLevelItem(0));
    return;
  }
  SelectAndShow(ListSelect->topLevelItem(*index - 1));
}

void frmAddress::ListSelect_ItemClick(QTreeWidgetItem* Item) {
  const bool rows = ListSelect->topLevelItemCount() > 0;
  if (rows && Item != nullptr) {
    const auto tag = TagOf(Item);
    if (!tag) return;
    record.CurrentPK = *tag;
    record.LoadRecord(record.CurrentPK);
    DisplayContact();
    FillEditForm(record.CurrentPK);
  }
  UpdateButtons();
  SetViewVisible(rows);
}

void frmAddress::SelectFilterEntry(int32_t categoryId) {
  CATEGORIES::ListControl(cboCategories).SetListIndex(CONTROLS::ListIndexFromItemData(cboCategories, Variant(categoryId)));
}

void frmAddress::cboCategories_Click() {
  std::optional<int32_t> remembered;
  if (ListSelect->topLevelItemCount() > 0) {
    QTreeWidgetItem* row = SelectedRow();
    remembered = TagOf(row != nullptr ? row : ListSelect->topLevelItem(0));
  }
  if (cboCategories->currentIndex() < 0 && cboCategories->count() > 0) {
    cboCategories->setCurrentIndex(0);  // runs this handler again
    return;
  }
  showListitems();
  if (ListSelect->topLevelItemCount() > 0) {
    SelectTagAndShow(remembered);
  } else {
    ClearView();
  }
  UpdateButtons();
}

void frmAddress::cmdEditCat_Click() {
  Global::CategorySection = Address::kSection;
  frmEditCategories::ShowModal(this);
  LoadCategories();
  // NewCategoryId is 0 after an edit without a new category: the filter then shows
  // "Unfiled"; an id that was not stored selects "All".
  SelectFilterEntry(Global::NewCategoryId);
}

void frmAddress::ListSelect_DblClick() {
  if (ListSelect->topLevelItemCount() > 0) cmdEdit_Click();
}

void frmAddress::ListSelect_MouseDown(const QPoint& at) {
  if (ListSelect->topLevelItemCount() == 0) return;
  QTreeWidgetItem* row = ListSelect->itemAt(at);
  if (row == nullptr) {
    selectingFromCode_ = true;
    ListSelect->clearSelection();
    selectingFromCode_ = false;
    return;
  }
  SelectAndShow(row);
  if (frmMDI* mdi = frmMDI::Instance()) mdi->mnuAddressListRC->popup(QCursor::pos());
}

// ---------------------------------------------------------------------------------------
// New, Edit, Delete

void frmAddress::DropEditor() {
  if (editor_) editor_->deleteLater();
  editor_ = nullptr;
}

Address::SaveOutcome frmAddress::SaveFromEditor() {
  const Address::SaveOutcome outcome = record.SaveRecord(editor_->Values());
  if (outcome == Address::SaveOutcome::Stored) Global::RecordIsNew = record.RecordIsNew;
  return outcome;
}

void frmAddress::cmdAdd_Click() {
  const int32_t a = FilterValue();
  selectingFromCode_ = true;
  ListSelect->clearSelection();
  selectingFromCode_ = false;
  contactText_.clear();
  showContact->clear();
  FillEditForm(std::nullopt);
  recordChanged->setChecked(true);
  qve::RunModal(editor_);
  if (!recordChanged->isChecked()) {
    DropEditor();
    SetViewVisible(ListSelect->topLevelItemCount() > 0);
    return;
  }
  if (!EditFormChanged()) return;
  const Address::SaveOutcome outcome = SaveFromEditor();
  DropEditor();
  if (outcome != Address::SaveOutcome::Stored) {
    showListitems();  // the list shows what the file holds
    return;
  }
  const int32_t p = record.CurrentPK;
  if (a != CATEGORIES::kAllItemData && a != record.RecordCategory) SelectFilterEntry(record.RecordCategory);
  showListitems();
  SelectTagAndShow(p);
}

void frmAddress::cmdEdit_Click() {
  try {
    const int32_t f = FilterValue();
    recordChanged->setChecked(true);
    QTreeWidgetItem* selected = SelectedRow();
    const auto t = TagOf(selected);
    if (!t) return;
    FillEditForm(record.CurrentPK);
    qve::RunModal(editor_);
    if (!recordChanged->isChecked() || !EditFormChanged()) {
      DropEditor();
      return;
    }
    const bool isPrivate = editor_->ctlPrivate->isChecked();
    const Address::SaveOutcome outcome = SaveFromEditor();
    if (outcome != Address::SaveOutcome::Stored) {
      showListitems();
      return;
    }
    bool m = false;
    if (f != CATEGORIES::kAllItemData && f != record.RecordCategory) {
      SelectFilterEntry(record.RecordCategory);
      m = true;
    }
    selected = SelectedRow();
    if (!m && selected != nullptr && TagOf(selected) == record.CurrentPK && Bytes(selected->text(0)) == record.SavedName &&
        Bytes(selected->text(1)) == record.SavedContact && (!isPrivate || Sections::ShowPrivate)) {
      DisplayContact();
      return;
    }
    if (!m) showListitems();
    SelectTagAndShow(t);
  } catch (const std::exception&) {
    // Edit goes on past every failing step; the list stays usable.
  }
}

void frmAddress::cmdDelete_Click() {
  QTreeWidgetItem* row = SelectedRow();
  const auto tag = TagOf(row);
  if (!tag) return;
  const std::string prompt = LanguageUS::GetText(kMsgConfirmDeletion) + " " + Bytes(row->text(0));
  if (qve::MsgBox(prompt, qve::vbOKCancel | qve::vbDefaultButton2) == qve::vbOK) {
    try {
      db::MainDatabase.Execute("DELETE * FROM tt WHERE fPK=" + std::to_string(*tag) + " WITH OWNERACCESS OPTION;");
      delete row;
      if (ListSelect->topLevelItemCount() > 0) {
        SelectAndShow(ListSelect->topLevelItem(0));
      } else {
        ClearView();
      }
    } catch (const qve::dao::EngineError& e) {
      Address::ShowStoreFailure(kMsgError, e.description);
      showListitems();
    }
  }
  UpdateButtons();
}

void frmAddress::mnuAddressDeleteAll(bool& onlyCategory) {
  if (ListSelect->topLevelItemCount() == 0) return;
  const int32_t f = FilterValue();
  if (onlyCategory && f == CATEGORIES::kAllItemData) onlyCategory = false;
  const int style = qve::vbOKCancel | qve::vbDefaultButton2 | qve::vbExclamation;
  if (qve::MsgBox(LanguageUS::GetText(onlyCategory ? kMsgDeleteCategory : kMsgDeleteAll), style) != qve::vbOK) return;
  if (qve::MsgBox(LanguageUS::GetText(kMsgSureQuestion), style) != qve::vbOK) return;
  std::string sql = "DELETE * FROM tt WHERE fSec=" + std::to_string(Address::kSection);
  if (onlyCategory) sql += " And fG1=" + std::to_string(f);
  sql += " WITH OWNERACCESS OPTION;";
  try {
    db::MainDatabase.Execute(sql);
  } catch (const qve::dao::EngineError& e) {
    Address::ShowStoreFailure(kMsgError, e.description);
  }
  showListitems();
}

void frmAddress::ExportAddressTabDelimited() {
  // The file holds private contacts in the clear: while they are hidden, only the user
  // who can show them may write them out.
  if (!Sections::ShowPrivate && !db::VerifyPassphrase(false)) return;
  qve::FileDialogSpec dialog;
  dialog.save = true;
  dialog.title = LanguageUS::GetText(kMsgOpen) + " Export Address";
  dialog.filter = std::string("Tab-delimited Address file (") + Address::kExportFileName + ")|" + Address::kExportFileName;
  dialog.filterIndex = 1;
  dialog.fileName = Address::kExportFileName;
  dialog.flags = qve::cdlOFNOverwritePrompt | qve::cdlOFNHideReadOnly;
  const std::optional<std::string> path = qve::ChooseFile(dialog);
  if (!path || path->empty()) return;
  if (Address::IsProtectedExportTarget(*path)) {
    Address::ShowStoreFailure(kMsgError, "The address book cannot be exported into a database, archive or backup file.");
    return;
  }
  Global::SetBusy(this, true);
  const std::optional<std::string> failure = Address::WriteTabDelimited(*path);
  Global::SetBusy(this, false);
  if (failure) Address::ShowStoreFailure(kMsgError, *failure);
}

void frmAddress::ImportPalmAddressbook() {
  RunImport(Address::PalmAddressImporter(), [this] {
    LoadCategories();
    showListitems();
    bool add = true, edit = false, del = false;
    SetButtons(add, edit, del);
  });
}

void frmAddress::ImportOutlookAddressbook() {
  // The list shows its first contact again, with its Edit and Delete buttons.
  RunImport(Address::OutlookAddressImporter(), [this] {
    LoadCategories();
    showListitems();
  });
}

void frmAddress::RunImport(const Address::PalmAddressImport& import, const std::function<void()>& reloadWindow) {
  if (!import) return;
  Global::SetBusy(this, true);
  try {
    import(reloadWindow);
  } catch (...) {
    Global::SetBusy(this, false);
    throw;
  }
  Global::SetBusy(this, false);
}

// ---------------------------------------------------------------------------------------
// The contact view

QString frmAddress::showNameText() const { return showName->text(); }

void frmAddress::ClearView() {
  contactText_.clear();
  showContact->clear();
  showName->clear();
}

void frmAddress::SetViewVisible(bool visible) {
  showName->setVisible(visible);
  showContact->setVisible(visible);
}

void frmAddress::DisplayContact() {
  QTreeWidgetItem* row = SelectedRow();
  const std::string fileAs = row != nullptr ? Bytes(row->text(0)) : std::string();
  const std::vector<Variant>& v = record.FieldValues;
  showName->setText(Text(Address::NameLine(v[Address::fTitle].toText(), fileAs, v[Address::fSuffix].toText())));
  showName->setCursorPosition(0);
  contactText_ = Address::ContactText(record.FieldValues, viewLabels, Startvariables::UserFieldLabels);
  Address::ShowFormattedText(showContact, contactText_, Address::ContactFormats(contactText_, viewLabels));
}

void frmAddress::showContact_Click() {
  // Selects the word under the caret, so a following right click acts on it.
  if (!showContact->document()->isEmpty()) CONTROLS::ClassifySelection(showContact);
}

void frmAddress::showContact_MouseDown() {
  if (!showContact->document()->isEmpty()) Menus::AddressBoxPopup(showContact);
}

void frmAddress::showName_MouseDown() {
  // The name line's selection is classified like the contact text's, so the menu's
  // entries fit and act on what is selected here.
  if (showName->hasSelectedText()) Menus::AddressBoxPopup(showName);
}

// ---------------------------------------------------------------------------------------
// The editor

void frmAddress::ClearEditForm() {
  if (!editor_) return;
  frmEditAddress* e = editor_;
  e->ctlPrivate->setChecked(false);
  for (int n = Address::fPriority; n <= Address::fCom1 + 8; ++n) {
    if (e->FieldBox(n) != nullptr) e->SetFieldText(n, QString());
  }
  e->ctlNotes->clear();
  for (int slot = 0; slot < frmEditAddress::kComs; ++slot) e->SetComLabel(slot, kNewContactLabels[size_t(slot)]);
  e->SelectDisplayCom(0);
  e->ctlComDisplay->clear();
  e->ctlFileAs->clear();
  e->ctlFileAs->setEditText(QString());
}

void frmAddress::FillEditForm(std::optional<int32_t> pk) {
  if (pk && *pk == 0) return;
  if (!editor_) editor_ = new frmEditAddress(recordChanged, cboCategories, this);
  frmEditAddress* e = editor_;
  e->ctlCategory->clear();
  for (int i = 0; i < cboCategories->count(); ++i) {
    e->ctlCategory->addItem(cboCategories->itemText(i), cboCategories->itemData(i));
  }
  ClearEditForm();
  if (!pk) {
    record.FieldValues.assign(Address::kFieldCount, Variant());
    int32_t c = FilterValue();
    if (c == CATEGORIES::kAllItemData || c == kEditCategoriesEntry) c = 0;
    e->ctlCategory->setCurrentIndex(CONTROLS::ListIndexFromItemData(e->ctlCategory, Variant(c)));
    e->ctlID->clear();
    e->ShowAddressFields(0);
  } else {
    FillExisting(*pk);
  }
  e->NoteFilled();
  e->ClearChangeFlags();
}

void frmAddress::FillExisting(int32_t pk) {
  frmEditAddress* e = editor_;
  const std::vector<Variant>& values = record.FieldValues;
  auto text = [&values](int n) { return Text(values[size_t(n)].toText()); };
  e->ctlPrivate->setChecked(values[Address::fPrivate].toText() == "True");
  for (int n = Address::fPriority; n <= Address::fCom1 + 8; ++n) {
    if (e->FieldBox(n) != nullptr) e->SetFieldText(n, text(n));
  }
  for (int slot = 0; slot < frmEditAddress::kComs; ++slot) {
    const Variant& label = values[size_t(Address::fComLabel1 + slot)];
    if (label.isBlank() || label.toText().empty()) continue;
    e->SetComLabel(slot, Address::CodeOf(label).value_or(0));
  }
  e->ctlNotes->setPlainText(text(Address::fNotes));
  // The first address group that holds anything: home, business, other.
  int group = 2;
  const std::array<std::pair<int, int>, 3> order = {{{0, Address::fHomeAddressStreet},
                                                     {1, Address::fBusinessAddressStreet},
                                                     {2, Address::fOtherAddressStreet}}};
  for (const auto& [kind, first] : order) {
    bool any = false;
    for (int part = 0; part < 5; ++part) any = any || !values[size_t(first + part)].toText().empty();
    if (any) {
      group = kind;
      break;
    }
  }
  e->ShowAddressFields(group);
  const auto k = Address::CodeOf(values[Address::fComDisplay]);
  const int slot = (k && *k >= 0 && *k <= 8) ? *k : 0;
  e->SelectDisplayCom(slot);
  e->ctlComDisplay->setText(QString::number(slot));
  e->ctlCategory->setCurrentIndex(CONTROLS::ListIndexFromItemData(e->ctlCategory, Variant(int32_t(record.RecordCategory))));
  e->ctlID->setText(QString::number(pk));
  if (QTreeWidgetItem* row = SelectedRow()) e->ctlFileAs->setEditText(row->text(0));
}

bool frmAddress::EditFormChanged() { return editor_ && editor_->AnyChangeFlag(); }

frmEditAddress* frmAddress::EditAddressForm() const { return editor_.data(); }
