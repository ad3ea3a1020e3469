#include "store/DecoySeam.h"

#include <cmath>

#include "platform/random.h"
#include "store/Global.h"
#include "store/INDICES.h"

namespace db {

void FillDecoyFields(qve::dao::Recordset& rs, bool fT1, bool fT2, bool fT3, bool fR1, bool fR2, bool fR3, bool fR4) {
  qve::Randomize();
  const bool texts[] = {fT1, fT2, fT3};
  const char* textColumns[] = {"fT1", "fT2", "fT3"};
  for (int i = 0; i < 3; ++i) {
    if (!texts[i]) continue;
    const auto blocks = static_cast<int32_t>(std::floor(qve::Rnd() * 3)) + 1;
    rs.Fields(textColumns[i]) = qve::Variant(Global::RandomBlocks(blocks));
  }
  const bool numbers[] = {fR1, fR2, fR3, fR4};
  const char* numberColumns[] = {"fR1", "fR2", "fR3", "fR4"};
  for (int i = 0; i < 4; ++i) {
    if (numbers[i]) rs.Fields(numberColumns[i]) = qve::Variant(INDICES::RandomLong());
  }
}

}  // namespace db
