// The shared generator: PCG32 (O'Neill's permuted congruential generator) with unbiased bounded draws.
#include "Corvane/Runtime/Utils/Random.h"

#include <random>

#include "Platform/StaticState.h"

namespace Corvane::Runtime::Utils {
namespace {

// Random's static calls share one generator, created on first use: Range and Value take their bits
// from NextUInt, and each draw moves the 64-bit state on by one step. A run therefore repeats only
// when both the seed and the order of draws match. InitState and the registered static-state reset
// reseed that same object.
constexpr std::uint64_t MULTIPLIER = 6364136223846793005ULL;
constexpr std::uint64_t INCREMENT = 1442695040888963407ULL;

struct Generator {
  std::uint64_t state = 0;

  void Seed(std::uint64_t seed) {
    state = 0;
    Next();
    state += seed;
    Next();
  }
  std::uint32_t Next() {
    const std::uint64_t old = state;
    state = old * MULTIPLIER + INCREMENT;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns a left shift of 32 into 0 when rotation is 0; shifting by 32 would be
    // undefined.
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
  }
};

std::uint64_t SystemSeed() {
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) | device();
}

Generator& TheGenerator() {
  static Generator generator = [] {
    Generator seeded;
    seeded.Seed(SystemSeed());
    return seeded;
  }();
  static Platform::StaticStateRegistration reset("Corvane.Random", [] { TheGenerator().Seed(SystemSeed()); });
  return generator;
}

}  // namespace

void Random::InitState(std::uint64_t seed) { TheGenerator().Seed(seed); }

std::uint32_t Random::NextUInt() { return TheGenerator().Next(); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first, since a range such as -2000000000 to 2000000000 overflows int.
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Rejects the low values that would make some results likelier than others.
  const std::uint32_t threshold = (0u - span) % span;
  std::uint32_t draw = 0;
  // For a span of 6 the threshold is 4, so draws 0 to 3 are repeated.
  do {
    draw = NextUInt();
  } while (draw < threshold);
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) + draw % span);
}

// Keeps 24 bits, which a float holds exactly; the largest result is 16777215/16777216.
float Random::Value() { return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777216.0f); }

}  // namespace Corvane::Runtime::Utils
