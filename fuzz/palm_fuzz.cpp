// Feeds arbitrary bytes to the Palm file reader: the head's fields, then address,
// datebook, to-do and memo records until the bytes run out, each datebook, to-do and
// memo record also mapped as its import maps it (a datebook rule expanded over the year
// of its start). A reader or a mapping may only stop with PalmReadError.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "calendar/CALENDAR_Redo.h"
#include "importers/PalmDatebookImport.h"
#include "importers/PalmMemoImport.h"
#include "importers/PalmReader.h"
#include "importers/PalmTodoImport.h"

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

void MapDatebook(PalmFile& f) {
  const MappedAppointment m = MapDatebookRecord(ReadDatebookRecord(f), 0);
  CALENDAR::BuildAppoRecord(m.fields);
  if (m.redo.empty()) return;
  const int32_t day = m.start >= 0 ? m.start / 1440 : -((-m.start + 1439) / 1440);
  std::vector<int32_t> starts;
  CALENDAR::ExpandRedo(day * 1440, (day + 366) * 1440, m.start - day * 1440, m.redo, starts);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  // The first byte picks what the rest is read as.
  PalmFile f(bytes);
  try {
    switch (data[0] % 6) {
      case 0:
        ReadHeadFields(f);
        while (f.Remaining() > 0) ReadAddressRecord(f);
        break;
      case 1:
        while (f.Remaining() > 0) ReadAddressRecord(f);
        break;
      case 2:
        while (f.Remaining() > 0) MapDatebook(f);
        break;
      case 3:
        while (f.Remaining() > 0) MapTodoRecord(ReadTodoRecord(f));
        break;
      case 4:
        while (f.Remaining() > 0) SplitMemoText(ReadMemoRecord(f).Text);
        break;
      default:
        ReadHeadFields(f);
        while (f.Remaining() > 0) MapDatebook(f);
        break;
    }
  } catch (const PalmReadError&) {
  }
  return 0;
}
