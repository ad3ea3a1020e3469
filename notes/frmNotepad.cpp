#include "notes/frmNotepad.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCollator>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "notes/ImportHooks.h"
#include "notes/frmEditNotepad.h"
#include "platform/cp1252.h"
#include "platform/dao.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "shell/frmEditCategories.h"
#include "shell/frmInputbox.h"
#include "shell/frmMDI.h"
#include "store/CATEGORIES.h"
#include "store/CONTROLS.h"
#include "store/CRY.h"
#include "store/GlobalShared.h"
#include "store/LanguageUS.h"
#include "store/Startvariables.h"
#include "store/db.h"

namespace {

constexpr int kMsgConfirmMemoDeletion = 27;
constexpr int kMsgConfirmAllDeletion = 80;
constexpr int kMsgAreYouSure = 81;
constexpr int kMsgConfirmCategoryDeletion = 102;
constexpr int kDeleteQuestion = qve::vbOKCancel + qve::vbExclamation + qve::vbDefaultButton2;

// The width of one of the 42 name slots of 0..2147483647: the NameBucket of an fR2.
constexpr int32_t kNameSlotWidth = 2147483647 / MemoRecord::kNameBuckets;

// Geometry in twips: the list's corner, the pane's left, the inset of the viewer's text
// boxes from the backdrop, and the smallest main window that the layout follows.
constexpr int kListLeft = 120;
constexpr int kListTop = 960;
constexpr int kListWidth = 3090;
constexpr int kPaneLeft = 3360;
constexpr int kMarginLeft = 0;
constexpr int kInset = 120;
constexpr int kButtonTop = 480;
constexpr int kButtonWidth = 1200;
constexpr int kButtonHeight = 375;
constexpr int kMinimumWidthPixels = 656;
constexpr int kMinimumHeightTwips = 470;
constexpr int kMinimumSize = 300;

int Px(int twips) { return qve::TwipsToPixels(twips); }
int Tw(int pixels) { return pixels * qve::kTwipsPerPixel; }

void PlaceTwips(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(Px(left), Px(top), Px(width), Px(height));
}

void SetColour(QWidget* w, QPalette::ColorRole role, const QColor& colour) {
  QPalette p = w->palette();
  p.setColor(role, colour);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

std::string DateText(const std::optional<double>& date) {
  return date ? qve::FormatGeneralDate(*date) : std::string();
}

void ShowEngineError(const qve::dao::EngineError& e) {
  const std::string text = e.description.empty() ? "Error " + std::to_string(e.number) : e.description;
  qve::MsgBox(text, qve::vbExclamation);
}

// The entry of a memo's category in a box of the memo categories and "Unfiled"; a
// category that is no longer in the list falls back to "Unfiled", not to the first name.
int CategoryIndex(const QComboBox* box, int32_t category) {
  const int index = CONTROLS::ListIndexFromItemData(box, qve::Variant(category));
  if (index < 0 || box->itemData(index).toInt() == category) return index;
  return CONTROLS::ListIndexFromItemData(box, qve::Variant(CATEGORIES::kUnfiledItemData));
}

int32_t ItemData(const QListWidget* list, int row) {
  return list->item(row)->data(Qt::UserRole).toInt();
}

}  // namespace

frmNotepad::frmNotepad() {
  BuildControls();
  frmMDI* mdi = frmMDI::Instance();
  if (mdi != nullptr) {
    mdi->OutlookBarEnabled(false);
    mdi->setEnabled(false);
  }
  DefineFields();
  FillCategoryCombos();
  CATEGORIES::SelectInitialCategory(cboCategories, Startvariables::MemoLastCategory);
  if (listSelect->count() > 0) padFrame->show();
  if (mdi != nullptr) {
    mdi->setEnabled(true);
    mdi->OutlookBarEnabled(true);
    frmMDI::SetMenuVisible(mdi->mnuMemo, true);
  }
}

frmNotepad::~frmNotepad() { delete editor; }

void frmNotepad::BuildControls() {
  setWindowTitle(QStringLiteral("Memo"));
  Titel = new QLabel(QStringLiteral("Memo"), this);
  QFont titleFont(QStringLiteral("Verdana"));
  titleFont.setPointSizeF(15.75);
  Titel->setFont(titleFont);
  QPalette titlePalette = Titel->palette();
  titlePalette.setColor(QPalette::WindowText, Qt::blue);
  Titel->setPalette(titlePalette);
  PlaceTwips(Titel, kListLeft, 60, 3000, 420);

  cboCategories = new QComboBox(this);
  PlaceTwips(cboCategories, kListLeft, kButtonTop, kListWidth - 450, 345);
  cmdEditCat = new QPushButton(QStringLiteral("..."), this);
  PlaceTwips(cmdEditCat, kListLeft + kListWidth - 390, kButtonTop, 390, 345);

  listSelect = new QListWidget(this);
  SetColour(listSelect, QPalette::Base, QColor(255, 255, 192));
  PlaceTwips(listSelect, kListLeft, kListTop, kListWidth, 4000);

  cmdAdd = new QPushButton(QStringLiteral("New"), this);
  cmdEdit = new QPushButton(QStringLiteral("Edit"), this);
  cmdDelete = new QPushButton(QStringLiteral("Delete"), this);

  padFrame = new QFrame(this);
  padFrame->setFrameShape(QFrame::NoFrame);
  padFrame->hide();
  txtMargin = new QLabel(padFrame);
  txtMargin->setFrameShape(QFrame::Box);
  SetColour(txtMargin, QPalette::Window, QColor(224, 224, 224));
  ctlPrivate = new QCheckBox(QStringLiteral("Private"), padFrame);
  ctlPrivate->setEnabled(false);
  cboCategory = new QComboBox(padFrame);
  cboCategory->setEnabled(false);

  QFont viewerFont(QStringLiteral("Verdana"));
  viewerFont.setPointSizeF(9);
  txtSubject = new QLineEdit(padFrame);
  QFont subjectFont = viewerFont;
  subjectFont.setBold(true);
  txtSubject->setFont(subjectFont);
  txtSubject->setReadOnly(true);
  txtSubject->setFrame(false);
  txtInput = new QPlainTextEdit(padFrame);
  txtInput->setFont(viewerFont);
  txtInput->setReadOnly(true);
  txtInput->setFrameShape(QFrame::NoFrame);
  txtInput->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  ctlDateCreated = new QLabel(padFrame);
  ctlLastModified = new QLabel(padFrame);
  for (QLabel* l : {ctlDateCreated, ctlLastModified}) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::darkGray);
    l->setPalette(p);
  }
  ctlLastModified->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  recordChanged = new QCheckBox(this);
  recordChanged->setObjectName(QStringLiteral("recordChanged"));
  recordChanged->hide();

  // The layout's starting point; Form_Resize follows the window from here.
  PlaceTwips(padFrame, kPaneLeft, kListTop, 7000, 5000);
  Form_Resize();
  ShowEditDelete(false);

  // Key preview: the window sees Ctrl+N, Ctrl+E and Ctrl+D before its controls.
  installEventFilter(this);
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);

  connect(cboCategories, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index >= 0) cboCategories_Click();
  });
  connect(listSelect, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) listSelect_Click();
  });
  connect(cmdAdd, &QPushButton::clicked, this, &frmNotepad::cmdAdd_Click);
  connect(cmdEdit, &QPushButton::clicked, this, &frmNotepad::cmdEdit_Click);
  connect(cmdDelete, &QPushButton::clicked, this, &frmNotepad::cmdDelete_Click);
  connect(cmdEditCat, &QPushButton::clicked, this, &frmNotepad::cmdEditCat_Click);
}

