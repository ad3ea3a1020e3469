#include "platform/random.h"

#include <chrono>
#include <random>

namespace qve {
namespace {

std::mt19937_64& Generator() {
  static std::mt19937_64 gen{std::random_device{}()};
  return gen;
}

}  // namespace

double Rnd() {
  // 53 random bits give a fraction strictly below 1.
  return static_cast<double>(Generator()() >> 11) * (1.0 / 9007199254740992.0);
}

void Randomize() {
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  // Advancing by a clock-dependent amount keeps the sequence going instead of restarting it.
  Generator().discard(1 + (static_cast<uint64_t>(ticks) & 7));
}

void SeedRandom(uint64_t seed) { Generator().seed(seed); }

}  // namespace qve
