#include "platform/textcontrol.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include "platform/maskededit.h"

namespace qve::textcontrol {
namespace {

// The line edit behind a control: the control itself or an editable combo box's.
QLineEdit* LineEditOf(QWidget* control) {
  if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit;
  if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->isEditable() ? combo->lineEdit() : nullptr;
  return nullptr;
}

template <typename Edit>
bool ReplaceInDocument(Edit* edit, const QString& text) {
  if (edit->isReadOnly()) return false;
  QTextCursor cursor = edit->textCursor();
  cursor.insertText(text);
  edit->setTextCursor(cursor);
  return true;
}

template <typename Edit>
QString SelectedInDocument(Edit* edit) {
  // Paragraph separators become line breaks.
  return edit->textCursor().selection().toPlainText();
}

}  // namespace

QWidget* FocusedControl() {
  QWidget* window = QApplication::activeWindow();
  return window ? window->focusWidget() : nullptr;
}

bool IsWritable(QWidget* control) {
  if (!control || !control->isEnabled()) return false;
  if (QLineEdit* edit = LineEditOf(control)) return !edit->isReadOnly();
  if (auto* edit = qobject_cast<QPlainTextEdit*>(control)) return !edit->isReadOnly();
  if (auto* edit = qobject_cast<QTextEdit*>(control)) return !edit->isReadOnly();
  return false;
}

bool IsReadable(QWidget* control) {
  if (!control) return false;
  if (auto* masked = qobject_cast<MaskedLineEdit*>(control)) return masked->IsEntryCopyable();
  return LineEditOf(control) || qobject_cast<QPlainTextEdit*>(control) || qobject_cast<QTextEdit*>(control);
}

bool ReplaceSelection(QWidget* control, const QString& text) {
  if (!IsWritable(control)) return false;
  if (auto* masked = qobject_cast<MaskedLineEdit*>(control)) {
    masked->ReplaceSelection(text);
    return true;
  }
  if (QLineEdit* edit = LineEditOf(control)) {
    // As typing: the validator and the length limit apply, and the change is an edit.
    edit->insert(text);
    return true;
  }
  if (auto* edit = qobject_cast<QPlainTextEdit*>(control)) return ReplaceInDocument(edit, text);
  if (auto* edit = qobject_cast<QTextEdit*>(control)) return ReplaceInDocument(edit, text);
  return false;
}

std::optional<QString> SelectedText(QWidget* control) {
  if (!IsReadable(control)) return std::nullopt;
  if (auto* masked = qobject_cast<MaskedLineEdit*>(control)) return masked->SelectedEntry();
  // A password box's selection is its own text, as the Edit commands need it.
  if (QLineEdit* edit = LineEditOf(control)) return edit->selectedText();
  if (auto* edit = qobject_cast<QPlainTextEdit*>(control)) return SelectedInDocument(edit);
  if (auto* edit = qobject_cast<QTextEdit*>(control)) return SelectedInDocument(edit);
  return std::nullopt;
}

bool RemoveSelection(QWidget* control) {
  if (!IsWritable(control)) return false;
  if (auto* masked = qobject_cast<MaskedLineEdit*>(control)) {
    masked->RemoveSelection();
    return true;
  }
  if (QLineEdit* edit = LineEditOf(control)) {
    if (edit->hasSelectedText()) edit->del();
    return true;
  }
  if (auto* edit = qobject_cast<QPlainTextEdit*>(control)) {
    edit->textCursor().removeSelectedText();
    return true;
  }
  if (auto* edit = qobject_cast<QTextEdit*>(control)) {
    edit->textCursor().removeSelectedText();
    return true;
  }
  return false;
}

}  // namespace qve::textcontrol