// ---- the record ----

void frmNotepad::DefineFields() { MemoRecord::DefineFields(Fields); }

void frmNotepad::FillCategoryCombos() {
  {
    const QSignalBlocker quiet(cboCategories);
    cboCategories->clear();
  }
  CATEGORIES::FillCategoryList(cboCategories, MemoRecord::kSection, true, true);
  // Filled, the filter shows its first entry without choosing it: the caller chooses.
  {
    const QSignalBlocker quiet(cboCategories);
    cboCategories->setCurrentIndex(-1);
  }
  cboCategory->clear();
  CATEGORIES::FillCategoryList(cboCategory, MemoRecord::kSection, false, true);
}

void frmNotepad::ImportPalmMemopad() {
  const Notes::PalmMemoImport& import = Notes::PalmMemoImporter();
  if (!import) return;
  Global::SetBusy(this, true);
  try {
    import([this] {
      // The filter keeps its category when the refilled box still has it ("All"
      // otherwise); choosing it reloads the list, as the window's load does.
      const int32_t filter = CATEGORIES::GetListItemData(cboCategories);
      FillCategoryCombos();
      CATEGORIES::ListControl box(cboCategories);
      box.SetListIndex(box.IndexFromItemData(filter));
      if (listSelect->count() > 0) padFrame->show();
    });
  } catch (...) {
    Global::SetBusy(this, false);
    throw;
  }
  Global::SetBusy(this, false);
}

