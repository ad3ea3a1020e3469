#pragma once
// The program's pseudo-random fractions (Rnd/Randomize). One 64-bit Mersenne Twister,
// seeded once from eight draws of the system's entropy source. Randomize does not reseed:
// it skips one to eight draws, chosen by the clock's lowest bits, so the sequence goes on
// and two calls within one clock tick never make the draws repeat.
#include <cstdint>
#include <functional>

namespace qve {

double Rnd();       // next fraction in [0, 1)
void Randomize();   // skips 1 to 8 draws by the clock; never restarts the sequence
void SeedRandom(uint64_t seed);  // tests: a repeatable sequence
// Tests: Rnd returns what source gives (each value in [0, 1)), so a chosen draw can be
// forced; an empty function returns to the generator.
void SetRandomSource(std::function<double()> source);

}  // namespace qve
