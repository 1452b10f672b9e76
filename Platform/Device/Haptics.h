// Haptic feedback: one call with a pattern; a no-op on desktop that says so once per run, recorded in tests.
#pragma once

#include <string_view>
#include <vector>

namespace Platform {

enum class HapticType { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact, SoftImpact };

std::string_view HapticName(HapticType type);

class Haptics {
 public:
  // The run's one log line about the missing hardware, at its first pattern.
  static constexpr const char* NO_HAPTICS = "no haptics on this device";

  static void Play(HapticType type);
  // Every pattern played since the last reset (tests read it).
  static const std::vector<HapticType>& Played();
};

}  // namespace Platform
