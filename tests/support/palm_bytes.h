#pragma once
// Builds Palm Desktop data files byte by byte for the importer tests: little-endian
// numbers, length-prefixed texts, typed fields, the head and address records.
#include <cstdint>
#include <string>
#include <vector>

class PalmBytes {
 public:
  PalmBytes& raw(const std::string& bytes) { out_ += bytes; return *this; }
  PalmBytes& byte(uint8_t b) { out_.push_back(static_cast<char>(b)); return *this; }
  PalmBytes& u32(uint32_t v) {
    for (int i = 0; i < 4; ++i) byte(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }
  PalmBytes& u16(uint16_t v) { return byte(static_cast<uint8_t>(v)).byte(static_cast<uint8_t>(v >> 8)); }
  // A length byte, or 255 and a two-byte length from 255 characters on.
  PalmBytes& cstr(const std::string& s) {
    if (s.size() < 255) {
      byte(static_cast<uint8_t>(s.size()));
    } else {
      byte(255).u16(static_cast<uint16_t>(s.size()));
    }
    return raw(s);
  }
  PalmBytes& intField(uint32_t v) { return u32(1).u32(v); }
  PalmBytes& boolField(bool v) { return u32(6).u32(v ? 1 : 0); }
  PalmBytes& textField(const std::string& s) { return u32(5).u32(0).cstr(s); }
  const std::string& str() const { return out_; }
  size_t size() const { return out_.size(); }

 private:
  std::string out_;
};

struct PalmPhone {
  int16_t label = 0;
  std::string phone;
};

struct PalmContact {
  uint32_t id = 1, status = 0, position = 0;
  std::string last, first, title, company;
  PalmPhone phones[5];
  std::string address, city, state, zip, country, note;
  bool priv = false;
  uint32_t category = 0;
  std::string custom[4];
  uint32_t displayPhone = 1;
};

inline void AppendContact(PalmBytes& b, const PalmContact& c) {
  b.intField(c.id).intField(c.status).intField(c.position);
  b.textField(c.last).textField(c.first).textField(c.title).textField(c.company);
  for (const PalmPhone& p : c.phones) b.intField(static_cast<uint16_t>(p.label)).textField(p.phone);
  b.textField(c.address).textField(c.city).textField(c.state).textField(c.zip).textField(c.country).textField(c.note);
  b.boolField(c.priv).intField(c.category);
  for (const std::string& s : c.custom) b.textField(s);
  b.intField(c.displayPhone);
}

struct PalmCategory {
  std::string longName, shortName;
};

// The head of a file: tag bytes, stored name, table string, categories, 30 fields per
// record and entries = records × 30.
inline void AppendHead(PalmBytes& b, const std::string& tagBytes, const std::string& storedName,
                       const std::string& table, const std::vector<PalmCategory>& cats, uint32_t records,
                       uint16_t fieldCount = 30) {
  b.raw(tagBytes).cstr(storedName).cstr(table).u32(0).u32(static_cast<uint32_t>(cats.size()));
  uint32_t k = 0;
  for (const PalmCategory& c : cats) {
    b.u32(k).u32(100 + k).u32(0).cstr(c.longName).cstr(c.shortName);
    ++k;
  }
  b.u32(0).u32(30).u32(0).u32(1).u32(2).u16(fieldCount);
  for (uint16_t i = 0; i < fieldCount; ++i) b.u16(1);
  b.u32(records * fieldCount);
}

inline const std::string kAddressTag = std::string("\x00\x01\x42\x41", 4);  // "AB10"

inline const std::string kDatebookTag = std::string("\x00\x01\x42\x44", 4);  // "DB10"
inline const std::string kMemoTag = std::string("\x00\x01\x50\x4d", 4);      // "MP10"
inline const std::string kTodoTag = std::string("\x00\x01\x44\x54", 4);      // "TD10"

// The repeat field of a datebook record. flag 0: no rule; 0xFFFF: a class entry
// (constant, name) comes before the brand fields.
struct PalmRepeat {
  std::vector<uint32_t> exceptions;
  uint16_t flag = 0;
  uint16_t classConstant = 1;
  std::string className = "CDayName";
  uint32_t brand = 0, interval = 0, endDate = 0, firstDayOfWeek = 0;
  uint32_t dayIndex = 0;
  uint8_t daysMask = 0;
  uint32_t weekIndex = 0, dayNumber = 0, monthIndex = 0;
};

inline void AppendRepeat(PalmBytes& b, const PalmRepeat& r) {
  b.u32(8).u16(static_cast<uint16_t>(r.exceptions.size()));
  for (uint32_t e : r.exceptions) b.u32(e);
  b.u16(r.flag);
  if (r.flag == 0xFFFF) {
    b.u16(r.classConstant).u16(static_cast<uint16_t>(r.className.size())).raw(r.className);
  }
  if (r.flag == 0) return;
  b.u32(r.brand).u32(r.interval).u32(r.endDate).u32(r.firstDayOfWeek);
  switch (r.brand) {
    case 1: b.u32(r.dayIndex); break;
    case 2: b.u32(r.dayIndex).byte(r.daysMask); break;
    case 3: b.u32(r.dayIndex).u32(r.weekIndex); break;
    case 4: b.u32(r.dayNumber); break;
    case 5: b.u32(r.dayNumber).u32(r.monthIndex); break;
    case 6: b.u32(r.dayIndex).u32(r.weekIndex).u32(r.monthIndex); break;
    default: break;
  }
}

// A datebook record: 15 typed fields, the times in seconds since 1970-01-01 UTC.
struct PalmEvent {
  uint32_t id = 1, status = 0, position = 0, start = 0, end = 0;
  std::string description;
  uint32_t duration = 0;
  std::string note;
  bool untimed = false, priv = false;
  uint32_t category = 0;
  bool alarmSet = false;
  uint32_t alarmUnits = 0, alarmType = 0;
  PalmRepeat repeat;
};

inline void AppendEvent(PalmBytes& b, const PalmEvent& e) {
  b.intField(e.id).intField(e.status).intField(e.position).intField(e.start).intField(e.end);
  b.textField(e.description).intField(e.duration).textField(e.note);
  b.boolField(e.untimed).boolField(e.priv).intField(e.category);
  b.boolField(e.alarmSet).intField(e.alarmUnits).intField(e.alarmType);
  AppendRepeat(b, e.repeat);
}

// A to-do record: ten typed fields.
struct PalmTask {
  uint32_t id = 1, status = 0, position = 0;
  std::string description;
  uint32_t due = 0xFFFFFFFF;  // reads as 0, which is 1970-01-01
  bool completed = false;
  uint32_t priority = 1;
  bool priv = false;
  uint32_t category = 0;
  std::string note;
};

inline void AppendTask(PalmBytes& b, const PalmTask& t) {
  b.intField(t.id).intField(t.status).intField(t.position).textField(t.description);
  b.intField(t.due).boolField(t.completed).intField(t.priority).boolField(t.priv);
  b.intField(t.category).textField(t.note);
}

// A memo record: six typed fields.
struct PalmMemo {
  uint32_t id = 1, status = 0, position = 0;
  std::string text;
  bool priv = false;
  uint32_t category = 0;
};

inline void AppendMemo(PalmBytes& b, const PalmMemo& m) {
  b.intField(m.id).intField(m.status).intField(m.position).textField(m.text).boolField(m.priv).intField(m.category);
}
