#pragma once
// Name folding and bucketing of sort names, random filler texts, and the system's
// time-zone offsets. (The program's other shared routines are in GlobalShared.h.)
#include <cstdint>
#include <string>

namespace Global {

// The letter code 0..26 of a text's first character: A..Z give 1..26, the accented
// Latin-1 capitals the code of their base letter (ß counts as S), everything else 0.
// Lower-case letters are upper-cased first, one character at a time.
int LetterIndex(const std::string& text);

// The text upper-cased with every byte above 128 folded to its base capital letter, or to
// "@" when it is no letter. Müller becomes MULLER, Straße STRASE.
std::string FoldAccents(const std::string& text);

// The NameBucket 0..36 of a sort name: (31 * L1 + L2) \ 23 of the letter codes of its
// first two characters.
int GetNameBucket(const std::string& name);

// 8 * blocks random bytes from the cryptographic generator.
std::string RandomBlocks(int32_t blocks);
// 9 to 16 random bytes from the cryptographic generator.
std::string RandomText();

// The system time zone's offsets from universal time, in minutes (east positive): the
// standard offset and the extra offset of its daylight time. Filled by GetTimeZoneOffsets.
// (CONVERSION::UtcToLocal converts by the zone's own changeover rules and needs neither.)
extern int32_t ZoneOffsetMinutes;
extern int32_t DaylightOffsetMinutes;
void GetTimeZoneOffsets();

}  // namespace Global
