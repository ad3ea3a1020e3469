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
