#pragma once
// The writer of typed values. A record is the concatenation, for each field in ascending
// order of number, of the field number's character and EncodeField of its value.
#include <cstdint>
#include <string>

#include "platform/variant.h"
#include "store/FieldTypeCode.h"

namespace Record_Put {

// The type code byte followed by the value's bytes; "" for a code that is no FieldTypeCode.
std::string EncodeField(const qve::Variant& value, uint8_t code);

}  // namespace Record_Put
