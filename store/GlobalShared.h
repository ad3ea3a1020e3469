#pragma once
// Small routines that the windows of every section call: a combo box's drop-down,
// checks of user input, text clean-ups, amount formatting, the busy state around long
// operations and the placement of the overlay text editor. None touches the database.
// Texts are Windows-1252 byte strings.
#include <QDate>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/variant.h"

class QComboBox;
class QLineEdit;
class QWidget;

namespace Global {

// The control that the overlay text editor covers while it is open.
extern QPointer<QWidget> EditTextSource;

// Hand-over variables of the small shared dialogs: the caller sets what a dialog reads
// before showing it and reads what the dialog wrote after it has closed.
// The input box: the typed text ("" at Cancel); the date dialog: the chosen date (a
// Date value) or 0 at Cancel. Other dialogs hand over texts or folders through it too.
extern qve::Variant DialogResult;
// The input box or the overlay editor was cancelled.
extern bool DialogCancelled;
// The date dialog's "Archive deleted records" at OK.
extern bool ArchiveDeleted;
// Set while code fills controls, so their change handlers do nothing; the search dialog
// also sets it while a search runs.
extern bool SkipEvents;
// -1 asks a running search to stop after its current row; 0 otherwise.
extern int16_t SearchAborted;
// The record being edited is a new one.
extern bool RecordIsNew;
// The section code whose category list the category editor edits (11, 14, 15, 17-19).
extern int32_t CategorySection;
// The number that the category editor's last New gave, else 0.
extern int32_t NewCategoryId;
// The form that uses the overlay editor: it owns a hidden QCheckBox child whose
// objectName is "recordChanged", which the editor ticks on a change by the user and
// clears at Esc.
extern QPointer<QWidget> EditTextOwner;
// The overlay editor's text (in: to edit; out: the edited text at OK) and the caption
// of its margin label. Windows-1252.
extern std::string EditTextText;
extern std::string EditTextMargin;
// 1: the editor is taller than the covered box by the height of its button row.
extern uint8_t EditTextButtonRow;

// Opens (show true) or closes the combo box's list.
void ShowComboDropDown(QComboBox* combo, bool show);

// A date as the user may type it in the regional settings: the short or the long date
// form, day and month with or without leading zeros, the year with two or four digits
// (two-digit years fall in 1930 to 2029). Blanks around the text are ignored.
std::optional<QDate> ParseUserDate(const QString& text);

// True (bad) when the box holds text that is no date; then message 49 has been shown.
// An empty box is good.
bool CheckDateField(QLineEdit* textBox);

// Places the overlay text editor over the control, shifted by dx and dy twips, and shows
// it modally; does nothing while the editor is open already or no shell is installed.
// Offsets 0, 0 cover the control exactly: the shell finds the control's place on the
// screen itself, so callers do not add their window's position.
void ShowEditTextAt(QWidget* control, bool showSubject, int32_t dx, int32_t dy);

// Removes the leading characters of code 0 to 32; returns the same text.
std::string& TrimLeadingControlChars(std::string& text);

// The value with two decimals and the regional decimal separator, without thousands
// separators ("0.00"); a value that is not a number gives the form of 0.
std::string FormatAmount(const qve::Variant& value);

// Marks a long operation: sets TimeOut::ModalBusy, disables the main window and the
// given window and shows the hourglass over it while busy; undoes that otherwise.
void SetBusy(QWidget* form, bool busy);

// Mode -1: digits only; 0: letters and digits; 1: letters only. Letters are A-Z and
// a-z only.
bool IsCharClass(uint8_t code, int32_t mode);

// Syntax checks. Each first trims blanks at both ends of the text and leaves the
// trimmed text in it; an empty text is invalid.
bool IsValidEmail(std::string& text);
bool IsValidWebAddress(std::string& text);  // "www." addresses
bool IsDigitsOnly(std::string& text);       // digits and blanks
bool IsValidPhone(std::string& text);

// Removes every " ", "(", ")", "-", "/" and "+".
std::string StripPhoneChars(const std::string& text);
// Removes every blank.
std::string RemoveSpaces(const std::string& text);

}  // namespace Global
