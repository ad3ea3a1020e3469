#include "budget/frmEditBudget.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "budget/BudgetPeriod.h"
#include "budget/BudgetRecord.h"
#include "budget/Money.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "shell/frmEditCategories.h"
#include "store/CATEGORIES.h"
#include "store/CONTROLS.h"
#include "store/GlobalShared.h"
#include "store/LanguageUS.h"

namespace {

constexpr int kMsgDiscardChanges = 20;
constexpr int kMsgNoValidAmount = 21;
constexpr int kMsgAmountZero = 22;

void Place(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(qve::TwipsToPixels(left), qve::TwipsToPixels(top), qve::TwipsToPixels(width),
                 qve::TwipsToPixels(height));
}

QLabel* FieldLabel(QWidget* parent, const char* text, int top) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Place(label, 30, top, 1230, 315);
  return label;
}

}  // namespace

frmEditBudget::frmEditBudget(QWidget* owner, QCheckBox* recordChanged)
    : QDialog(owner, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      secureTyping(this),
      TimerHook(&secureTyping.TimerHook),
      recordChanged_(recordChanged) {
  setObjectName("frmEditBudget");
  setWindowTitle("Transaction");
  setFixedSize(qve::TwipsToPixels(6315), qve::TwipsToPixels(5925));
  BuildControls();
  ConnectChanges();
}

frmEditBudget::~frmEditBudget() { secureTyping.Remove(); }

void frmEditBudget::BuildControls() {
  cdFrame = new QWidget(this);
  Place(cdFrame, 1845, 30, 1995, 1140);
  ctlCDGroup = new QButtonGroup(this);
  const char* glyphs[] = {"+", "\u2212"};
  const char* colours[] = {"rgb(0, 160, 0)", "rgb(220, 0, 0)"};
  for (int i = 0; i < 2; ++i) {
    auto* button = new QPushButton(QString::fromUtf8(glyphs[i]), cdFrame);
    button->setObjectName(QString("ctlCD(%1)").arg(i));
    button->setCheckable(true);
    button->setAutoDefault(false);
    button->setToolTip(i == 0 ? "CREDIT" : "DEBIT");
    button->setStyleSheet(QString("QPushButton { color: %1; font-weight: bold; font-size: 20px; }").arg(colours[i]));
    Place(button, 960 * i, 120, 960, 960);
    ctlCDGroup->addButton(button, i);
    ctlCD[static_cast<size_t>(i)] = button;
  }
  lblTxt[8] = new QLabel("CREDIT", this);
  lblTxt[8]->setStyleSheet("QLabel { color: rgb(0, 160, 0); font-weight: bold; }");
  lblTxt[8]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Place(lblTxt[8], 345, 420, 1400, 375);
  lblTxt[7] = new QLabel("DEBIT", this);
  lblTxt[7]->setStyleSheet("QLabel { color: rgb(220, 0, 0); font-weight: bold; }");
  Place(lblTxt[7], 3940, 420, 1400, 375);

  EditBudgetFrame = new QWidget(this);
  EditBudgetFrame->setObjectName("EditBudgetFrame");
  Place(EditBudgetFrame, 105, 1170, 6105, 4695);
  QWidget* f = EditBudgetFrame;
  lblTxt[0] = FieldLabel(f, "Amount", 315);
  ctlAmount = new QLineEdit(f);
  ctlAmount->setAlignment(Qt::AlignRight);
  Place(ctlAmount, 1515, 315, 1545, 315);
  lblTxt[1] = FieldLabel(f, "Description", 780);
  ctlSubject = new QLineEdit(f);
  Place(ctlSubject, 1515, 780, 4200, 315);
  lblTxt[2] = FieldLabel(f, "Category:", 1245);
  cboCategory = new QComboBox(f);
  Place(cboCategory, 1515, 1245, 2400, 315);
  cmdEditCat = new QPushButton("...", f);
  cmdEditCat->setAutoDefault(false);
  Place(cmdEditCat, 4020, 1245, 420, 315);
  lblTxt[3] = FieldLabel(f, "Payment", 1710);
  ctlPayment = new QComboBox(f);
  for (int i = 0; i < 10; ++i) ctlPayment->addItem(BudgetRecord::kPaymentKindNames[static_cast<size_t>(i)], i);
  Place(ctlPayment, 1515, 1710, 2400, 315);
  ctlBW = new QCheckBox("Private", f);
  Place(ctlBW, 4440, 1710, 1200, 315);
  lblTxt[4] = FieldLabel(f, "Biz-Partner", 2130);
  ctlPartner = new QLineEdit(f);
  Place(ctlPartner, 1515, 2130, 4200, 315);
  lblTxt[5] = FieldLabel(f, "Notes:", 2490);
  ctlNote = new QPlainTextEdit(f);
  ctlNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  ctlNote->setTabChangesFocus(true);
  Place(ctlNote, 1515, 2490, 4200, 765);
  lblTxt[6] = FieldLabel(f, "Date:", 3375);
  ctlXDate = new QDateEdit(f);
  ctlXDate->setCalendarPopup(true);
  ctlXDate->setDisplayFormat(BudgetPeriod::PickerFormat());
  ctlXDate->setDateRange(BudgetRecord::kFirstStorableDate, BudgetRecord::kLastStorableDate);
  Place(ctlXDate, 1530, 3375, 1800, 315);
  cmdOK = new QPushButton("&OK", f);
  cmdOK->setAutoDefault(false);
  Place(cmdOK, 4860, 4110, 1095, 435);
  cmdEsc = new QPushButton("Esc", this);
  cmdEsc->setAutoDefault(false);
  Place(cmdEsc, 420, 5280, 1095, 435);
  EditBudgetFrame->hide();

  const char* names[] = {"ctlAmount", "ctlSubject", "cboCategory", "cmdEditCat", "ctlPayment", "ctlBW",
                         "ctlPartner", "ctlNote", "ctlXDate", "cmdOK", "cmdEsc"};
  QWidget* controls[] = {ctlAmount, ctlSubject, cboCategory, cmdEditCat, ctlPayment, ctlBW,
                         ctlPartner, ctlNote, ctlXDate, cmdOK, cmdEsc};
  for (size_t i = 0; i < std::size(controls); ++i) {
    controls[i]->setObjectName(names[i]);
    controls[i]->installEventFilter(this);  // the dialog sees every key first
  }
  for (QPushButton* b : ctlCD) b->installEventFilter(this);
}

void frmEditBudget::ConnectChanges() {
  for (int i = 0; i < 2; ++i) {
    connect(ctlCD[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { ctlCD_Click(i); });
  }
  for (QLineEdit* box : {ctlAmount, ctlSubject, ctlPartner}) connect(box, &QLineEdit::textChanged, this, [this] { MarkChanged(); });
  connect(ctlNote, &QPlainTextEdit::textChanged, this, [this] { MarkChanged(); });
  connect(ctlPayment, &QComboBox::currentIndexChanged, this, [this] { MarkChanged(); });
  connect(cboCategory, &QComboBox::currentIndexChanged, this, [this] { MarkChanged(); });
  connect(ctlXDate, &QDateEdit::dateChanged, this, [this] { MarkChanged(); });
  connect(ctlBW, &QCheckBox::clicked, this, [this] { MarkChanged(); });
  connect(cmdEditCat, &QPushButton::clicked, this, [this] { cmdEditCat_Click(); });
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdEsc, &QPushButton::clicked, this, [this] { cmdEsc_Click(); });
}

void frmEditBudget::MarkChanged() {
  if (recordChanged_ != nullptr) recordChanged_->setChecked(true);
}

int frmEditBudget::ChosenCD() const {
  if (ctlCD[0]->isChecked()) return 0;
  if (ctlCD[1]->isChecked()) return 1;
  return -1;
}

void frmEditBudget::PresetCD(int index) {
  // An exclusive group cannot lose its last choice; it is lifted for the moment.
  ctlCDGroup->setExclusive(false);
  for (int i = 0; i < 2; ++i) ctlCD[static_cast<size_t>(i)]->setChecked(i == index);
  ctlCDGroup->setExclusive(true);
  EditBudgetFrame->setVisible(index >= 0);
}

void frmEditBudget::FillCategories(int16_t section) {
  setProperty("Tag", QString::number(section));
  cboCategory->clear();
  CATEGORIES::FillCategoryList(cboCategory, static_cast<uint8_t>(section), false, true, false);
}

void frmEditBudget::ChooseCategory(int32_t category) {
  int index = cboCategory->findData(category);
  if (index < 0) index = cboCategory->findData(0);  // a category gone from the list: Unfiled
  if (index < 0 && cboCategory->count() > 0) index = 0;
  cboCategory->setCurrentIndex(index);
}

bool frmEditBudget::AmountIsNumeric() const { return Money::Parse(ctlAmount->text()).has_value(); }

void frmEditBudget::ArrangeCDButtons() {
  for (int i = 0; i < 2; ++i) Place(ctlCD[static_cast<size_t>(i)], 320 + 960 * i, 440, 320, 320);
  const int a = ChosenCD();
  if (a < 0) return;
  Place(ctlCD[static_cast<size_t>(a)], 960 * a, 120, 960, 960);
  EditBudgetFrame->show();
}

void frmEditBudget::ctlCD_Click(int /*index*/) {
  MarkChanged();
  ArrangeCDButtons();
  if (isVisible()) ctlAmount->setFocus();
  ctlAmount->selectAll();
}

void frmEditBudget::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

void frmEditBudget::Form_Activate() {
  ArrangeCDButtons();
  if (EditBudgetFrame->isVisible()) {
    ctlAmount->setFocus();
    ctlAmount->selectAll();
  }
  CONTROLS::SetDecimalSeparatorFromLocale();
  secureTyping.Install();
}

void frmEditBudget::ctlAmount_KeyUp() { CONTROLS::NumbersOnlyBox(ctlAmount); }

bool frmEditBudget::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
      cmdOK_Click();
      return true;
    }
  } else if (watched == ctlAmount && event->type() == QEvent::KeyRelease) {
    ctlAmount_KeyUp();
  } else if (watched == ctlAmount && event->type() == QEvent::FocusOut && isVisible() && !AmountIsNumeric()) {
    // Leaving a box that holds no amount is refused; Esc stays reachable.
    QTimer::singleShot(0, this, [this] {
      if (isVisible() && focusWidget() != cmdEsc && !AmountIsNumeric()) ctlAmount->setFocus();
    });
  }
  return QDialog::eventFilter(watched, event);
}

