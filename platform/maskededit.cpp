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

bool AllInCp1252(const QString& text) {
  for (const QChar c : text) {
    if (!InCp1252(c.unicode())) return false;
  }
  return true;
}

bool IsTypedText(const QKeyEvent& e) {
  if (e.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;
  const QString t = e.text();
  if (t.isEmpty()) return false;
  // By code point: a character beyond the basic plane (an emoji) is typed text as well.
  for (const char32_t c : t.toUcs4()) {
    if (!QChar::isPrint(c)) return false;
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
  Show(EntryCursor());
}

void MaskedLineEdit::SetMasked(bool masked) {
  masked_ = masked;
  Show(EntryCursor());
}

SecretText MaskedLineEdit::EntryBytes() const {
  SecretText bytes;
  bytes.reserve(entry_.size());
  // Every character of the entry is in the code page: the others are refused as typed.
  for (const char16_t c : entry_) bytes.push_back(static_cast<char>(UnicodeToCp1252(c)));
  return bytes;
}

void MaskedLineEdit::ClearEntry() {
  WipeEntry();
  Show(0);
  emit entryChanged();
}

void MaskedLineEdit::ReplaceSelection(const QString& text) {
  Replace(SelectionStartOrCursor(), SelectionLength(), text);
}

void MaskedLineEdit::RemoveSelection() {
  if (hasSelectedText()) Replace(SelectionStartOrCursor(), SelectionLength(), QString());
}

int MaskedLineEdit::SelectionStartOrCursor() const {
  if (wholeSelected_ && hasSelectedText()) return 0;
  return offset_ + (hasSelectedText() ? selectionStart() : cursorPosition());
}

int MaskedLineEdit::SelectionLength() const {
  if (!hasSelectedText()) return 0;
  return wholeSelected_ ? Length() : static_cast<int>(selectedText().size());
}

void MaskedLineEdit::SelectWholeEntry() {
  selectAll();
  wholeSelected_ = Length() > kShownCharacters;
}

// Moves the caret to an entry position, bringing another part of the entry into the
// window when it lies outside.
void MaskedLineEdit::MoveTo(int entryCursor) {
  entryCursor = std::clamp(entryCursor, 0, Length());
  const int shown = static_cast<int>(text().size());
  if (entryCursor >= offset_ && entryCursor <= offset_ + shown) {
    setCursorPosition(entryCursor - offset_);
    return;
  }
  Show(entryCursor);
}

void MaskedLineEdit::Replace(int start, int length, const QString& text) {
  const int size = Length();
  start = std::clamp(start, 0, size);
  length = std::clamp(length, 0, size - start);
  const int room = std::max(0, maxLength() - (size - length));
  if (!AllInCp1252(text)) {
    emit characterRefused();
    return;
  }
  const QString inserted = text.left(room);
  if (length == 0 && inserted.isEmpty()) return;

  std::basic_string<char16_t, std::char_traits<char16_t>, CleansingAllocator<char16_t>> next;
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
  wholeSelected_ = false;
  cursor = std::clamp(cursor, 0, Length());
  // The window keeps the caret away from its edges where the entry allows.
  const int count = std::min(Length(), kShownCharacters);
  offset_ = std::clamp(cursor - kShownCharacters / 2, 0, Length() - count);
  QString shown = text();
  const QString display = masked_ ? QString(count, mask_)
                                  : QString::fromUtf16(entry_.data() + offset_, static_cast<qsizetype>(count));
  QLineEdit::setText(display);
  setCursorPosition(cursor - offset_);
  WipeUnshared(shown);
}

void MaskedLineEdit::WipeEntry() {
  if (!entry_.empty()) OPENSSL_cleanse(entry_.data(), entry_.size() * sizeof(char16_t));
  entry_.clear();
}

void MaskedLineEdit::keyPressEvent(QKeyEvent* e) {
  const bool mark = e->modifiers().testFlag(Qt::ShiftModifier);
  const bool word = e->modifiers().testFlag(Qt::ControlModifier);
  const bool whole = wholeSelected_;
  wholeSelected_ = false;
  if (e->matches(QKeySequence::SelectAll)) {
    SelectWholeEntry();
  } else if (e->matches(QKeySequence::Paste)) {
    wholeSelected_ = whole;
    ReplaceSelection(FirstLine(clipboard::GetText()));
  } else if (e->matches(QKeySequence::Copy) || e->matches(QKeySequence::Cut) ||
             e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo)) {
    wholeSelected_ = whole;  // not for a secret: nothing changes
  } else if (e->key() == Qt::Key_Backspace) {
    wholeSelected_ = whole;
    if (hasSelectedText()) RemoveSelection();
    else if (EntryCursor() > 0) Replace(EntryCursor() - 1, 1, QString());
  } else if (e->key() == Qt::Key_Delete) {
    wholeSelected_ = whole;
    if (hasSelectedText()) RemoveSelection();
    else Replace(EntryCursor(), 1, QString());
  } else if (e->key() == Qt::Key_Left) {
    // A masked entry has no words to jump between: Ctrl moves to the end. A marked move
    // stays inside the window shown.
    if (mark) word ? home(true) : cursorBackward(true, 1);
    else if (word) MoveTo(0);
    else if (cursorPosition() > 0) cursorBackward(false, 1);
    else MoveTo(EntryCursor() - 1);
  } else if (e->key() == Qt::Key_Right) {
    if (mark) word ? end(true) : cursorForward(true, 1);
    else if (word) MoveTo(Length());
    else if (cursorPosition() < text().size()) cursorForward(false, 1);
    else MoveTo(EntryCursor() + 1);
  } else if (e->key() == Qt::Key_Home) {
    if (mark) home(true); else MoveTo(0);
  } else if (e->key() == Qt::Key_End) {
    if (mark) end(true); else MoveTo(Length());
  } else if (IsTypedText(*e)) {
    wholeSelected_ = whole;
    ReplaceSelection(e->text());
  } else {
    wholeSelected_ = whole;  // Shift and the like leave the selection as it is
    e->ignore();  // Enter, Esc, Tab and the rest belong to the window
    return;
  }
  e->accept();
}

void MaskedLineEdit::inputMethodEvent(QInputMethodEvent* e) { e->ignore(); }

void MaskedLineEdit::mousePressEvent(QMouseEvent* e) {
  wholeSelected_ = false;
  QLineEdit::mousePressEvent(e);
}

void MaskedLineEdit::mouseReleaseEvent(QMouseEvent* e) {
  // No copy to, and no paste from, the window system's selection.
  e->accept();
}

void MaskedLineEdit::mouseDoubleClickEvent(QMouseEvent* e) {
  SelectWholeEntry();
  e->accept();
}

}  // namespace qve
