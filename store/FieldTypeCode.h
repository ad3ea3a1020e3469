#pragma once
// The type codes of the fields of a FieldRecord: [field number][type code][value bytes].
#include <cstdint>

enum FieldTypeCode : uint8_t {
  ftBoolean = 1,      // 1 byte: 1 true, 0 false
  ftByte = 2,         // 1 byte
  ftInteger = 3,      // 2 bytes, little-endian two's complement
  ftLong = 4,         // 4 bytes, little-endian two's complement
  ftCurrency = 5,     // 8 bytes: amount x 10000, little-endian two's complement
  ftSingle = 6,       // IEEE 754 binary32, little-endian
  ftDouble = 7,       // IEEE 754 binary64, little-endian
  ftDoubleValue = 8,  // binary64 of the value converted to a double
  ftText = 10,        // length (1 byte, or 255 and 2 bytes) and the characters
  ftLongText = 12,    // the same layout, chosen for long texts
  ftTime = 22,        // binary32 of the fraction of a day
  ftDate = 25,        // MinuteStamp, 4 bytes
};
