#include "notes/frmEditNotepad.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>

#include "notes/MemoRecord.h"
#include "platform/cp1252.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "shell/frmEditCategories.h"
#include "store/CATEGORIES.h"
#include "store/GlobalShared.h"
#include "store/LanguageUS.h"

namespace {

constexpr int kMsgDiscardChanges = 20;
// The dialog's outer size less the tool window's caption and border.
constexpr int kClientWidth = 7710 - 90;
constexpr int kClientHeight = 6090 - 405;

void PlaceTwips(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(qve::TwipsToPixels(left), qve::TwipsToPixels(top), qve::TwipsToPixels(width),
                 qve::TwipsToPixels(height));
}

QLabel* BlueLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, Qt::blue);
  label->setPalette(p);
  return label;
}

}  // namespace

namespace MemoText {

QString ToControl(const std::string& text) {
  QString shown = qve::FromBytes(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return shown;
}

std::string FromControl(const QString& text) {
  QString stored = text;
  stored.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return qve::ToBytes(stored);
}

void LimitLength(QPlainTextEdit* box) {
  const QString text = box->toPlainText();
  // Each line break is stored as two characters.
  qsizetype stored = 0;
  qsizetype keep = 0;
  for (; keep < text.size(); ++keep) {
    stored += text[keep] == u'\n' ? 2 : 1;
    if (stored > MemoRecord::kMaxTextLength) break;
  }
  if (keep == text.size()) return;
  const int caret = box->textCursor().position();
  const QSignalBlocker quiet(box);
  box->setPlainText(text.left(keep));
  QTextCursor c = box->textCursor();
  c.setPosition(std::min<int>(caret, static_cast<int>(keep)));
  box->setTextCursor(c);
}

}  // namespace MemoText

frmEditNotepad::frmEditNotepad(QWidget* owner, QCheckBox* recordChanged, std::function<void()> refillOwnerCategories)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      lblTxt{BlueLabel(QStringLiteral("Subject"), this), BlueLabel(QStringLiteral("Category"), this)},
      ctlSubject(new QLineEdit(this)),
      lblNotes(BlueLabel(QStringLiteral("Body:"), this)),
      ctlNote(new QPlainTextEdit(this)),
      ctlPrivate(new QCheckBox(QStringLiteral("Private"), this)),
      ctlCategory(new QComboBox(this)),
      cmdEditCat(new QPushButton(QStringLiteral("..."), this)),
      cmdEsc(new QPushButton(QStringLiteral("Esc"), this)),
      cmdOK(new QPushButton(QStringLiteral("OK"), this)),
      secureTyping(this),
      TimerHook(&secureTyping.TimerHook),
      recordChanged_(recordChanged),
      refillOwnerCategories_(std::move(refillOwnerCategories)) {
  setWindowTitle(QStringLiteral("Memo"));
  setFixedSize(qve::TwipsToPixels(kClientWidth), qve::TwipsToPixels(kClientHeight));

  QFont subjectFont(QStringLiteral("MS Sans Serif"));
  subjectFont.setPointSizeF(9.75);
  subjectFont.setBold(true);
  ctlSubject->setFont(subjectFont);
  ctlSubject->setMaxLength(MemoRecord::kMaxTextLength);
  ctlNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  ctlNote->setTabChangesFocus(true);

  PlaceTwips(lblTxt[0], 120, 120, 1500, 255);
  PlaceTwips(ctlSubject, 120, 375, 7380, 360);
  PlaceTwips(lblNotes, 120, 840, 1500, 255);
  PlaceTwips(ctlNote, 120, 1095, 7380, 3480);
  PlaceTwips(ctlPrivate, 120, 4710, 1500, 315);
  PlaceTwips(lblTxt[1], 1860, 4740, 1000, 255);
  PlaceTwips(ctlCategory, 2880, 4695, 3960, 345);
  PlaceTwips(cmdEditCat, 6960, 4695, 540, 345);
  PlaceTwips(cmdEsc, 120, 5190, 1200, 405);
  PlaceTwips(cmdOK, 6300, 5190, 1200, 405);
  for (QPushButton* b : {cmdEditCat, cmdEsc, cmdOK}) b->setAutoDefault(false);

  setTabOrder(ctlSubject, ctlNote);
  setTabOrder(ctlNote, ctlPrivate);
  setTabOrder(ctlPrivate, ctlCategory);
  setTabOrder(ctlCategory, cmdEditCat);
  setTabOrder(cmdEditCat, cmdEsc);
  setTabOrder(cmdEsc, cmdOK);

  // Key preview: the dialog sees Ctrl+Enter before the box that has the focus.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);

  connect(ctlSubject, &QLineEdit::textChanged, this, &frmEditNotepad::Changed);
  connect(ctlNote, &QPlainTextEdit::textChanged, this, &frmEditNotepad::ctlNote_Change);
  connect(ctlPrivate, &QCheckBox::clicked, this, &frmEditNotepad::Changed);
  connect(ctlCategory, &QComboBox::currentIndexChanged, this, &frmEditNotepad::Changed);
  connect(cmdOK, &QPushButton::clicked, this, &frmEditNotepad::cmdOK_Click);
  connect(cmdEsc, &QPushButton::clicked, this, &frmEditNotepad::cmdEsc_Click);
  connect(cmdEditCat, &QPushButton::clicked, this, &frmEditNotepad::cmdEditCat_Click);
}

frmEditNotepad::~frmEditNotepad() { secureTyping.Remove(); }

void frmEditNotepad::SetNote(const std::string& body) { ctlNote->setPlainText(MemoText::ToControl(body)); }

std::string frmEditNotepad::Note() const { return MemoText::FromControl(ctlNote->toPlainText()); }

void frmEditNotepad::Changed() {
  if (recordChanged_ != nullptr) recordChanged_->setChecked(true);
}

void frmEditNotepad::ctlNote_Change() {
  MemoText::LimitLength(ctlNote);
  Changed();
}

void frmEditNotepad::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // The window system activates the dialog again after each message box; the activation
  // steps belong to the first one.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && !activated_) Form_Activate();
}

