// The selection classes of a text box and the amount-box filter.
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>
#include <functional>

#include "platform/cp1252.h"
#include "platform/maskededit.h"
#include "platform/variant.h"
#include "store/CONTROLS.h"
#include "store/GlobalShared.h"

namespace CONTROLS {

int16_t DecimalSeparator = 0;

namespace {

// A text box as the classification sees it: its text with one character per position
// (a line break is one "\n"), the selection, and a way to select.
struct TextBox {
  QString text;
  int selStart = 0;
  int selLength = 0;
  std::function<void(int start, int length)> select;
};

// QTextDocument's plain text keeps one character per cursor position: paragraph and line
// separators become "\n".
template <class Edit>
TextBox FromDocumentEdit(Edit* edit) {
  const QTextCursor cursor = edit->textCursor();
  return {edit->toPlainText(), cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart(),
          [edit](int start, int length) {
            QTextCursor c = edit->textCursor();
            c.setPosition(start);
            c.setPosition(start + length, QTextCursor::KeepAnchor);
            edit->setTextCursor(c);
          }};
}

std::optional<TextBox> AccessOf(QWidget* widget) {
  if (auto* line = qobject_cast<QLineEdit*>(widget)) {
    const int start = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
    // A copyable masked entry is classified by what it holds, not by its mask (one mask
    // character stands for each character, so the places agree).
    auto* masked = qobject_cast<qve::MaskedLineEdit*>(line);
    return TextBox{masked != nullptr && masked->IsEntryCopyable() ? masked->ShownEntry() : line->text(), start, int(line->selectedText().size()),
                   [line](int s, int n) {
                     if (n > 0) line->setSelection(s, n);
                     else line->setCursorPosition(s);
                   }};
  }
  if (auto* rich = qobject_cast<QTextEdit*>(widget)) return FromDocumentEdit(rich);
  if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) return FromDocumentEdit(plain);
  return std::nullopt;
}

bool IsLineBreak(QChar c) {
  return c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

// Characters of a token: code 32 or more in Windows-1252, and neither "," nor ";".
bool BelongsToToken(QChar c) {
  if (IsLineBreak(c)) return false;
  const unsigned char code = qve::UnicodeToCp1252(c.unicode());
  return code >= 32 && code != ',' && code != ';';
}

// Selects the token around the caret and returns it.
QString SelectTokenAtCaret(TextBox& box) {
  const QString& t = box.text;
  const int caret = std::clamp(box.selStart, 0, int(t.size()));
  int begin = caret;  // first character of the token
  while (begin > 0 && BelongsToToken(t[begin - 1])) --begin;
  int end = caret;  // one past its last character
  while (end < t.size() && BelongsToToken(t[end])) ++end;
  while (begin < end && t[begin] == u' ') ++begin;  // leading blanks go, trailing stay
  box.select(begin, end - begin);
  return t.mid(begin, end - begin);
}

int16_t ClassOf(const QString& candidate) {
  if (candidate.isEmpty()) return kSelNothing;
  // Each check trims the text it is given, so each gets its own copy.
  const std::string bytes = qve::ToBytes(candidate);
  std::string t = bytes;
  if (Global::IsValidEmail(t)) return kSelEmail;
  t = bytes;
  if (Global::IsValidWebAddress(t)) return kSelWebAddress;
  t = bytes;
  if (Global::IsDigitsOnly(t)) return kSelDigits;
  t = bytes;
  if (Global::IsValidPhone(t) && t.front() != '+') return kSelPhone;
  return kSelOther;
}

}  // namespace

int16_t ClassifySelection(QWidget* textBox) {
  std::optional<TextBox> box = AccessOf(textBox);
  if (!box) return kSelNothing;
  if (box->selLength == 0) return ClassOf(SelectTokenAtCaret(*box));

  QString selected = box->text.mid(box->selStart, box->selLength);
  // A selection that runs to the start of the next line ends in its line break: CR LF in a
  // line edit that was given both, one character in a text document. It is no part of
  // what is to be acted on; a lone CR is.
  int drop = 0;
  if (selected.endsWith(u"\r\n")) drop = 2;
  else if (!selected.isEmpty() && selected.back() != u'\r' && IsLineBreak(selected.back())) drop = 1;
  if (drop > 0) {
    selected.chop(drop);
    box->select(box->selStart, int(selected.size()));
  }
  if (std::any_of(selected.begin(), selected.end(), IsLineBreak)) return kSelLines;
  return ClassOf(selected);
}

void SetDecimalSeparatorFromLocale() {
  const QString point = QLocale().decimalPoint();
  DecimalSeparator = point.isEmpty() ? '.' : qve::UnicodeToCp1252(point.front().unicode());
}

std::string NumbersOnly(const std::string& text) {
  // The locale's number reader also takes "inf" and "nan", which are no amounts: a
  // number needs a digit.
  const bool hasE = text.find_first_of("eE") != std::string::npos;
  const bool hasDigit = text.find_first_of("0123456789") != std::string::npos;
  if (!hasE && hasDigit && qve::Variant(text).isNumeric()) return text;
  std::string kept;
  for (char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if ((code >= '0' && code <= '9') || code == DecimalSeparator) kept += c;
  }
  return kept;
}

int16_t NumbersOnlyBox(QLineEdit* box) {
  if (box == nullptr) return 0;
  box->setText(qve::FromBytes(NumbersOnly(qve::ToBytes(box->text()))));
  box->deselect();
  box->setCursorPosition(int(box->text().size()));
  return 0;
}

}  // namespace CONTROLS
