// Per-piece rules of the generator: length roll and curve, discard length, turn and direction weights.
#pragma once

#include <optional>
#include <string>

#include "Platform/Json/Json.h"

#include "TolpaArrow/Runtime/LevelGenerationSystem/LengthCurve.h"
#include "TolpaArrow/Runtime/LevelGenerationSystem/WeightedList.h"

namespace TolpaArrow {

struct ArrowConfig {
  int LengthLowRoll = 2;
  int LengthHighRoll = 6;
  std::optional<LengthCurve> LengthDistribution;
  int DiscardLength = 2;  // a piece that cannot grow to this length is not placed
  int RightTurnWeight = 1;
  int StraightWeight = 1;
  int LeftTurnWeight = 1;
  int UpWeight = 1;
  int RightWeight = 1;
  int DownWeight = 1;
  int LeftWeight = 1;
  std::string Notes;

  // The length for a roll in 0..1 (values outside are clamped), shaped by the curve when it has keys.
  int GetRandomLength(float value) const;

  // Inert: the stored settings name the generator's inputs; no distribution is built from them.
  void BuildDistributions() {}
  std::optional<int> GetRandomDirMapping(float) const { return std::nullopt; }
  std::optional<int> GetRandomBendMapping(float) const { return std::nullopt; }

 private:
  // Filled by BuildDistributions (inert); not part of the stored settings.
  WeightedList _dirDistr;
  WeightedList _bendDistr;
};

}  // namespace TolpaArrow

template <>
struct Platform::Json::Schema<TolpaArrow::ArrowConfig> {
  using T = TolpaArrow::ArrowConfig;
  static constexpr auto members = std::make_tuple(
      Field("LengthLowRoll", &T::LengthLowRoll), Field("LengthHighRoll", &T::LengthHighRoll),
      Field("LengthDistribution", &T::LengthDistribution), Field("DiscardLength", &T::DiscardLength),
      Field("RightTurnWeight", &T::RightTurnWeight), Field("StraightWeight", &T::StraightWeight),
      Field("LeftTurnWeight", &T::LeftTurnWeight), Field("UpWeight", &T::UpWeight), Field("RightWeight", &T::RightWeight),
      Field("DownWeight", &T::DownWeight), Field("LeftWeight", &T::LeftWeight), Field("Notes", &T::Notes));
};
