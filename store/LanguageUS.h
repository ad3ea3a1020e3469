#pragma once
// The program's fixed English texts by number. Numbers without a text give "".
#include <string>

namespace LanguageUS {

// The text of message n as Windows-1252 bytes. Negative numbers are not folded: callers
// holding an error code pass its absolute value.
std::string GetText(double n);

// The maker's web address (settings key "Maker/WebAddress"), which completes message 94.
std::string MakerWebAddress();
// The address used while the setting is absent.
inline constexpr const char* kDefaultMakerWebAddress = "http://www.zendrevo.com";

}  // namespace LanguageUS