void frmNotepad::NewMemoDefaults() {
  MemoRecord::NewMemoDefaults(MemoState, CATEGORIES::GetListItemData(cboCategories));
}

void frmNotepad::SaveMemo() {
  try {
    MemoRecord::SaveMemo(MemoState, Fields);
  } catch (const qve::dao::EngineError& e) {
    ShowEngineError(e);
  }
}

// ---- the list and the viewer ----

void frmNotepad::AddListEntry(const std::string& subject, int32_t pk) {
  static const QCollator collator = [] {
    QCollator c{QLocale()};
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
  }();
  const QString text = qve::FromBytes(subject);
  int at = listSelect->count();
  while (at > 0 && collator.compare(listSelect->item(at - 1)->text(), text) > 0) --at;
  auto* item = new QListWidgetItem(text);
  item->setData(Qt::UserRole, pk);
  listSelect->insertItem(at, item);
}

void frmNotepad::listSelect_Initialize() {
  if (cboCategories->currentIndex() < 0 && cboCategories->count() > 0) {
    // A filter change, which reloads the list itself.
    CATEGORIES::ListControl(cboCategories).SetListIndex(0);
    return;
  }
  const int32_t filter = CATEGORIES::GetListItemData(cboCategories);
  // X, the NameBucket that fR2 holds, orders the rows; the list sorts its entries itself.
  const std::string bucket = "Int(fR2 / " + std::to_string(kNameSlotWidth) + ")";
  std::string sql = "SELECT fPK, fT1, fEtx, fR1, " + bucket + " AS X, fG1 FROM tt WHERE fSec=" +
                    std::to_string(MemoRecord::kSection);
  if (filter != CATEGORIES::kAllItemData) sql += " And fG1=" + std::to_string(filter);
  sql += " ORDER BY " + bucket + ", fR1 WITH OWNERACCESS OPTION;";

  int rows = 0;
  {
    const QSignalBlocker quiet(listSelect);
    listSelect->clear();
    try {
      qve::dao::Recordset rs = db::MainDatabase.OpenRecordset(sql, qve::dao::dbOpenSnapshot);
      for (; !rs.Eof(); rs.MoveNext(), ++rows) {
        if (!Sections::ShowPrivate && MemoRecord::IsPrivateRow(rs.Fields("fEtx").Value())) continue;
        AddListEntry(CRY::CryptField(2, rs.Fields("fT1").Value()),
                     static_cast<int32_t>(rs.Fields("fPK").Value().toDouble()));
      }
      rs.Close();
    } catch (const qve::dao::EngineError& e) {
      ShowEngineError(e);
    }
    listSelect->setCurrentRow(-1);
  }
  listSelect->setVisible(rows > 0);
  padFrame->setVisible(rows > 0);

  bool shownIsListed = false;
  bool ok = false;
  const int32_t shown = txtInputTag_.toInt(&ok);
  for (int i = 0; ok && i < listSelect->count() && !shownIsListed; ++i) shownIsListed = ItemData(listSelect, i) == shown;
  if (shownIsListed) return;
  if (listSelect->count() > 0) {
    CATEGORIES::ListControl(listSelect).SetListIndex(0);
  } else {
    padFrame->hide();
    ShowEditDelete(false);
  }
}

