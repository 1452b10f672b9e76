// Haptics stand-in: the patterns recorded, the missing hardware told once.
#include "Platform/Device/Haptics.h"

#include <string>

#include "Platform/Log.h"
#include "Platform/StaticState.h"

namespace Platform {
namespace {
struct HapticsState {
  std::vector<HapticType> played;
  bool told = false;  // the run has said once that this device has no haptics
};
HapticsState& State() {
  static HapticsState state;
  static StaticStateRegistration registration("Platform.Haptics", [] { State() = {}; });
  return state;
}
}  // namespace

std::string_view HapticName(HapticType type) {
  switch (type) {
    case HapticType::Selection: return "Selection";
    case HapticType::Success: return "Success";
    case HapticType::Warning: return "Warning";
    case HapticType::Failure: return "Failure";
    case HapticType::LightImpact: return "LightImpact";
    case HapticType::MediumImpact: return "MediumImpact";
    case HapticType::HeavyImpact: return "HeavyImpact";
    case HapticType::RigidImpact: return "RigidImpact";
    case HapticType::SoftImpact: return "SoftImpact";
  }
  return "?";
}

// Said once per run, not at every tap.
void Haptics::Play(HapticType type) {
  HapticsState& state = State();
  state.played.push_back(type);
  if (state.told) return;
  state.told = true;
  Log::Info("Haptic " + std::string(HapticName(type)) + ": " + NO_HAPTICS);
}

const std::vector<HapticType>& Haptics::Played() { return State().played; }

}  // namespace Platform
