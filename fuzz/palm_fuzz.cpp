// Feeds arbitrary bytes to the Palm file reader: the head's fields, then address and
// datebook records until the bytes run out. A reader may only stop with PalmReadError.
#include <cstddef>
#include <cstdint>
#include <string>

#include "importers/PalmReader.h"

using namespace ImportPalm;

namespace {

void ReadHeadFields(PalmFile& f) {
  ReadVersionTag(f);
  ReadCString(f);
  ReadCString(f);
  ReadLong(f);
  const int32_t categories = ReadLong(f);
  for (int32_t k = 0; k < categories; ++k) ReadCategoryEntry(f);
  for (int i = 0; i < 5; ++i) ReadLong(f);
  const int16_t fields = ToInt16(ReadShort(f));
  for (int16_t i = 0; i < fields; ++i) ToInt16(ReadShort(f));
  ReadLong(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  // The first byte picks what the rest is read as.
  PalmFile f(bytes);
  try {
    switch (data[0] % 3) {
      case 0:
        ReadHeadFields(f);
        while (f.Remaining() > 0) ReadAddressRecord(f);
        break;
      case 1:
        while (f.Remaining() > 0) ReadAddressRecord(f);
        break;
      default:
        while (f.Remaining() > 0) ReadDatebookRecord(f);
        break;
    }
  } catch (const PalmReadError&) {
  }
  return 0;
}