void frmNotepad::cboCategories_Click() {
  const int selected = listSelect->currentRow();
  const bool noted = selected >= 0;
  const int32_t notedPK = noted ? ItemData(listSelect, selected) : 0;
  listSelect_Initialize();
  if (listSelect->count() > 0) {
    int index = 0;
    for (int i = 0; noted && i < listSelect->count(); ++i)
      if (ItemData(listSelect, i) == notedPK) {
        index = i;
        break;
      }
    CATEGORIES::ListControl(listSelect).SetListIndex(index);
  } else {
    const QSignalBlocker quiet(listSelect);
    listSelect->setCurrentRow(-1);
  }
  ShowEditDelete(listSelect->currentRow() >= 0);
  listSelect->setVisible(listSelect->count() > 0);
}

void frmNotepad::listSelect_Click() {
  const int32_t pk = CATEGORIES::GetListItemData(listSelect);
  bool found = false;
  try {
    qve::dao::Recordset rs = db::MainDatabase.OpenRecordset(
        "SELECT * FROM tt WHERE fPK=" + std::to_string(pk) + " WITH OWNERACCESS OPTION;", qve::dao::dbOpenSnapshot);
    found = !rs.Eof();
    if (found) MemoRecord::LoadMemo(MemoState, Fields, rs);
    rs.Close();
  } catch (const qve::dao::EngineError& e) {
    ShowEngineError(e);
    found = false;
  }
  if (found) {
    const int row = listSelect->currentRow() >= 0 ? listSelect->currentRow() : 0;
    txtSubject->setText(listSelect->item(row)->text());
    txtSubject->setCursorPosition(0);
    ctlPrivate->setChecked(MemoState.Private);
    txtInput->setPlainText(MemoText::ToControl(MemoState.Body));
    txtInputTag_ = QString::number(MemoState.PK);
    ctlDateCreated->setText(qve::FromBytes("Date created: " + DateText(MemoState.DateCreated)));
    ctlLastModified->setText(qve::FromBytes("Last modified: " + DateText(MemoState.DateLastModified)));
    const QSignalBlocker quiet(cboCategory);
    cboCategory->setCurrentIndex(CategoryIndex(cboCategory, MemoState.Category));
    Form_Resize();
  }
  padFrame->setVisible(found);
  ShowEditDelete(found);
}

void frmNotepad::ShowEditDelete(bool visible) {
  cmdEdit->setVisible(visible);
  cmdDelete->setVisible(visible);
}

void frmNotepad::SelectFilterCategory(int32_t category) {
  CATEGORIES::ListControl(cboCategories).SetListIndex(CONTROLS::ListIndexFromItemData(cboCategories, qve::Variant(category)));
}

// ---- the editor ----

void frmNotepad::MemoToEditor() {
  QComboBox* box = editor->ctlCategory;
  box->clear();
  CATEGORIES::FillCategoryList(box, MemoRecord::kSection, false, true);
  box->setCurrentIndex(CategoryIndex(box, MemoState.Category));
  editor->ctlSubject->setText(qve::FromBytes(MemoState.Subject));
  editor->SetNote(MemoState.Body);
  editor->ctlPrivate->setChecked(MemoState.Private);
  recordChanged->setChecked(false);
}

void frmNotepad::EditorToMemo() {
  MemoState.Subject = qve::ToBytes(editor->ctlSubject->text());
  MemoState.Body = editor->Note();
  MemoState.Private = editor->ctlPrivate->isChecked();
  MemoState.Category = static_cast<int16_t>(CATEGORIES::GetListItemData(editor->ctlCategory));
  delete editor;
  editor = nullptr;
}

void frmNotepad::RunEditor() {
  delete editor;
  editor = new frmEditNotepad(this, recordChanged, [this] {
    // The category editor changed the list: both boxes show it, the filter unchosen.
    FillCategoryCombos();
  });
  MemoToEditor();
  // An editor that goes without OK counts as left with Esc.
  Global::DialogCancelled = true;
  qve::RunModal(editor);
}

