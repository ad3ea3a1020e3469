#include "shell/frmEditText.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>
#include <algorithm>

#include "platform/cp1252.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "store/GlobalShared.h"
#include "store/LanguageUS.h"

namespace {

constexpr int kMsgDiscardChanges = 20;
// The buttons' design size.
constexpr int kButtonWidthTwips = 900;
constexpr int kButtonHeightTwips = 375;

QPointer<frmEditText>& ShownEditor() {
  static QPointer<frmEditText> editor;
  return editor;
}

// Texts in the box break lines with LF; the store keeps CR LF, as text boxes of the
// window system give it.
QString ToBoxText(const std::string& bytes) {
  QString text = qve::FromBytes(bytes);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QChar('\r'), QChar('\n'));
  return text;
}

std::string FromBoxText(QString text) {
  text.replace(QChar('\n'), QStringLiteral("\r\n"));
  return qve::ToBytes(text);
}

// Selection start and length of a text box; 0, 0 for a control that has none.
void SourceSelection(const QWidget* source, int* start, int* length) {
  *start = 0;
  *length = 0;
  QTextCursor cursor;
  if (const auto* line = qobject_cast<const QLineEdit*>(source)) {
    *start = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
    *length = line->hasSelectedText() ? static_cast<int>(line->selectedText().size()) : 0;
    return;
  }
  if (const auto* plain = qobject_cast<const QPlainTextEdit*>(source)) cursor = plain->textCursor();
  else if (const auto* rich = qobject_cast<const QTextEdit*>(source)) cursor = rich->textCursor();
  else return;
  *start = cursor.selectionStart();
  *length = cursor.selectionEnd() - cursor.selectionStart();
}

// Key code 13 with exactly the Ctrl shift state (either Enter key).
bool IsCtrlEnter(const QKeyEvent* key) {
  const Qt::KeyboardModifiers shiftState =
      key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && shiftState == Qt::ControlModifier;
}

}  // namespace

frmEditText::frmEditText(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      txt(new QPlainTextEdit(this)),
      cmdEsc(new QPushButton(QStringLiteral("Esc"), this)),
      cmdOK(new QPushButton(QStringLiteral("OK"), this)),
      margin(new QLabel(this)),
      margin1(new QFrame(this)),
      secureTyping(this),
      TimerHook(&secureTyping.TimerHook) {
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Window);

  txt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  cmdEsc->resize(qve::TwipsToPixels(kButtonWidthTwips), qve::TwipsToPixels(kButtonHeightTwips));
  cmdOK->resize(cmdEsc->size());
  for (QPushButton* button : {cmdEsc, cmdOK}) {
    button->setAutoDefault(false);
    button->installEventFilter(this);
  }

  // A blue, bold caption that shows in the button row, between the buttons.
  QFont marginFont(QStringLiteral("Comic Sans MS"));
  marginFont.setPointSizeF(8.25);
  marginFont.setBold(true);
  margin->setFont(marginFont);
  QPalette marginPalette = margin->palette();
  for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    marginPalette.setColor(group, QPalette::WindowText, Qt::blue);
  margin->setPalette(marginPalette);
  margin->setAlignment(Qt::AlignCenter);
  margin->setAttribute(Qt::WA_TranslucentBackground);
  margin->setEnabled(false);
  margin->lower();
  margin1->setFrameShape(QFrame::NoFrame);
  margin1->setGeometry(0, 0, 0, 0);

  setTabOrder(txt, cmdOK);
  setTabOrder(cmdOK, cmdEsc);
  txt->installEventFilter(this);

  connect(txt, &QPlainTextEdit::textChanged, this, &frmEditText::txt_Change);
  connect(cmdOK, &QPushButton::clicked, this, &frmEditText::cmdOK_Click);
  connect(cmdEsc, &QPushButton::clicked, this, &frmEditText::cmdEsc_Click);

  // Until OK is chosen, every way out counts as Esc.
  Global::DialogCancelled = true;
}

frmEditText::~frmEditText() { secureTyping.Remove(); }

