#include "platform/maskededit.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <algorithm>
#include <openssl/crypto.h>

#include "platform/clipboard.h"
#include "platform/cp1252.h"

namespace qve {
namespace {

// Overwrites a text the caller holds alone (the widget has let go of it).
void WipeUnshared(QString& text) {
  if (!text.isEmpty() && text.isDetached()) OPENSSL_cleanse(text.data(), static_cast<size_t>(text.size()) * sizeof(QChar));
  text.clear();
}

// A pasted text up to its first line break, as a one-line box takes it.
QString FirstLine(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text.at(i) == QLatin1Char('\r') || text.at(i) == QLatin1Char('\n')) return text.left(i);
  }
  return text;
}

bool IsTypedText(const QKeyEvent& e) {
  if (e.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;
  const QString t = e.text();
  if (t.isEmpty()) return false;
  for (const QChar c : t) {
    if (!c.isPrint()) return false;
  }
  return true;
}

}  // namespace

MaskedLineEdit::MaskedLineEdit(QWidget* parent) : QLineEdit(parent) {
  // Nothing may reach the entry past the handlers below.
  setAttribute(Qt::WA_InputMethodEnabled, false);
  setContextMenuPolicy(Qt::NoContextMenu);
  setDragEnabled(false);
  setAcceptDrops(false);
}

MaskedLineEdit::~MaskedLineEdit() {
  WipeEntry();
  QString shown = text();
  QLineEdit::setText(QString());
  WipeUnshared(shown);
}

void MaskedLineEdit::SetMaskCharacter(QChar mask) {
  mask_ = mask;
  Show(cursorPosition());
}

void MaskedLineEdit::SetMasked(bool masked) {
  masked_ = masked;
  Show(cursorPosition());
}

std::string MaskedLineEdit::EntryBytes() const {
  std::string bytes;
  bytes.reserve(entry_.size());
  for (size_t i = 0; i < entry_.size(); ++i) {
    const char16_t c = entry_[i];
    if (QChar::isHighSurrogate(c) && i + 1 < entry_.size() && QChar::isLowSurrogate(entry_[i + 1])) ++i;
    bytes.push_back(static_cast<char>(UnicodeToCp1252(c)));
  }
  return bytes;
}

QString MaskedLineEdit::SelectedEntry() const {
  if (!hasSelectedText()) return QString();
  const int start = std::clamp(selectionStart(), 0, Length());
  const int length = std::clamp(static_cast<int>(selectedText().size()), 0, Length() - start);
  return QString::fromUtf16(entry_.data() + start, length);
}

QString MaskedLineEdit::Entry() const {
  return QString::fromUtf16(entry_.data(), static_cast<qsizetype>(entry_.size()));
}

void MaskedLineEdit::ClearEntry() {
  WipeEntry();
  Show(0);
  emit entryChanged();
}

void MaskedLineEdit::ReplaceSelection(const QString& text) {
  Replace(SelectionStartOrCursor(), static_cast<int>(selectedText().size()), text);
}

void MaskedLineEdit::RemoveSelection() {
  if (hasSelectedText()) Replace(SelectionStartOrCursor(), static_cast<int>(selectedText().size()), QString());
}

int MaskedLineEdit::SelectionStartOrCursor() const {
  return hasSelectedText() ? selectionStart() : cursorPosition();
}

void MaskedLineEdit::Replace(int start, int length, const QString& text) {
  const int size = Length();
  start = std::clamp(start, 0, size);
  length = std::clamp(length, 0, size - start);
  const int room = std::max(0, maxLength() - (size - length));
  const QString inserted = text.left(room);
  if (length == 0 && inserted.isEmpty()) return;

  std::u16string next;
  next.reserve(static_cast<size_t>(size - length + inserted.size()));
  next.append(entry_, 0, static_cast<size_t>(start));
  next.append(reinterpret_cast<const char16_t*>(inserted.utf16()), static_cast<size_t>(inserted.size()));
  next.append(entry_, static_cast<size_t>(start + length), std::u16string::npos);
  WipeEntry();
  entry_ = std::move(next);
  Show(start + static_cast<int>(inserted.size()));
  emit entryChanged();
}

void MaskedLineEdit::Show(int cursor) {
  QString shown = text();
  const QString display = masked_ ? QString(Length(), mask_)
                                  : QString::fromUtf16(entry_.data(), static_cast<qsizetype>(entry_.size()));
  QLineEdit::setText(display);
  setCursorPosition(std::clamp(cursor, 0, Length()));
  WipeUnshared(shown);
}

void MaskedLineEdit::WipeEntry() {
  if (!entry_.empty()) OPENSSL_cleanse(entry_.data(), entry_.size() * sizeof(char16_t));
  entry_.clear();
}

void MaskedLineEdit::keyPressEvent(QKeyEvent* e) {
  const bool mark = e->modifiers().testFlag(Qt::ShiftModifier);
  const bool word = e->modifiers().testFlag(Qt::ControlModifier);
  const bool changes = e->matches(QKeySequence::Paste) || e->key() == Qt::Key_Backspace ||
                       e->key() == Qt::Key_Delete || IsTypedText(*e);
  if (isReadOnly() && changes) {
    // A locked box shows an entry; keys do not change it.
    e->ignore();
    return;
  }
  if (e->matches(QKeySequence::SelectAll)) {
    selectAll();
  } else if (e->matches(QKeySequence::Paste)) {
    ReplaceSelection(FirstLine(clipboard::GetText()));
  } else if (e->matches(QKeySequence::Copy) || e->matches(QKeySequence::Cut) ||
             e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo)) {
    // Not for a secret.
  } else if (e->key() == Qt::Key_Backspace) {
    if (hasSelectedText()) RemoveSelection();
    else if (cursorPosition() > 0) Replace(cursorPosition() - 1, 1, QString());
  } else if (e->key() == Qt::Key_Delete) {
    if (hasSelectedText()) RemoveSelection();
    else Replace(cursorPosition(), 1, QString());
  } else if (e->key() == Qt::Key_Left) {
    // A masked entry has no words to jump between: Ctrl moves to the end.
    if (word) home(mark); else cursorBackward(mark, 1);
  } else if (e->key() == Qt::Key_Right) {
    if (word) end(mark); else cursorForward(mark, 1);
  } else if (e->key() == Qt::Key_Home) {
    home(mark);
  } else if (e->key() == Qt::Key_End) {
    end(mark);
  } else if (IsTypedText(*e)) {
    ReplaceSelection(e->text());
  } else {
    e->ignore();  // Enter, Esc, Tab and the rest belong to the window
    return;
  }
  e->accept();
}

void MaskedLineEdit::inputMethodEvent(QInputMethodEvent* e) { e->ignore(); }

void MaskedLineEdit::mouseReleaseEvent(QMouseEvent* e) {
  // No copy to, and no paste from, the window system's selection.
  e->accept();
}

void MaskedLineEdit::mouseDoubleClickEvent(QMouseEvent* e) {
  selectAll();
  e->accept();
}

}  // namespace qve
