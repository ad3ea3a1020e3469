#include "importers/PalmReader.h"

namespace ImportPalm {

void PalmFile::Need(size_t n) const {
  if (n > Remaining()) throw PalmReadError("Input past end of file");
}

uint8_t PalmFile::Byte() {
  Need(1);
  return static_cast<uint8_t>(bytes_[pos_++]);
}

int16_t ToInt16(int32_t value) {
  if (value > 32767 || value < -32768) throw PalmReadError("Overflow");
  return static_cast<int16_t>(value);
}

int32_t ReadLong(PalmFile& f) {
  f.Need(4);
  const uint32_t b1 = f.Byte(), b2 = f.Byte(), b3 = f.Byte(), b4 = f.Byte();
  // The negative values -16777216..-1 all read as 0; the others below zero overflow.
  if (b4 == 255) return 0;
  if (b4 >= 128) throw PalmReadError("Overflow");
  return static_cast<int32_t>(((b4 * 256 + b3) * 256 + b2) * 256 + b1);
}

int32_t ReadShort(PalmFile& f) {
  f.Need(2);
  const int32_t b1 = f.Byte();
  return b1 + 256 * f.Byte();
}

std::string ReadChars(PalmFile& f, int16_t n) {
  if (n < 0) throw PalmReadError("Invalid length");
  f.Need(static_cast<size_t>(n));
  std::string text;
  text.reserve(static_cast<size_t>(n));
  for (int16_t i = 0; i < n; ++i) text.push_back(static_cast<char>(f.Byte()));
  return text;
}

std::string ReadCString(PalmFile& f) {
  int32_t length = f.Byte();
  if (length == 0) return "";
  if (length == 255) length = ToInt16(ReadShort(f));
  return ReadChars(f, static_cast<int16_t>(length));
}

std::string ReadVersionTag(PalmFile& f) {
  f.Need(4);
  const int b1 = f.Byte(), b2 = f.Byte(), b3 = f.Byte(), b4 = f.Byte();
  return std::string(1, static_cast<char>(b4)) + std::string(1, static_cast<char>(b3)) + std::to_string(b2) +
         std::to_string(b1);
}

int32_t ReadIntField(PalmFile& f) {
  ReadLong(f);  // the field type, not tested
  return ReadLong(f);
}

bool ReadBoolField(PalmFile& f) { return ReadIntField(f) == 1; }

std::string ReadStringField(PalmFile& f) {
  ReadLong(f);  // the field type
  ReadLong(f);  // a further Long that carries nothing
  return ReadCString(f);
}

PalmCategoryEntry ReadCategoryEntry(PalmFile& f) {
  PalmCategoryEntry e;
  e.Index = ReadLong(f);
  e.Id = ReadLong(f);
  e.DirtyFlag = ReadLong(f);
  e.LongName = ReadCString(f);
  e.ShortName = ReadCString(f);
  return e;
}

PalmPhoneEntry ReadPhoneEntry(PalmFile& f) {
  PalmPhoneEntry p;
  p.Label = ToInt16(ReadIntField(f));
  p.Phone = ReadStringField(f);
  return p;
}

PalmAddressRecord ReadAddressRecord(PalmFile& f) {
  PalmAddressRecord r;
  r.RecordID = ReadIntField(f);
  r.Status = ReadIntField(f);
  r.Position = ReadIntField(f);
  r.LastName = ReadStringField(f);
  r.FirstName = ReadStringField(f);
  r.Title = ReadStringField(f);
  r.Company = ReadStringField(f);
  for (PalmPhoneEntry& p : r.Phones) p = ReadPhoneEntry(f);
  r.Address = ReadStringField(f);
  r.City = ReadStringField(f);
  r.State = ReadStringField(f);
  r.Zip = ReadStringField(f);
  r.Country = ReadStringField(f);
  r.Note = ReadStringField(f);
  r.Private = ReadBoolField(f);
  r.Category = ReadIntField(f);
  r.Custom1 = ReadStringField(f);
  r.Custom2 = ReadStringField(f);
  r.Custom3 = ReadStringField(f);
  r.Custom4 = ReadStringField(f);
  r.DisplayPhone = ReadIntField(f);
  return r;
}

PalmRepeatClass ReadClassEntry(PalmFile& f) {
  PalmRepeatClass c;
  c.Constant = ReadShort(f);
  c.NameLength = ToInt16(ReadShort(f));
  c.Name = ReadChars(f, c.NameLength);
  return c;
}

PalmRepeatBrandData ReadRepeatBrandData(PalmFile& f, int32_t brand) {
  PalmRepeatBrandData d;
  switch (brand) {
    case 1:
      d.DayIndex = ReadLong(f);
      break;
    case 2:
      d.DayIndex = ReadLong(f);
      d.DaysMask = std::string(1, static_cast<char>(f.Byte()));
      break;
    case 3:
      d.DayIndex = ReadLong(f);
      d.WeekIndex = ReadLong(f);
      break;
    case 4:
      d.DayNumber = ReadLong(f);
      break;
    case 5:
      d.DayNumber = ReadLong(f);
      d.MonthIndex = ReadLong(f);
      break;
    case 6:
      d.DayIndex = ReadLong(f);
      d.WeekIndex = ReadLong(f);
      d.MonthIndex = ReadLong(f);
      break;
    default:
      break;
  }
  return d;
}

PalmRepeatEvent ReadRepeatEvent(PalmFile& f) {
  PalmRepeatEvent e;
  ReadLong(f);  // the field type
  e.ExceptionCount = ReadShort(f);
  // Each exception date is a Long: a count the bytes left cannot hold stops here.
  f.Need(static_cast<size_t>(e.ExceptionCount) * 4);
  for (int32_t i = 0; i < e.ExceptionCount; ++i) e.LastException = ReadLong(f);
  e.RepeatFlag = ReadShort(f);
  if (e.RepeatFlag == 65535) e.Class = ReadClassEntry(f);
  if (e.RepeatFlag != 0) {
    e.Brand = ReadLong(f);
    e.Interval = ReadLong(f);
    e.EndDate = ReadLong(f);
    e.FirstDayOfWeek = ReadLong(f);
    e.BrandData = ReadRepeatBrandData(f, e.Brand);
  }
  return e;
}

PalmDatebookRecord ReadDatebookRecord(PalmFile& f) {
  PalmDatebookRecord r;
  r.RecordID = ReadIntField(f);
  r.Status = ReadIntField(f);
  r.Position = ReadIntField(f);
  r.StartTime = ReadIntField(f);
  r.EndTime = ReadIntField(f);
  r.Description = ReadStringField(f);
  r.Duration = ReadIntField(f);
  r.Note = ReadStringField(f);
  r.Untimed = ReadBoolField(f);
  r.Private = ReadBoolField(f);
  r.Category = ReadIntField(f);
  r.AlarmSet = ReadBoolField(f);
  r.AlarmAdvUnits = ReadIntField(f);
  r.AlarmAdvType = ReadIntField(f);
  r.Repeat = ReadRepeatEvent(f);
  return r;
}

}  // namespace ImportPalm
