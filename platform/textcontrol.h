#pragma once
// The focused control's text and selection, as the typing hook and the Edit commands
// see them. Text controls are line edits (also of editable combo boxes), plain and rich
// text edits and masked entries (MaskedLineEdit, whose entry can be written but is read
// through here only when it was made copyable). Read-only controls can be read but not changed.
#include <QString>
#include <optional>

class QWidget;

namespace qve::textcontrol {

// The focused widget of the active window, or null.
QWidget* FocusedControl();

// Replaces the control's selection (or inserts at the caret) by text, leaving the caret
// after it with nothing selected, as typing does. False when the control has no text
// that may be changed.
bool ReplaceSelection(QWidget* control, const QString& text);

// The selected text; nullopt when the control has no text that may be read.
std::optional<QString> SelectedText(QWidget* control);

// Removes the selection; false when the control has no text that may be changed.
bool RemoveSelection(QWidget* control);

// True when the control's text may be changed, or read.
bool IsWritable(QWidget* control);
bool IsReadable(QWidget* control);

}  // namespace qve::textcontrol