void frmEditBudget::cmdEditCat_Click() {
  const auto section = static_cast<int16_t>(property("Tag").toInt());
  Global::CategorySection = section;
  secureTyping.Remove();
  frmEditCategories::ShowModal(this);
  secureTyping.Install();
  FillCategories(section);
  ChooseCategory(Global::NewCategoryId);
  MarkChanged();
  if (RefillCategoryFilter) RefillCategoryFilter(section);
}

void frmEditBudget::cmdOK_Click() {
  const auto amount = Money::Parse(ctlAmount->text());
  if (!amount) {
    qve::MsgBox(LanguageUS::GetText(kMsgNoValidAmount), qve::vbOKOnly);
    return;
  }
  if (amount->IsZero() && qve::MsgBox(LanguageUS::GetText(kMsgAmountZero), qve::vbOKCancel) != qve::vbOK) return;
  done(QDialog::Accepted);
}

void frmEditBudget::cmdEsc_Click() {
  if (recordChanged_ != nullptr && recordChanged_->isChecked() &&
      qve::MsgBox(LanguageUS::GetText(kMsgDiscardChanges), qve::vbYesNo) != qve::vbYes) {
    return;
  }
  if (recordChanged_ != nullptr) recordChanged_->setChecked(false);
  done(QDialog::Rejected);
}

void frmEditBudget::reject() { cmdEsc_Click(); }

void frmEditBudget::done(int result) {
  secureTyping.Remove();
  QDialog::done(result);
}
