// The four difficulties of a level, their names, and the board-area rule that maps an area to one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Json/Json.h"

namespace TolpaArrow {

enum class LevelDifficulty : std::int32_t { Normal = 0, Hard = 1, SuperHard = 2, Nightmare = 3 };

inline constexpr int LEVEL_DIFFICULTY_COUNT = 4;

// The enumeration's own name ("SuperHard"); numbers outside the four are written as numbers.
std::string ToText(LevelDifficulty difficulty);

// The position of the first cutoff strictly greater than the area (an area equal to a cutoff passes it),
// or the number of cutoffs when none is; clamped to Normal..Nightmare.
LevelDifficulty DifficultyForArea(std::int64_t area, const std::vector<int>& bucketCutoffs);

}  // namespace TolpaArrow

// Difficulties are stored as their numbers; a number outside 0..3 fails the read instead of becoming
// a difficulty no screen knows.
template <>
struct Platform::Json::Codec<TolpaArrow::LevelDifficulty> {
  static Value Encode(TolpaArrow::LevelDifficulty value, Flavour) { return static_cast<std::int32_t>(value); }
  static bool Decode(const Value& json, TolpaArrow::LevelDifficulty& out, Flavour flavour, ReadReport& report) {
    std::int32_t number = 0;
    if (!Codec<std::int32_t>::Decode(json, number, flavour, report)) return false;
    if (number < 0 || number >= TolpaArrow::LEVEL_DIFFICULTY_COUNT) return report.Fail("difficulty out of range 0..3");
    out = static_cast<TolpaArrow::LevelDifficulty>(number);
    return true;
  }
};
