#pragma once
// How often this process opened a recordset and ran a find on the engine: a test of a
// caller that must not read the file compares the counts before and after it.
#include <cstdint>

namespace qve::dao {

struct ReadCounts {
  int64_t recordsetsOpened = 0;
  int64_t finds = 0;
};
ReadCounts EngineReadCounts();

}  // namespace qve::dao