void frmEditText::ShowAt(QWidget* source, const QPoint& screenTopLeft) {
  if (source == nullptr || Shown() != nullptr) return;
  Global::EditTextSource = source;
  frmEditText editor(source->window());
  editor.move(screenTopLeft);
  editor.Form_Load();
  ShownEditor() = &editor;
  qve::RunModal(&editor);
  ShownEditor() = nullptr;
}

frmEditText* frmEditText::Shown() {
  frmEditText* editor = ShownEditor();
  return editor != nullptr && editor->isVisible() ? editor : nullptr;
}

void frmEditText::Form_Load() {
  loaded_ = true;
  loading_ = true;
  QWidget* source = Global::EditTextSource;
  margin->setText(qve::FromBytes(Global::EditTextMargin));
  if (source != nullptr) {
    QFont font = txt->font();
    font.setFamily(source->font().family());
    txt->setFont(font);
  }
  txt->setPlainText(ToBoxText(Global::EditTextText));

  int start = 0, length = 0;
  SourceSelection(source, &start, &length);
  QTextCursor cursor = txt->textCursor();
  const int end = static_cast<int>(txt->document()->characterCount()) - 1;
  if (start == 0 && length == 0) {
    cursor.movePosition(QTextCursor::End);
  } else {
    cursor.setPosition(std::clamp(start, 0, end));
    cursor.setPosition(std::clamp(start + length, 0, end), QTextCursor::KeepAnchor);
  }
  txt->setTextCursor(cursor);
  txt->setFocus();
  loading_ = false;

  if (source != nullptr) {
    const int rowHeight = Global::EditTextButtonRow == 1 ? cmdEsc->height() : 0;
    resize(source->width(), source->height() + rowHeight);
  }
  Form_Resize();
}

void frmEditText::Form_Resize() {
  const int w = width(), h = height();
  margin->setGeometry(0, 0, w, h);
  margin->lower();
  const int buttonTop = h - cmdEsc->height();
  cmdEsc->move(0, buttonTop);
  cmdOK->setGeometry(w - cmdEsc->width(), buttonTop, cmdEsc->width(), cmdEsc->height());
  txt->setGeometry(0, 0, w, std::max(0, buttonTop));
  // The caption sits in the button row.
  margin->setContentsMargins(cmdEsc->width(), std::max(0, buttonTop), cmdEsc->width(), 0);
}

void frmEditText::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Shown last, the editor is the top window already.
  if (!loaded_) Form_Load();
}

void frmEditText::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  Form_Resize();
}

void frmEditText::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

void frmEditText::Form_Activate() { secureTyping.Install(); }

void frmEditText::SetRecordChanged(bool changed) {
  QWidget* owner = Global::EditTextOwner;
  if (owner == nullptr) return;
  if (auto* box = owner->findChild<QCheckBox*>(QStringLiteral("recordChanged"))) box->setChecked(changed);
}

QString frmEditText::EditedText() const { return txt->toPlainText(); }

void frmEditText::txt_Change() {
  if (!loading_) SetRecordChanged(true);
}

void frmEditText::cmdOK_Click() {
  Global::EditTextText = FromBoxText(EditedText());
  secureTyping.Remove();
  hide();
  Global::DialogCancelled = false;
  done(QDialog::Accepted);
}

void frmEditText::cmdEsc_Click() {
  if (EditedText() != ToBoxText(Global::EditTextText)) {
    // The message box is a window of its own: no secure typing while it is up.
    secureTyping.Remove();
    const int answer = qve::MsgBox(LanguageUS::GetText(kMsgDiscardChanges), qve::vbYesNo);
    secureTyping.Install();
    if (answer == qve::vbNo) return;
  }
  SetRecordChanged(false);
  Global::DialogCancelled = true;
  done(QDialog::Rejected);
}

void frmEditText::reject() { cmdEsc_Click(); }

void frmEditText::done(int result) {
  secureTyping.Remove();
  QDialog::done(result);
}

bool frmEditText::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (IsCtrlEnter(key)) {
      cmdOK_Click();
      return true;
    }
    if (key->key() == Qt::Key_Escape) {
      cmdEsc_Click();
      return true;
    }
    if (watched == txt) SetRecordChanged(true);
  }
  return QDialog::eventFilter(watched, event);
}
