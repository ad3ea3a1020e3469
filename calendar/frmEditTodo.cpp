#include "calendar/frmEditTodo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "calendar/TaskRecord.h"
#include "calendar/frmTodo.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "platform/variant.h"
#include "shell/frmEditCategories.h"
#include "store/CATEGORIES.h"
#include "store/CONTROLS.h"
#include "store/GlobalShared.h"
#include "store/LanguageUS.h"

namespace {

constexpr int kMsgDiscardChanges = 20;
constexpr int kMsgTaskCompleted = 23;
constexpr int kMsgDateInPast = 24;

void Place(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(qve::TwipsToPixels(left), qve::TwipsToPixels(top), qve::TwipsToPixels(width),
                 qve::TwipsToPixels(height));
}

void Show(int message, int buttons) { qve::MsgBox(LanguageUS::GetText(message), buttons); }

bool IsCtrlEnter(const QKeyEvent* key) {
  return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
         (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

double TodayValue() { return TaskRecord::Today(); }

}  // namespace

frmEditTodo::frmEditTodo(frmTodo* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      secureTyping(this),
      TimerHook(&secureTyping.TimerHook),
      owner_(owner) {
  setObjectName("frmEditTodo");
  setWindowTitle("Task");
  setFixedSize(qve::TwipsToPixels(8025), qve::TwipsToPixels(6090));
  BuildControls();
  ConnectEvents();
}

frmEditTodo::~frmEditTodo() { secureTyping.Remove(); }

void frmEditTodo::BuildControls() {
  const auto label = [this](int index, const char* caption, int left, int top, int width) {
    QLabel* l = new QLabel(caption, this);
    l->setStyleSheet("color: blue; background: transparent;");
    Place(l, left, top, width, 255);
    lblTxt[static_cast<size_t>(index)] = l;
  };
  label(1, "Category", 3960, 240, 1125);
  cboCategory = new QComboBox(this);
  Place(cboCategory, 4965, 210, 2295, 315);
  cmdEditCat = new QPushButton("...", this);
  Place(cmdEditCat, 7395, 210, 315, 315);
  label(0, "Description", 345, 825, 1125);
  ctlTask = new QLineEdit(this);
  QFont bold = ctlTask->font();
  bold.setPointSizeF(9.75);
  bold.setBold(true);
  ctlTask->setFont(bold);
  Place(ctlTask, 1545, 780, 6180, 345);

  PriFrame = new QGroupBox("Priority", this);
  Place(PriFrame, 330, 1425, 2310, 1515);
  QWidget* priPicture = new QWidget(PriFrame);
  Place(priPicture, 915, 285, 1050, 1080);
  const char* priCaptions[] = {"High", "Normal", "Low"};
  for (int i = 0; i < 3; ++i) {
    QRadioButton* option = new QRadioButton(priCaptions[i], priPicture);
    QFont f = option->font();
    f.setPointSizeF(8.25);
    option->setFont(f);
    Place(option, 0, 360 * i, 1050, 360);
    ctlPri[static_cast<size_t>(i)] = option;
  }

  lblNotes = new QLabel("Notes:", this);
  lblNotes->setStyleSheet("color: blue; background: transparent;");
  Place(lblNotes, 3735, 1335, 1080, 255);
  ctlNote = new QPlainTextEdit(this);
  ctlNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Place(ctlNote, 3735, 1695, 4005, 3450);
  ctlPrivate = new QCheckBox("Private", this);
  ctlPrivate->setLayoutDirection(Qt::RightToLeft);  // the caption left of the box
  Place(ctlPrivate, 345, 3285, 1050, 345);

  label(4, "Due Date:", 345, 3938, 1230);
  ctlDateDue = new TaskDatePicker(this);
  ctlDateDue->move(qve::TwipsToPixels(1440), qve::TwipsToPixels(3885));
  ctlDateDue->SetWidthTwips(kPickerBeforeFilling);
  label(5, "Completed", 345, 4838, 1230);
  ctlDateCompleted = new TaskDatePicker(this);
  ctlDateCompleted->move(qve::TwipsToPixels(1440), qve::TwipsToPixels(4785));
  ctlDateCompleted->SetWidthTwips(kCompletedBeforeFilling);

  cmdEsc = new QPushButton("Esc", this);
  Place(cmdEsc, 330, 5535, 900, 360);
  cmdOK = new QPushButton("OK", this);
  Place(cmdOK, 6870, 5535, 900, 360);
  for (QPushButton* b : {cmdEsc, cmdOK, cmdEditCat}) b->setAutoDefault(false);

  setTabOrder(ctlTask, ctlNote);
  // Ctrl+Enter and Esc reach the form before any control.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

void frmEditTodo::ConnectEvents() {
  connect(cmdOK, &QPushButton::clicked, this, &frmEditTodo::cmdOK_Click);
  connect(cmdEsc, &QPushButton::clicked, this, &frmEditTodo::cmdEsc_Click);
  connect(cmdEditCat, &QPushButton::clicked, this, &frmEditTodo::cmdEditCat_Click);
  connect(ctlTask, &QLineEdit::textChanged, this, &frmEditTodo::MarkChanged);
  connect(ctlNote, &QPlainTextEdit::textChanged, this, &frmEditTodo::MarkChanged);
  connect(cboCategory, &QComboBox::currentIndexChanged, this, &frmEditTodo::MarkChanged);
  for (QRadioButton* option : ctlPri) {
    connect(option, &QRadioButton::toggled, this, [this](bool on) {
      if (on) MarkChanged();
    });
  }
  connect(ctlPrivate, &QCheckBox::toggled, this, &frmEditTodo::MarkChanged);
  connect(ctlDateDue, &TaskDatePicker::Change, this, &frmEditTodo::ctlDateDue_Change);
  connect(ctlDateCompleted, &TaskDatePicker::Change, this, &frmEditTodo::ctlDateCompleted_Change);
}

void frmEditTodo::SetRecordChanged(bool changed) {
  if (owner_ != nullptr && owner_->recordChanged != nullptr) owner_->recordChanged->setChecked(changed);
}

bool frmEditTodo::RecordChanged() const {
  return owner_ != nullptr && owner_->recordChanged != nullptr && owner_->recordChanged->isChecked();
}

void frmEditTodo::MarkChanged() { SetRecordChanged(true); }

// ---------------------------------------------------------------------------------------
// The date rules

void frmEditTodo::ctlDateDue_Change() {
  // A completed task keeps its due date on its completion date.
  if (ctlDateDue->HoldsDate() && ctlDateCompleted->HoldsDate()) {
    Show(kMsgTaskCompleted, qve::vbOKOnly);
    ctlDateDue->SetDate(ctlDateCompleted->Date());
    return;
  }
  const double today = TodayValue();
  if (!ctlDateDue->HoldsDate()) {
    ctlDateDue->SetWidthTwips(kPickerEmpty);
  } else if (ctlDateDue->WidthTwips() < kPickerBeforeFilling) {
    // Just ticked: it starts at today.
    ctlDateDue->SetDate(today);
    ctlDateDue->SetWidthTwips(kPickerChanged);
  } else {
    if (ctlDateDue->WidthTwips() > kPickerBeforeFilling && TaskRecord::DaySerial(ctlDateDue->Date()) < today) {
      Show(kMsgDateInPast, qve::vbOKOnly | qve::vbExclamation);
      ctlDateDue->SetDate(today);
    }
    ctlDateDue->SetWidthTwips(kPickerChanged);
  }
  MarkChanged();
}

void frmEditTodo::ctlDateCompleted_Change() {
  if (!ctlDateCompleted->HoldsDate()) {
    // Ticking it again later starts at today.
    ctlDateCompleted->SetDate(TodayValue());
    ctlDateCompleted->SetEmpty();
    ctlDateCompleted->SetWidthTwips(kPickerEmpty);
  } else {
    ctlDateCompleted->SetWidthTwips(kPickerChanged);
  }
  MarkChanged();
}

// ---------------------------------------------------------------------------------------
// OK, Esc and the category button

void frmEditTodo::cmdOK_Click() { done(QDialog::Accepted); }

void frmEditTodo::cmdEsc_Click() {
  if (RecordChanged() &&
      qve::MsgBox(LanguageUS::GetText(kMsgDiscardChanges), qve::vbYesNo | qve::vbQuestion) != qve::vbYes) {
    return;
  }
  SetRecordChanged(false);
  done(QDialog::Rejected);
}

void frmEditTodo::reject() { cmdEsc_Click(); }

void frmEditTodo::cmdEditCat_Click() {
  Global::CategorySection = TaskRecord::kSection;
  secureTyping.Remove();
  frmEditCategories::ShowModal(this);
  secureTyping.Install();
  cboCategory->clear();
  CATEGORIES::FillCategoryList(cboCategory, TaskRecord::kSection, false, true, false);
  cboCategory->setCurrentIndex(CONTROLS::ListIndexFromItemData(cboCategory, qve::Variant(Global::NewCategoryId)));
  // Choosing the entry counts as a change, also when it is the one chosen before.
  MarkChanged();
  if (owner_ != nullptr) owner_->FillCategoryFilter();
}

// ---------------------------------------------------------------------------------------
// Secure typing and the form's keys

void frmEditTodo::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  focusedThisShowing_ = false;
}

void frmEditTodo::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

void frmEditTodo::Form_Activate() {
  // Qt activates the window again after every message box: the focus moves to the
  // description only once per showing.
  if (!focusedThisShowing_) {
    focusedThisShowing_ = true;
    ctlTask->setFocus();
  }
  secureTyping.Install();
}

void frmEditTodo::done(int result) {
  secureTyping.Remove();
  QDialog::done(result);
}

bool frmEditTodo::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (IsCtrlEnter(key)) {
      cmdOK_Click();
      return true;
    }
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
      cmdEsc_Click();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}
