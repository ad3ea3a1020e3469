#include "notes/frmEditConfidential.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "notes/frmClassified.h"
#include "notes/frmEditNotepad.h"
#include "platform/cp1252.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "store/LanguageUS.h"

namespace {

constexpr int kMsgDiscardChanges = 20;
// The editor's frame lies this far right of the window's left; the pane's controls keep
// their places inside it.
constexpr int kFrameLeft = 15;

void PlaceTwips(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(qve::TwipsToPixels(left), qve::TwipsToPixels(top), qve::TwipsToPixels(width),
                 qve::TwipsToPixels(height));
}

QLabel* GreyLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0x80));
  label->setPalette(p);
  return label;
}

}  // namespace

frmEditConfidential::frmEditConfidential(frmClassified* pane, QCheckBox* recordChanged)
    : QDialog(pane, Qt::Dialog | Qt::FramelessWindowHint),
      padFrame(new QFrame(this)),
      secureTyping(this),
      TimerHook(&secureTyping.TimerHook),
      pane_(pane),
      recordChanged_(recordChanged) {
  setWindowTitle(QStringLiteral("Confidential"));
  QPalette background = palette();
  background.setColor(QPalette::Window, palette().color(QPalette::Base));
  setPalette(background);
  setAutoFillBackground(true);
  padFrame->setFrameShape(QFrame::StyledPanel);
  PlaceTwips(padFrame, kFrameLeft, 0, 7890, 5505);

  lblCategory = GreyLabel(padFrame);
  PlaceTwips(lblCategory, 135, 210, 3100, 225);
  QFont small = lblCategory->font();
  small.setPointSizeF(7.5);
  lblCategory->setFont(small);
  lblLastModified = GreyLabel(padFrame);
  lblLastModified->setFont(small);
  lblLastModified->setText(QStringLiteral("Last Modified:"));
  PlaceTwips(lblLastModified, 135, 435, 5400, 225);
  ctlPrivate = new QCheckBox(QStringLiteral("Private"), padFrame);
  PlaceTwips(ctlPrivate, 3300, 300, 1200, 255);

  QFont titleFont(QStringLiteral("MS Sans Serif"));
  titleFont.setPointSizeF(9.75);
  titleFont.setBold(true);
  for (size_t i = 0; i < txtCtl.size(); ++i) {
    lblTxt[i] = GreyLabel(padFrame);
    txtCtl[i] = new QLineEdit(padFrame);
    txtCtl[i]->setMaxLength(MemoRecord::kMaxTextLength);
  }
  txtCtl[0]->setFont(titleFont);
  tmpTxt = new QPlainTextEdit(padFrame);
  tmpTxt->hide();
  lblNotes = GreyLabel(padFrame);
  lblNotes->setText(QStringLiteral("Notes:"));
  PlaceTwips(lblNotes, 345, 3105, 2400, 300);
  txtNotes = new QPlainTextEdit(padFrame);
  txtNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  PlaceTwips(txtNotes, 2805, 3105, 4920, 2235);

  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  PlaceTwips(cmdOK, 6840, 255, 900, 360);
  cmdEsc = new QPushButton(QStringLiteral("Esc"), this);
  PlaceTwips(cmdEsc, 5625, 255, 900, 360);
  for (QPushButton* b : {cmdOK, cmdEsc}) b->setAutoDefault(false);

  // Tab order: the fields, the notes, Private, then the buttons.
  setTabOrder(txtCtl[0], tmpTxt);
  setTabOrder(tmpTxt, txtCtl[1]);
  for (size_t i = 1; i + 1 < txtCtl.size(); ++i) setTabOrder(txtCtl[i], txtCtl[i + 1]);
  setTabOrder(txtCtl[4], txtNotes);
  setTabOrder(txtNotes, ctlPrivate);
  setTabOrder(ctlPrivate, cmdEsc);
  setTabOrder(cmdEsc, cmdOK);

  // Key preview: the form sees Ctrl+Enter before the box that has the focus.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);

  for (QLineEdit* box : txtCtl) connect(box, &QLineEdit::textChanged, this, &frmEditConfidential::SetChanged);
  connect(tmpTxt, &QPlainTextEdit::textChanged, this, [this] {
    MemoText::LimitLength(tmpTxt);
    SetChanged();
  });
  connect(txtNotes, &QPlainTextEdit::textChanged, this, [this] {
    MemoText::LimitLength(txtNotes);
    SetChanged();
  });
  connect(ctlPrivate, &QCheckBox::clicked, this, &frmEditConfidential::SetChanged);
  connect(cmdOK, &QPushButton::clicked, this, &frmEditConfidential::cmdOK_Click);
  connect(cmdEsc, &QPushButton::clicked, this, &frmEditConfidential::cmdEsc_Click);
}

