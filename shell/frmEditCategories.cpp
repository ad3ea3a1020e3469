#include "shell/frmEditCategories.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <exception>
#include <memory>

#include "platform/cp1252.h"
#include "platform/dao.h"
#include "platform/transaction.h"
#include "platform/inputbox.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "store/CATEGORIES.h"
#include "store/GlobalShared.h"
#include "store/LanguageUS.h"
#include "store/ShellInterface.h"
#include "store/db.h"
#include "store/dbRows.h"

namespace {

constexpr int kMsgSelectItem = 18;
constexpr int kMsgConfirmDelete = 19;
constexpr int kMsgNoFreeNumber = 52;
constexpr int32_t kEditEntryNumber = 9999;

void PlaceTwips(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(qve::TwipsToPixels(left), qve::TwipsToPixels(top), qve::TwipsToPixels(width),
                 qve::TwipsToPixels(height));
}

// Key code 13 with exactly the Ctrl shift state (either Enter key).
bool IsCtrlEnter(const QKeyEvent* key) {
  const Qt::KeyboardModifiers shiftState =
      key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && shiftState == Qt::ControlModifier;
}

// Moves the section's rows filed under the number to Unfiled, marking each as edited.
void UnfileRows(int32_t section, int32_t number) {
  qve::dao::Recordset rs = db::MainDatabase.OpenRecordset(
      "SELECT * FROM tt WHERE fSec=" + std::to_string(section) + " And fG1=" + std::to_string(number) +
          " WITH OWNERACCESS OPTION;",
      qve::dao::dbOpenDynaset);
  while (!rs.Eof()) {
    db::EditRowMarked(rs);
    rs.Fields("fG1") = qve::Variant(int16_t{0});
    rs.Update();
    rs.MoveNext();
  }
  rs.Close();
}

}  // namespace

frmEditCategories::frmEditCategories(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      CatList(new QListWidget(this)),
      cmdEsc(new QPushButton(QStringLiteral("Esc"), this)),
      cmdDelete(new QPushButton(QStringLiteral("&Delete"), this)),
      cmdRename(new QPushButton(QStringLiteral("&Rename"), this)),
      cmdNew(new QPushButton(QStringLiteral("&New"), this)),
      cmdOK(new QPushButton(QStringLiteral("OK"), this)) {
  setWindowTitle(QStringLiteral("Edit Categories"));
  setFixedSize(qve::TwipsToPixels(4740), qve::TwipsToPixels(4515));

  PlaceTwips(CatList, 360, 255, 3915, 3375);
  // The buttons share the width of the list, left to right.
  int left = 360;
  for (QPushButton* button : {cmdEsc, cmdDelete, cmdRename, cmdNew, cmdOK}) {
    PlaceTwips(button, left, 3855, 780, 375);
    button->setAutoDefault(false);
    button->installEventFilter(this);
    left += 784;
  }
  cmdOK->setDefault(true);
  CatList->installEventFilter(this);

  connect(cmdEsc, &QPushButton::clicked, this, &frmEditCategories::cmdEsc_Click);
  connect(cmdDelete, &QPushButton::clicked, this, &frmEditCategories::cmdDelete_Click);
  connect(cmdRename, &QPushButton::clicked, this, &frmEditCategories::cmdRename_Click);
  connect(cmdNew, &QPushButton::clicked, this, &frmEditCategories::cmdNew_Click);
  connect(cmdOK, &QPushButton::clicked, this, &frmEditCategories::cmdOK_Click);
}

void frmEditCategories::ShowModal(QWidget* owner) {
  if (owner == nullptr && Shell() != nullptr) owner = Shell()->MainWindow();
  frmEditCategories editor(owner);
  qve::RunModal(&editor);
}

void frmEditCategories::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Qt activates the window again after every message box and input box; the list is
  // loaded once per showing, or those boxes would undo the edits.
  if (!activated_) Form_Activate();
}

void frmEditCategories::Form_Activate() {
  activated_ = true;
  CatList->clear();
  deleted_.clear();
  CATEGORIES::FillCategoryList(CatList, static_cast<uint8_t>(Global::CategorySection), false, false);
  Global::NewCategoryId = 0;
  cmdNew->setFocus();
}

int frmEditCategories::SelectedRow() const {
  const QListWidgetItem* item = CatList->currentItem();
  return item != nullptr && item->isSelected() ? CatList->row(item) : -1;
}

void frmEditCategories::cmdNew_Click() {
  if (CatList->count() >= CATEGORIES::kMaxCategories) {
    qve::MsgBox(LanguageUS::GetText(kMsgNoFreeNumber), qve::vbOKOnly | qve::vbExclamation);
    return;
  }
  const std::string name = qve::InputBox("", "New category", "");
  if (name.empty()) return;
  const int32_t number = CATEGORIES::AddCategory(CatList, name);
  if (number > 0) Global::NewCategoryId = number;
}

void frmEditCategories::cmdRename_Click() {
  const int row = SelectedRow();
  if (row < 0) {
    qve::MsgBox(LanguageUS::GetText(kMsgSelectItem), qve::vbOKOnly);
    return;
  }
  QListWidgetItem* item = CatList->item(row);
  const int32_t number = item->data(Qt::UserRole).toInt();
  if (number == kEditEntryNumber || number < 1) return;
  const std::string name = qve::InputBox("", "Rename category", qve::ToBytes(item->text()));
  // The entry keeps its place until the list is loaded again.
  if (!name.empty()) item->setText(qve::FromBytes(name));
}

void frmEditCategories::cmdDelete_Click() {
  // Every entry of this list is one of the section's own categories, the first included.
  const int row = SelectedRow();
  if (row < 0) return;
  if (qve::MsgBox(LanguageUS::GetText(kMsgConfirmDelete), qve::vbOKCancel | qve::vbExclamation) != qve::vbOK) return;
  std::unique_ptr<QListWidgetItem> item(CatList->takeItem(row));
  deleted_.insert(item->data(Qt::UserRole).toInt());
}

bool frmEditCategories::StoreList() {
  try {
    qve::dao::Transaction transaction;
    if (!CATEGORIES::SaveCategories(CatList, static_cast<uint8_t>(Global::CategorySection))) return false;
    for (const int32_t number : deleted_) UnfileRows(Global::CategorySection, number);
    transaction.Commit();
  } catch (const std::exception& e) {
    qve::MsgBox(e.what(), qve::vbOKOnly | qve::vbCritical);
    return false;
  }
  return true;
}

void frmEditCategories::cmdOK_Click() {
  if (StoreList()) done(QDialog::Accepted);
}

void frmEditCategories::cmdEsc_Click() { done(QDialog::Rejected); }

void frmEditCategories::reject() { cmdEsc_Click(); }

bool frmEditCategories::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && IsCtrlEnter(static_cast<QKeyEvent*>(event))) {
    cmdOK_Click();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}
