#pragma once
// The context menu of the text boxes that show a contact or a confidential entry: a right
// click selects the token under the caret, classifies it (mail address, web address, phone
// number, ...) and offers the commands that fit it. The menu itself is the main window's
// mnuAddressBoxRC; its items call the commands here with the text the menu was opened for.
// Texts are Windows-1252 byte strings.
#include <string>

class QWidget;

namespace Menus {

// Classifies the selection of a QLineEdit, QTextEdit or QPlainTextEdit, keeps the
// selected text in Global::DialogResult (until another shared dialog overwrites it) and
// pops up the address-box menu at the cursor. Nothing pops up when the selection is empty
// or no main window exists.
void AddressBoxPopup(QWidget* textBox);

// Puts the text without its blanks on the clipboard and starts the 30-second wipe afresh;
// an empty text does nothing.
void CopyWithoutSpaces(const std::string& text);

// Opens "mailto:" and the address with the desktop's mail program; an address that is no
// valid e-mail address shows message 164 instead.
void SendMail(const std::string& text);

// Lets the user edit the number in an input box (title "Dial"), strips blanks, brackets,
// dashes, slashes and "+" from the answer and dials it; an empty number or answer ends it.
void DialPrompt(const std::string& number, const std::string& contactName);

// Opens "http://" and the text with the desktop's browser.
void OpenWebsite(const std::string& text);

}  // namespace Menus
