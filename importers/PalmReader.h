#pragma once
// The reader of Palm Desktop data files (address.dat, datebook.dat, memopad.dat,
// todo.dat): numbers, texts and typed fields, the head's category entries, and the
// address and datebook records with the datebook's repeat rule.
//
// A file is read strictly in order from its first byte. Every reader consumes exactly its
// bytes and leaves the position behind them. Each length and count is checked against the
// bytes left before anything is read or allocated, so a short or damaged file stops with
// PalmReadError instead of reading on; the readers catch nothing themselves.
// Texts are the file's bytes as they are (Windows-1252, one byte per character).
#include <cstdint>
#include <stdexcept>
#include <string>

namespace ImportPalm {

// Reading past the end of the file, or a number that overflows.
class PalmReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The open file: its bytes and the read position.
class PalmFile {
 public:
  explicit PalmFile(std::string bytes) : bytes_(std::move(bytes)) {}
  size_t Remaining() const { return bytes_.size() - pos_; }
  size_t Position() const { return pos_; }
  uint8_t Byte();
  // Fails before reading when fewer than n bytes are left.
  void Need(size_t n) const;

 private:
  std::string bytes_;
  size_t pos_ = 0;
};

// A value above 32767 where the program keeps it as a signed 16-bit integer.
int16_t ToInt16(int32_t value);

int32_t ReadLong(PalmFile& f);    // 4 bytes, low first; top byte 255 reads 0, 128..254 overflow
int32_t ReadShort(PalmFile& f);   // 2 bytes, low first: 0..65535
std::string ReadCString(PalmFile& f);
std::string ReadChars(PalmFile& f, int16_t n);
std::string ReadVersionTag(PalmFile& f);  // 00 01 42 41 -> "AB10"

int32_t ReadIntField(PalmFile& f);
bool ReadBoolField(PalmFile& f);
std::string ReadStringField(PalmFile& f);

struct PalmCategoryEntry {
  int32_t Index = 0;
  int32_t Id = 0;
  int32_t DirtyFlag = 0;
  std::string LongName;
  std::string ShortName;
};
PalmCategoryEntry ReadCategoryEntry(PalmFile& f);

struct PalmPhoneEntry {
  int16_t Label = 0;
  std::string Phone;
};
PalmPhoneEntry ReadPhoneEntry(PalmFile& f);

struct PalmAddressRecord {
  int32_t RecordID = 0;
  int32_t Status = 0;
  int32_t Position = 0;
  std::string LastName, FirstName, Title, Company;
  PalmPhoneEntry Phones[5];
  std::string Address, City, State, Zip, Country, Note;
  bool Private = false;
  int32_t Category = 0;
  std::string Custom1, Custom2, Custom3, Custom4;
  int32_t DisplayPhone = 0;
};
PalmAddressRecord ReadAddressRecord(PalmFile& f);

struct PalmRepeatClass {
  int32_t Constant = 0;
  int16_t NameLength = 0;
  std::string Name;
};
PalmRepeatClass ReadClassEntry(PalmFile& f);

struct PalmRepeatBrandData {
  int32_t DayIndex = 0;
  std::string DaysMask;
  int32_t WeekIndex = 0;
  int32_t DayNumber = 0;
  int32_t MonthIndex = 0;
};
PalmRepeatBrandData ReadRepeatBrandData(PalmFile& f, int32_t brand);

struct PalmRepeatEvent {
  int32_t ExceptionCount = 0;
  int32_t LastException = 0;
  int32_t RepeatFlag = 0;
  PalmRepeatClass Class;
  int32_t Brand = 0;
  int32_t Interval = 0;
  int32_t EndDate = 0;
  int32_t FirstDayOfWeek = 0;
  PalmRepeatBrandData BrandData;
};
// The repeat field, its field type included.
PalmRepeatEvent ReadRepeatEvent(PalmFile& f);

struct PalmDatebookRecord {
  int32_t RecordID = 0, Status = 0, Position = 0, StartTime = 0, EndTime = 0;
  std::string Description;
  int32_t Duration = 0;
  std::string Note;
  bool Untimed = false;
  bool Private = false;
  int32_t Category = 0;
  bool AlarmSet = false;
  int32_t AlarmAdvUnits = 0;
  int32_t AlarmAdvType = 0;
  PalmRepeatEvent Repeat;
};
PalmDatebookRecord ReadDatebookRecord(PalmFile& f);

}  // namespace ImportPalm
