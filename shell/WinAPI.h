#pragma once
// Dialling through the desktop's telephony handler. Texts are Windows-1252 byte strings.
#include <string>

namespace WinAPI {

// Asks the desktop to call the number (a "tel:" address, every character but letters,
// digits and "-._~" escaped). A number of nothing but blanks shows message 165. The
// contact's name has no place in such an address; the handler is not asked how it went.
void DialNumber(const std::string& number, const std::string& contactName);

}  // namespace WinAPI