void frmNotepad::cmdAdd_Click() {
  const int32_t filter = CATEGORIES::GetListItemData(cboCategories);
  const std::string subject = CONTROLS::InputBoxSecure("Enter subject:", "Memo", "");
  if (subject.empty()) return;
  NewMemoDefaults();
  MemoState.Subject = subject;
  ctlDateCreated->clear();
  ctlLastModified->clear();
  padFrame->hide();
  RunEditor();
  if (Global::DialogCancelled) {
    delete editor;
    editor = nullptr;
    if (listSelect->count() > 0) listSelect_Click();
    return;
  }
  EditorToMemo();
  SaveMemo();
  // The reload may show another memo, which replaces MemoState: what follows goes by the
  // memo just saved.
  const int32_t savedPK = MemoState.SavedPK;
  const int16_t savedCategory = MemoState.Category;
  listSelect_Initialize();
  if (filter != CATEGORIES::kAllItemData && filter != savedCategory) SelectFilterCategory(savedCategory);
  const int index = CONTROLS::ListIndexFromItemData(listSelect, qve::Variant(savedPK));
  if (index >= 0) CATEGORIES::ListControl(listSelect).SetListIndex(index);
}

void frmNotepad::cmdEdit_Click() {
  if (listSelect->count() == 0) return;
  const int32_t filter = CATEGORIES::GetListItemData(cboCategories);
  RunEditor();
  if (!recordChanged->isChecked()) {
    delete editor;
    editor = nullptr;
    return;
  }
  EditorToMemo();
  SaveMemo();
  // As for New: the reload may replace MemoState with the first listed memo.
  const int32_t savedPK = MemoState.PK;
  const int16_t savedCategory = MemoState.Category;
  listSelect_Initialize();
  if (filter != CATEGORIES::kAllItemData && filter != savedCategory) SelectFilterCategory(savedCategory);
  const int index = CONTROLS::ListIndexFromItemData(listSelect, qve::Variant(savedPK));
  if (index < 0) return;
  if (index == listSelect->currentRow()) {
    listSelect_Click();
  } else {
    CATEGORIES::ListControl(listSelect).SetListIndex(index);
  }
}

// ---- deleting ----

void frmNotepad::cmdDelete_Click() {
  if (listSelect->count() == 0) return;
  const std::string prompt =
      LanguageUS::GetText(kMsgConfirmMemoDeletion) + " \r\n\r\n   " + qve::ToBytes(txtSubject->text());
  if (qve::MsgBox(prompt, kDeleteQuestion) == qve::vbCancel) return;
  // Each step after the confirmation runs whether the one before failed or not.
  bool ok = false;
  const int32_t pk = txtInputTag_.toInt(&ok);
  if (ok) {
    try {
      db::MainDatabase.Execute("DELETE * FROM tt WHERE fPK=" + std::to_string(pk) + " WITH OWNERACCESS OPTION;");
    } catch (const qve::dao::EngineError&) {
    }
  }
  padFrame->hide();
  txtInput->clear();
  txtSubject->clear();
  ctlDateCreated->clear();
  ctlLastModified->clear();
  listSelect_Initialize();
  if (listSelect->count() > 0) CATEGORIES::ListControl(listSelect).SetListIndex(0);
  ShowEditDelete(listSelect->count() > 0);
}

void frmNotepad::mnuMemoDeleteAll(bool& onlyCategory) {
  if (onlyCategory && listSelect->count() == 0) return;
  const int32_t filter = CATEGORIES::GetListItemData(cboCategories);
  if (onlyCategory && filter == CATEGORIES::kAllItemData) onlyCategory = false;
  const int first = onlyCategory ? kMsgConfirmCategoryDeletion : kMsgConfirmAllDeletion;
  if (qve::MsgBox(LanguageUS::GetText(first), kDeleteQuestion) == qve::vbCancel) return;
  if (qve::MsgBox(LanguageUS::GetText(kMsgAreYouSure), kDeleteQuestion) == qve::vbCancel) return;
  std::string sql = "DELETE * FROM tt WHERE fSec=" + std::to_string(MemoRecord::kSection);
  if (onlyCategory) sql += " And fG1=" + std::to_string(filter);
  sql += " WITH OWNERACCESS OPTION;";
  try {
    db::MainDatabase.Execute(sql);
  } catch (const qve::dao::EngineError& e) {
    ShowEngineError(e);
  }
  listSelect_Initialize();
}

// ---- categories, keys, layout, unload ----

