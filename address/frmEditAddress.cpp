#include "address/frmEditAddress.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/cp1252.h"
#include "platform/msgbox.h"
#include "store/LanguageUS.h"

namespace {

constexpr int kMsgNameMissing = 15;

// The nine labels in the order the editor offers them, with their ComLabelCodes.
constexpr std::array<int, 9> kLabelOrder = {1, 2, 8, 3, 5, 9, 6, 7, 4};
// The labels the first three slots of a new contact start with.
constexpr std::array<int, frmEditAddress::kShownComs> kDefaultLabels = {1, 2, 8};

QString Text(const std::string& bytes) { return qve::FromBytes(bytes); }
std::string Bytes(const QString& text) { return qve::ToBytes(text); }

bool SameValues(const Address::ContactEditorValues& a, const Address::ContactEditorValues& b) {
  return a.privateChecked == b.privateChecked && a.text == b.text && a.comLabel == b.comLabel &&
         a.comDisplay == b.comDisplay && a.categoryItemData == b.categoryItemData && a.fileAs == b.fileAs;
}

}  // namespace

frmEditAddress::frmEditAddress(QCheckBox* recordChanged, QWidget* parent)
    : QDialog(parent), recordChanged_(recordChanged) {
  setObjectName("frmEditAddress");
  setWindowTitle("Edit Address");
  auto* form = new QFormLayout(this);
  ctlFirstName = new QLineEdit(this);
  ctlLastName = new QLineEdit(this);
  ctlCompanyName = new QLineEdit(this);
  ctlFileAs = new QLineEdit(this);
  form->addRow("First", ctlFirstName);
  form->addRow("Last", ctlLastName);
  form->addRow("Company", ctlCompanyName);
  form->addRow("File as:", ctlFileAs);
  for (int i = 0; i < kShownComs; ++i) {
    ctlComLabel[size_t(i)] = new QComboBox(this);
    for (int code : kLabelOrder) ctlComLabel[size_t(i)]->addItem(Text(Address::ComLabelText(code)), code);
    ctlCom[size_t(i)] = new QLineEdit(this);
    auto* row = new QHBoxLayout;
    row->addWidget(ctlComLabel[size_t(i)]);
    row->addWidget(ctlCom[size_t(i)], 1);
    form->addRow(QString("Com %1").arg(i + 1), row);
  }
  ctlNotes = new QPlainTextEdit(this);
  form->addRow("Note", ctlNotes);
  ctlCategory = new QComboBox(this);
  form->addRow("Category", ctlCategory);
  ctlPrivate = new QCheckBox("Private", this);
  form->addRow(QString(), ctlPrivate);
  cmdEsc = new QPushButton("Esc", this);
  cmdOK = new QPushButton("OK", this);
  cmdOK->setAutoDefault(false);
  cmdEsc->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdEsc);
  buttons->addStretch(1);
  buttons->addWidget(cmdOK);
  form->addRow(buttons);
  connect(cmdOK, &QPushButton::clicked, this, &frmEditAddress::cmdOK_Click);
  connect(cmdEsc, &QPushButton::clicked, this, &frmEditAddress::cmdEsc_Click);
  resize(480, 420);
}

void frmEditAddress::SetValues(const Address::ContactEditorValues& values) {
  filled_ = values;
  ctlFirstName->setText(Text(values.text[Address::fFirstName]));
  ctlLastName->setText(Text(values.text[Address::fLastName]));
  ctlCompanyName->setText(Text(values.text[Address::fCompanyName]));
  ctlFileAs->setText(Text(values.fileAs));
  for (int i = 0; i < kShownComs; ++i) {
    ctlCom[size_t(i)]->setText(Text(values.text[size_t(Address::fCom1 + i)]));
    const int code = values.comLabel[size_t(i)].value_or(kDefaultLabels[size_t(i)]);
    const int index = ctlComLabel[size_t(i)]->findData(code);
    ctlComLabel[size_t(i)]->setCurrentIndex(index < 0 ? 0 : index);
  }
  ctlNotes->setPlainText(Text(values.text[Address::fNotes]));
  const int category = ctlCategory->findData(values.categoryItemData);
  ctlCategory->setCurrentIndex(category < 0 ? 0 : category);
  ctlPrivate->setChecked(values.privateChecked);
  // What the boxes read back is the state the change test starts from.
  filled_ = Values();
}

Address::ContactEditorValues frmEditAddress::Values() {
  Address::ContactEditorValues v = filled_;
  v.text[Address::fFirstName] = Bytes(ctlFirstName->text());
  v.text[Address::fLastName] = Bytes(ctlLastName->text());
  v.text[Address::fCompanyName] = Bytes(ctlCompanyName->text());
  v.fileAs = Bytes(ctlFileAs->text());
  for (int i = 0; i < kShownComs; ++i) {
    v.text[size_t(Address::fCom1 + i)] = Bytes(ctlCom[size_t(i)]->text());
    const int chosen = ctlComLabel[size_t(i)]->currentIndex();
    v.comLabel[size_t(i)] = chosen < 0 ? std::nullopt : std::optional<int32_t>(ctlComLabel[size_t(i)]->itemData(chosen).toInt());
  }
  v.text[Address::fNotes] = Bytes(ctlNotes->toPlainText());
  const int chosen = ctlCategory->currentIndex();
  v.categoryItemData = ctlCategory->count() == 0 ? 0 : ctlCategory->itemData(chosen < 0 ? 0 : chosen).toInt();
  v.categoryTextEmpty = ctlCategory->currentText().isEmpty();
  if (v.categoryItemData < 0 || v.categoryTextEmpty) {
    const int unfiled = ctlCategory->findData(0);
    if (unfiled >= 0) ctlCategory->setCurrentIndex(unfiled);
  }
  v.privateChecked = ctlPrivate->isChecked();
  return v;
}

bool frmEditAddress::Changed() { return !SameValues(Values(), filled_); }

QString frmEditAddress::DefaultFileAs() const {
  const QString last = ctlLastName->text();
  const QString first = ctlFirstName->text();
  if (!last.isEmpty() && !first.isEmpty()) return last + ", " + first;
  if (!last.isEmpty() || !first.isEmpty()) return last + first;
  return ctlCompanyName->text();
}

void frmEditAddress::cmdOK_Click() {
  if (ctlFileAs->text().isEmpty()) ctlFileAs->setText(DefaultFileAs());
  if (ctlFileAs->text().isEmpty()) {
    qve::MsgBox(LanguageUS::GetText(kMsgNameMissing), qve::vbOKOnly);
    return;
  }
  if (recordChanged_ != nullptr) recordChanged_->setChecked(true);
  hide();
}

void frmEditAddress::cmdEsc_Click() {
  if (recordChanged_ != nullptr) recordChanged_->setChecked(false);
  hide();
}

void frmEditAddress::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    cmdEsc_Click();
    return;
  }
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::ControlModifier) {
    cmdOK_Click();
    return;
  }
  QDialog::keyPressEvent(event);
}
