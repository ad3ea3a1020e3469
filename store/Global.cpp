#include "store/Global.h"

#include <QChar>
#include <QDateTime>
#include <QTimeZone>
#include <cctype>
#include <stdexcept>

#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/crypto.h"
#include "platform/random.h"
#include "platform/vb.h"

namespace Global {

int32_t ZoneOffsetMinutes = 0;
int32_t DaylightOffsetMinutes = 0;

namespace {

// Letter codes of the Windows-1252 capitals 192..223 (À..ß); 215 (×) is no letter.
constexpr int kLatin1Capitals[32] = {
    1, 1, 1, 1, 1, 1, 1,   // À Á Â Ã Ä Å Æ
    3,                     // Ç
    5, 5, 5, 5,            // È É Ê Ë
    9, 9, 9, 9,            // Ì Í Î Ï
    4,                     // Ð
    14,                    // Ñ
    15, 15, 15, 15, 15,    // Ò Ó Ô Õ Ö
    0,                     // ×
    15,                    // Ø
    21, 21, 21, 21,        // Ù Ú Û Ü
    25,                    // Ý
    20,                    // Þ
    19};                   // ß

// The simple (one character to one character) upper case of one byte; ß stays ß and a
// capital the code page lacks leaves the byte as it was.
unsigned char UpperByte(unsigned char byte) {
  const char16_t upper = QChar(qve::Cp1252ToUnicode(byte)).toUpper().unicode();
  const unsigned char back = qve::UnicodeToCp1252(upper);
  return (back == '?' && upper != u'?') ? byte : back;
}

std::string RandomBytesOfLength(size_t n) {
  std::string out(n, '\0');
  if (n > 0 && !qve::crypto::RNG_KeyGenerate(reinterpret_cast<uint8_t*>(out.data()), n)) {
    throw std::runtime_error("the cryptographic random generator failed");
  }
  return out;
}

}  // namespace

int LetterIndex(const std::string& text) {
  if (text.empty()) return 0;
  const unsigned char c = UpperByte(static_cast<unsigned char>(text[0]));
  if (c >= 'A' && c <= 'Z') return c - 64;
  if (c >= 192 && c <= 223) return kLatin1Capitals[c - 192];
  return 0;
}

std::string FoldAccents(const std::string& text) {
  if (text.empty()) return text;
  std::string folded = text;
  for (char& ch : folded) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte > 128) ch = static_cast<char>(64 + LetterIndex(std::string(1, ch)));
  }
  // Only bytes up to 128 are left, so upper-casing touches a..z alone.
  for (char& ch : folded) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return folded;
}

int GetNameBucket(const std::string& name) {
  const int first = LetterIndex(name);
  const int second = name.size() >= 2 ? LetterIndex(name.substr(1, 1)) : 0;
  return (31 * first + second) / 23;
}

std::string RandomBlocks(int32_t blocks) {
  return RandomBytesOfLength(blocks > 0 ? static_cast<size_t>(8) * static_cast<size_t>(blocks) : 0);
}

std::string RandomText() {
  const auto n = static_cast<size_t>(qve::vb::Int(qve::Rnd() * 8.0)) + 9;
  return RandomBytesOfLength(n);
}

void GetTimeZoneOffsets() {
  const QTimeZone zone = QTimeZone::systemTimeZone();
  const QDateTime now = qve::clock::CurrentDateTime();
  ZoneOffsetMinutes = zone.standardTimeOffset(now) / 60;
  DaylightOffsetMinutes = 0;
  if (!zone.hasDaylightTime()) return;
  int daylight = zone.daylightTimeOffset(now);
  if (daylight == 0) {
    // Standard time now: the daylight offset is the one of the next daylight period.
    const QTimeZone::OffsetData next = zone.nextTransition(now);
    if (next.atUtc.isValid()) daylight = next.daylightTimeOffset;
  }
  DaylightOffsetMinutes = daylight / 60;
}

}  // namespace Global