frmEditConfidential::~frmEditConfidential() { secureTyping.Remove(); }

std::string frmEditConfidential::FieldText(int i) const {
  if (i == 1 && tall_) return MemoText::FromControl(tmpTxt->toPlainText());
  return qve::ToBytes(txtCtl[static_cast<size_t>(i)]->text());
}

void frmEditConfidential::SetChanged() { changed_ = true; }

void frmEditConfidential::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // The window system activates the editor again after each message box; the filling
  // belongs to the first activation.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && !activated_) Form_Activate();
}

void frmEditConfidential::Form_Activate() {
  activated_ = true;
  for (int i = 0; i < ConfidentialKinds::kFieldCount; ++i) {
    const auto n = static_cast<size_t>(i);
    lblTxt[n]->setText(pane_->lblTxt[n]->text());
    lblTxt[n]->setVisible(pane_->lblTxt[n]->isVisibleTo(pane_->padFrame));
    const QRect label = pane_->LabelTwips(i);
    PlaceTwips(lblTxt[n], label.x(), label.y(), label.width(), label.height());
    // Every field in plain text, also one the pane masks.
    std::string text = pane_->BoxText(i);
    txtCtl[n]->setText(qve::FromBytes(text));
    txtCtl[n]->setCursorPosition(0);
    const QRect box = pane_->BoxTwips(i);
    PlaceTwips(txtCtl[n], box.x(), box.y(), box.width(), box.height());
    txtCtl[n]->setVisible(pane_->Box(i)->isVisibleTo(pane_->padFrame));
    if (i == 1) tmpTxt->setPlainText(MemoText::ToControl(text));
    std::fill(text.begin(), text.end(), '\0');
  }
  // The frame and the notes box follow the pane's heights (which the section window's
  // size set).
  padFrame->resize(padFrame->width(), pane_->padFrame->height());
  txtNotes->resize(txtNotes->width(), pane_->txtNotes->height());
  lblCategory->setText(pane_->lblCategory->text());
  txtNotes->setPlainText(pane_->txtNotes->toPlainText());
  ctlPrivate->setChecked(pane_->ctlPrivate->isChecked());

  tall_ = pane_->BoxTwips(1).height() * 2 >= pane_->BoxTwips(2).height() * 3;
  if (tall_) {
    tmpTxt->setGeometry(txtCtl[1]->geometry());
    txtCtl[1]->hide();
    tmpTxt->show();
  } else {
    tmpTxt->hide();
  }
  changed_ = false;
  txtCtl[0]->setFocus();
  secureTyping.Install();
}

void frmEditConfidential::MoveFocusFrom(int box) {
  QWidget* next = txtNotes;
  if (box == 0 && tall_) {
    next = tmpTxt;
  } else if (box < ConfidentialKinds::kFieldCount - 1 && txtCtl[static_cast<size_t>(box) + 1]->isVisibleTo(this)) {
    next = txtCtl[static_cast<size_t>(box) + 1];
  }
  next->setFocus(Qt::TabFocusReason);
}

bool frmEditConfidential::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && isVisible()) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
      cmdOK_Click();
      return true;
    }
    if ((enter || key->key() == Qt::Key_Tab) && key->modifiers() == Qt::NoModifier) {
      for (int i = 0; i < ConfidentialKinds::kFieldCount; ++i) {
        if (watched != txtCtl[static_cast<size_t>(i)]) continue;
        MoveFocusFrom(i);
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

void frmEditConfidential::cmdOK_Click() {
  if (tall_) txtCtl[1]->setText(qve::FromBytes(MemoText::FromControl(tmpTxt->toPlainText())));
  if (recordChanged_ != nullptr) recordChanged_->setChecked(changed_);
  secureTyping.Remove();
  hide();
}

void frmEditConfidential::reject() { cmdEsc_Click(); }

void frmEditConfidential::cmdEsc_Click() {
  if (changed_ && qve::MsgBox(LanguageUS::GetText(kMsgDiscardChanges), qve::vbYesNo) == qve::vbNo) return;
  if (recordChanged_ != nullptr) recordChanged_->setChecked(false);
  secureTyping.Remove();
  hide();
}
