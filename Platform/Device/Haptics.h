// Haptic feedback: one call with a pattern; a logged no-op on desktop, recorded in tests.
#pragma once

#include <string_view>
#include <vector>

namespace Platform {

enum class HapticType { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact, SoftImpact };

std::string_view HapticName(HapticType type);

class Haptics {
 public:
  static void Play(HapticType type);
  // Every pattern played since the last reset (tests read it).
  static const std::vector<HapticType>& Played();
};

}  // namespace Platform
