#pragma once
// The standard input box: a prompt, a title, a line to type in with a default answer,
// OK and Cancel. It runs through RunModal, so tests drive it like any modal form.
#include <string>

namespace qve {

// The object name of the box, for tests that drive it.
inline constexpr const char* kInputBoxName = "InputBox";

// prompt, title and defaultText are Windows-1252 byte texts. Returns the typed answer,
// or "" when the box was cancelled or closed.
std::string InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText);

}  // namespace qve