void frmNotepad::cmdEditCat_Click() {
  Global::CategorySection = MemoRecord::kSection;
  frmEditCategories::ShowModal(this);
  FillCategoryCombos();
  try {
    SelectFilterCategory(Global::NewCategoryId);
  } catch (const qve::dao::EngineError&) {
  }
}

bool frmNotepad::HandleKey(int key, Qt::KeyboardModifiers modifiers) {
  if ((modifiers & ~Qt::KeypadModifier) != Qt::ControlModifier) return false;
  switch (key) {
    case Qt::Key_N:
      cmdAdd_Click();
      return true;
    case Qt::Key_D:
      if (!cmdDelete->isVisibleTo(this)) return false;
      cmdDelete_Click();
      return true;
    case Qt::Key_E:
      if (!cmdEdit->isVisibleTo(this)) return false;
      cmdEdit_Click();
      return true;
    default:
      return false;
  }
}

bool frmNotepad::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (HandleKey(key->key(), key->modifiers())) return true;
  }
  return NotepadWindow::eventFilter(watched, event);
}

void frmNotepad::resizeEvent(QResizeEvent* event) {
  NotepadWindow::resizeEvent(event);
  Form_Resize();
}

void frmNotepad::Form_Resize() {
  const QWidget* main = frmMDI::Instance();
  const QSize outer = main != nullptr ? main->size() : size();
  if (outer.width() < kMinimumWidthPixels || Tw(outer.height()) < kMinimumHeightTwips) return;
  const int innerWidth = Tw(width());
  const int innerHeight = Tw(height());

  const int listHeight = std::max(innerHeight - kListTop - kListLeft, kMinimumSize);
  PlaceTwips(listSelect, kListLeft, kListTop, kListWidth, listHeight);

  const int paneWidth = std::max(innerWidth - kPaneLeft, kMinimumSize);
  PlaceTwips(padFrame, kPaneLeft, kListTop, paneWidth, std::max(innerHeight - kListTop, kMinimumSize));

  int marginWidth = paneWidth - kMarginLeft - kListLeft;
  int boxWidth = marginWidth - 2 * kInset;
  if (boxWidth < kMinimumSize) {
    boxWidth = kMinimumSize;
    marginWidth = kMinimumSize + 2 * kInset;
  }
  PlaceTwips(txtMargin, kMarginLeft, 0, marginWidth, listHeight);
  const int boxLeft = kMarginLeft + kInset;
  const int boxRight = boxLeft + boxWidth;
  const int inputTop = 870;
  const int inputHeight = std::max(listHeight - 450 - inputTop, kMinimumSize);
  PlaceTwips(txtInput, boxLeft, inputTop, boxWidth, inputHeight);
  PlaceTwips(txtSubject, boxLeft, 510, boxWidth, 300);

  const int dateTop = inputTop + inputHeight + 90;
  ctlDateCreated->adjustSize();
  ctlLastModified->adjustSize();
  ctlDateCreated->move(Px(boxLeft), Px(dateTop));
  ctlLastModified->move(Px(boxRight) - ctlLastModified->width(), Px(dateTop));

  PlaceTwips(ctlPrivate, boxLeft, 105, 1200, 315);
  const int categoryWidth = std::min(2700, boxWidth);
  PlaceTwips(cboCategory, boxRight - categoryWidth, 105, categoryWidth, 315);

  // The buttons above the pane: New at its left, Delete centred over the backdrop, Edit
  // ending at its right edge.
  const int backdropLeft = kPaneLeft + kMarginLeft;
  PlaceTwips(cmdAdd, backdropLeft, kButtonTop, kButtonWidth, kButtonHeight);
  PlaceTwips(cmdDelete, backdropLeft + (marginWidth - kButtonWidth) / 2, kButtonTop, kButtonWidth, kButtonHeight);
  PlaceTwips(cmdEdit, backdropLeft + marginWidth - kButtonWidth, kButtonTop, kButtonWidth, kButtonHeight);
}

void frmNotepad::closeEvent(QCloseEvent* event) {
  Startvariables::MemoLastCategory = static_cast<int16_t>(CATEGORIES::GetListItemData(cboCategories));
  NotepadWindow::closeEvent(event);
}
