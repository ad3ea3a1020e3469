#pragma once
// The readers of FieldRecords and typed values. Records are read as texts: numbers in
// decimal, Booleans as words (or digits from GetField), currency amounts, floats and dates
// in the user's locale. Damage is a result, never a message.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/variant.h"
#include "store/FieldTypeCode.h"

namespace Record_Get {

// Element i of `fields` receives the text of field i. An array with elements is cleared to
// "" first and must be large enough for the record's field numbers (std::out_of_range
// otherwise); an empty array grows to the highest field number, fields absent from the
// record staying without value. With `decipher` the text is an EncryptedValue. A record
// that is empty, refused by the cipher, shorter than 2 bytes or beginning with two spaces
// holds no fields; one cut short keeps the fields before the cut.
void DecodeRecord(std::vector<qve::Variant>& fields, std::string_view text, bool decipher);

// One field of a plain record.
struct FieldText {
  std::string value;  // the field's text (Booleans as "1" or "0")
  uint8_t type = 0;   // its FieldTypeCode; 10 when absent, 99 when the record is damaged,
                      // 0 for an empty record
  int32_t length = 0; // the number of value bytes read
};
FieldText GetField(const std::string& text, uint8_t fieldNumber);

// The typed value of value bytes (without type code): "" gives null, a code that is no
// FieldTypeCode a variant without value.
qve::Variant DecodeValue(const std::string& bytes, uint8_t code);
// DecodeValue of a text that begins with its type code; "" gives null.
qve::Variant DecodeTypedValue(const std::string& text);

}  // namespace Record_Get
