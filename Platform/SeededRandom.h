// A seeded random source whose sequence is the same on every platform and standard library.
#pragma once

#include <cstdint>

namespace Platform {

class SeededRandom {
 public:
  explicit SeededRandom(std::uint64_t seed) {
    for (auto& word : _state) word = SplitMix(seed);
  }

  std::uint64_t Next() {  // xoshiro256**
    const std::uint64_t result = Rotl(_state[1] * 5, 7) * 9;
    const std::uint64_t t = _state[1] << 17;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = Rotl(_state[3], 45);
    return result;
  }
  // 0 <= value < 1
  double NextDouble() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
  // min <= value < max (min when the range is empty)
  double NextDouble(double min, double max) { return max > min ? min + (max - min) * NextDouble() : min; }
  // 0 <= value < bound (bound > 0)
  int NextBelow(int bound) { return static_cast<int>((static_cast<unsigned __int128>(Next()) * static_cast<unsigned>(bound)) >> 64); }

 private:
  static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  static std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }

  std::uint64_t _state[4];
};

}  // namespace Platform
