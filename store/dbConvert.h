#pragma once
// Little-endian two's-complement integers of 1 to 4 bytes, one Windows-1252 character per
// byte: the integer fields of records, the day numbers of repeat rules and the length in
// a backup archive's trailer.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/variant.h"

namespace db {

// n bytes (1..4) of a whole number, least significant first; a fraction is rounded half to
// even first, higher bytes that do not fit are dropped.
std::string LongToBytes(const qve::Variant& value, int n);
// The signed number of 1..4 little-endian bytes (the top bit of the last byte is the sign).
int32_t BytesToLong(const std::vector<uint8_t>& bytes);
// BytesToLong of a text's bytes; a text empty or longer than 4 characters gives 0.
int32_t TextToLong(const std::string& text);

}  // namespace db
