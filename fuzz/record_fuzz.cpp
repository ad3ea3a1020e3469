// Arbitrary bytes as stored records, single fields, typed values and enciphered values.
// The readers must never crash, read out of bounds, show a message or throw for an array
// large enough for every field number; an enciphered record must decode exactly as its
// plain bytes do.
#include <QLocale>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/crypto.h"
#include "platform/msgbox.h"
#include "platform/variant.h"
#include "store/CRY.h"
#include "store/Record_Get.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  if (!qve::crypto::LoadProviders()) std::abort();
  // The readers show no message; one would be a finding.
  qve::SetMsgBoxHandler([](const std::string&, int, const std::string&) -> int { __builtin_trap(); });
  // A fixed key pool, so enciphered values get past the cipher's first check.
  CRY::KeyPoolBytes.resize(270);
  for (size_t i = 0; i < CRY::KeyPoolBytes.size(); ++i) CRY::KeyPoolBytes[i] = static_cast<uint8_t>(i * 37 + 11);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  std::vector<qve::Variant> grown;
  Record_Get::DecodeRecord(grown, text, false);
  Check(grown.size() <= 256);
  std::vector<qve::Variant> sized(256);
  Record_Get::DecodeRecord(sized, text, false);

  // The same bytes taken as a stored, enciphered value (almost always refused)...
  std::vector<qve::Variant> deciphered(256);
  Record_Get::DecodeRecord(deciphered, text, true);
  CRY::DecryptIndexedText(qve::Variant(text));
  // A refused value deciphers to one character of code 0; an accepted one (an empty text
  // included) is never longer than its cipher text.
  Check(CRY::DecipheredBytes.size() <= std::max<size_t>(1, text.size() > 10 ? text.size() - 10 : 0));

  // ...and enciphered for real, which must decode exactly as the plain record.
  if (size > 0 && size <= 4096) {
    const std::string stored = CRY::CryptField(1, qve::Variant(text));
    std::vector<qve::Variant> roundTrip(256);
    Record_Get::DecodeRecord(roundTrip, stored, true);
    Check(roundTrip == sized);
  }

  if (size > 0) {
    const std::string rest = text.substr(1);
    const Record_Get::FieldText field = Record_Get::GetField(rest, data[0]);
    // An empty or damaged record gives no value.
    Check((field.type != 0 && field.type != 99) || field.value.empty());
    Record_Get::DecodeValue(rest, data[0]);
  }
  Record_Get::DecodeTypedValue(text);
  return 0;
}
