#include "store/Record_Get.h"

#include <algorithm>
#include <stdexcept>

#include "store/CONVERSION.h"
#include "store/CRY.h"
#include "store/dbConvert.h"

namespace Record_Get {
namespace {

constexpr uint8_t kDamaged = 99;
constexpr uint8_t kAbsent = 10;
constexpr uint8_t kLongLengthMark = 255;

// The record's bytes, read in place: no copy of a deciphered record is made.
struct ByteView {
  const uint8_t* data;
  size_t size;
  uint8_t operator[](size_t i) const { return data[i]; }
  std::vector<uint8_t> slice(size_t pos, size_t n) const { return {data + pos, data + pos + n}; }
  std::string text(size_t pos, size_t n) const {
    return std::string(reinterpret_cast<const char*>(data) + pos, n);
  }
};

// The size of a value of fixed size; 0 for the texts and the codes that carry no value.
size_t FixedSize(uint8_t code) {
  switch (code) {
    case ftBoolean: case ftByte: return 1;
    case ftInteger: return 2;
    case ftLong: case ftSingle: case ftTime: case ftDate: return 4;
    case ftCurrency: case ftDouble: case ftDoubleValue: return 8;
    default: return 0;
  }
}

bool IsText(uint8_t code) { return code == ftText || code == ftLongText; }

// Reads the length of a text at pos (one byte, or 255 and two bytes low first, read as an
// unsigned number) and moves pos past it; false when the record ends inside it.
bool ReadTextLength(const ByteView& b, size_t& pos, size_t& length) {
  if (pos >= b.size) return false;
  length = b[pos++];
  if (length == kLongLengthMark) {
    if (pos + 2 > b.size) return false;
    length = b[pos] + 256u * b[pos + 1];
    pos += 2;
  }
  return true;
}

// Where the value of a field of `code` at pos lies; false when it runs past the record.
bool LocateValue(const ByteView& b, size_t& pos, uint8_t code, size_t& start, size_t& length) {
  if (IsText(code)) {
    if (!ReadTextLength(b, pos, length)) return false;
  } else {
    length = FixedSize(code);  // 0 for a code that is no FieldTypeCode: nothing more is read
  }
  if (length > b.size - std::min(pos, b.size)) return false;
  start = pos;
  pos += length;
  return true;
}

std::string ValueText(const ByteView& b, size_t start, size_t length, uint8_t code, bool booleanDigits) {
  switch (code) {
    case ftBoolean:
      if (booleanDigits) return b[start] >= 1 ? "1" : "0";
      return b[start] >= 1 ? "True" : "False";
    case ftByte:
      return std::to_string(b[start]);
    case ftInteger: case ftLong:
      return std::to_string(db::BytesToLong(b.slice(start, length)));
    case ftCurrency:
      return qve::Variant::Currency(CONVERSION::BytesToCurrency(b.slice(start, length))).toText();
    case ftSingle: case ftTime: case ftDouble: case ftDoubleValue:
      return CONVERSION::BytesToFloatText(b.slice(start, length));
    case ftText: case ftLongText:
      return b.text(start, length);
    case ftDate:
      return qve::Variant::Date(CONVERSION::MinutesToDate(db::BytesToLong(b.slice(start, length)))).toText();
    default:
      return "";
  }
}

void DecodeFields(std::vector<qve::Variant>& fields, const ByteView& b) {
  const bool sized = !fields.empty();
  for (auto& f : fields) f = qve::Variant(std::string());
  if (b.size < 2 || (b[0] == ' ' && b[1] == ' ')) return;
  size_t pos = 0;
  while (pos < b.size) {
    if (pos + 2 > b.size) return;  // cut short inside a field header
    const uint8_t number = b[pos];
    const uint8_t code = b[pos + 1];
    pos += 2;
    size_t start = 0;
    size_t length = 0;
    if (!LocateValue(b, pos, code, start, length)) return;  // cut short: keep what came before
    if (number >= fields.size()) {
      if (sized) throw std::out_of_range("field number beyond the record array");
      // Grows only, so a field number below an earlier one keeps every decoded field.
      fields.resize(static_cast<size_t>(number) + 1);
    }
    fields[number] = qve::Variant(ValueText(b, start, length, code, false));
  }
}

}  // namespace

void DecodeRecord(std::vector<qve::Variant>& fields, std::string_view text, bool decipher) {
  if (text.empty()) return;
  if (decipher) {
    // The deciphered bytes are parsed as they are, without trimming spaces.
    CRY::DecryptIndexedText(qve::Variant(std::string(text)));
    DecodeFields(fields, ByteView{CRY::DecipheredBytes.data(), CRY::DecipheredBytes.size()});
  } else {
    DecodeFields(fields, ByteView{reinterpret_cast<const uint8_t*>(text.data()), text.size()});
  }
}

FieldText GetField(const std::string& text, uint8_t fieldNumber) {
  FieldText result;
  if (text.empty() || text == std::string(1, '\0')) return result;
  const ByteView b{reinterpret_cast<const uint8_t*>(text.data()), text.size()};
  size_t pos = 0;
  while (true) {
    if (pos + 2 > b.size) break;  // damaged: a field header cut short
    const uint8_t number = b[pos];
    const uint8_t code = b[pos + 1];
    pos += 2;
    size_t start = 0;
    size_t length = 0;
    if (!LocateValue(b, pos, code, start, length)) break;  // damaged: a value cut short
    if (number == fieldNumber) {
      result.value = ValueText(b, start, length, code, true);
      result.type = code;
      result.length = static_cast<int32_t>(length);
      return result;
    }
    if (pos >= b.size) {
      result.type = kAbsent;
      return result;
    }
  }
  result.type = kDamaged;
  return result;
}

qve::Variant DecodeValue(const std::string& bytes, uint8_t code) {
  if (bytes.empty()) return qve::Variant::Null();
  const auto first = static_cast<uint8_t>(bytes[0]);
  switch (code) {
    case ftText: case ftLongText:
      return qve::Variant(bytes);
    case ftBoolean:
      if (first > 1) return qve::Variant::Null();
      return qve::Variant(static_cast<int16_t>(first));
    case ftByte:
      return qve::Variant(static_cast<int16_t>(first));
    case ftInteger: case ftLong:
      return qve::Variant(db::TextToLong(bytes));
    case ftCurrency:
      return qve::Variant::Currency(CONVERSION::TextToCurrency(bytes));
    case ftSingle: case ftDouble: case ftDoubleValue: case ftTime:
      return qve::Variant(CONVERSION::TextToFloat(bytes));
    case ftDate:
      return qve::Variant::Date(CONVERSION::MinutesToDate(db::TextToLong(bytes)));
    default:
      return qve::Variant();
  }
}

qve::Variant DecodeTypedValue(const std::string& text) {
  if (text.empty()) return qve::Variant::Null();
  return DecodeValue(text.substr(1), static_cast<uint8_t>(text[0]));
}

}  // namespace Record_Get
