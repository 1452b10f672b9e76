// Haptics stand-in.
#include "Platform/Device/Haptics.h"

#include <string>

#include "Platform/Log.h"
#include "Platform/StaticState.h"

namespace Platform {
namespace {
std::vector<HapticType>& History() {
  static std::vector<HapticType> played;
  static StaticStateRegistration registration("Platform.Haptics", [] { History().clear(); });
  return played;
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

void Haptics::Play(HapticType type) {
  History().push_back(type);
  Log::Info("Haptic " + std::string(HapticName(type)) + " (no haptics on this device)");
}

const std::vector<HapticType>& Haptics::Played() { return History(); }

}  // namespace Platform
