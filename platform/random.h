#pragma once
// The program's pseudo-random fractions (Rnd/Randomize). One generator, seeded once from
// the system's entropy; Randomize mixes the clock into its state instead of resetting it,
// so two reseeds within one clock tick never make the draws repeat.
#include <cstdint>

namespace qve {

double Rnd();       // next fraction in [0, 1)
void Randomize();   // reseed from the clock (mixes, never restarts the sequence)
void SeedRandom(uint64_t seed);  // tests: a repeatable sequence

}  // namespace qve
