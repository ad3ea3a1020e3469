#include "platform/random.h"

#include <chrono>
#include <random>

namespace qve {
namespace {

// Eight 32-bit draws of entropy fill more of the generator's state than one would.
std::mt19937_64 Seeded() {
  std::random_device device;
  std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
  return std::mt19937_64(seed);
}

std::function<double()>& Source() {
  static std::function<double()> source;
  return source;
}

std::mt19937_64& Generator() {
  static std::mt19937_64 gen = Seeded();
  return gen;
}

}  // namespace

double Rnd() {
  if (Source()) return Source()();
  // 53 random bits give a fraction strictly below 1.
  return static_cast<double>(Generator()() >> 11) * (1.0 / 9007199254740992.0);
}

void Randomize() {
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  // Skipping a clock-dependent number of draws keeps the sequence going instead of
  // restarting it.
  Generator().discard(1 + (static_cast<uint64_t>(ticks) & 7));
}

void SeedRandom(uint64_t seed) { Generator().seed(seed); }

void SetRandomSource(std::function<double()> source) { Source() = std::move(source); }

}  // namespace qve