void frmEditNotepad::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (QWidget* owner = parentWidget()) {
    const QPoint centre = owner->mapToGlobal(owner->rect().center());
    move(centre - rect().center());
  }
}

void frmEditNotepad::Form_Activate() {
  activated_ = true;
  ctlNote->setFocus();
  secureTyping.Install();
}

bool frmEditNotepad::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
      cmdOK_Click();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void frmEditNotepad::cmdOK_Click() {
  Global::DialogCancelled = false;
  secureTyping.Remove();
  hide();
}

void frmEditNotepad::reject() { cmdEsc_Click(); }

void frmEditNotepad::cmdEsc_Click() {
  if (recordChanged_ != nullptr && recordChanged_->isChecked() &&
      qve::MsgBox(LanguageUS::GetText(kMsgDiscardChanges), qve::vbYesNo) == qve::vbNo)
    return;
  Global::DialogCancelled = true;
  if (recordChanged_ != nullptr) recordChanged_->setChecked(false);
  secureTyping.Remove();
  hide();
}

void frmEditNotepad::cmdEditCat_Click() {
  Global::CategorySection = MemoRecord::kSection;
  secureTyping.Remove();
  frmEditCategories::ShowModal(this);
  secureTyping.Install();

  ctlCategory->clear();
  CATEGORIES::FillCategoryList(ctlCategory, MemoRecord::kSection, false, true);
  CATEGORIES::ListControl(ctlCategory).SetListIndex(CATEGORIES::ListControl(ctlCategory).IndexFromItemData(Global::NewCategoryId));
  // The memo's category is chosen anew, also when the same entry comes up again.
  Changed();
  if (refillOwnerCategories_) refillOwnerCategories_();
}
