#pragma once
// Windows-1252 codec. Store texts are byte strings, one byte per character; windows
// show QString. The five bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) map to the C1 control characters of the same codes, so every byte value
// survives a round trip. A character outside the code page becomes "?".
#include <QString>
#include <string>

namespace qve {

// The Unicode code point of one Windows-1252 byte.
char16_t Cp1252ToUnicode(unsigned char byte);
// The byte of one UTF-16 code unit, or '?' when the code page lacks it.
unsigned char UnicodeToCp1252(char16_t code);

// True when the code page holds the UTF-16 code unit (a surrogate never is).
bool InCp1252(char16_t code);

std::string ToBytes(const QString& text);
QString FromBytes(const std::string& bytes);

}  // namespace qve
