// Scene-wide drawing settings, reset with the rest of the static state.
#include "Engine/Render/RenderSettings.h"

#include "Platform/StaticState.h"

namespace Engine {

Lighting& RenderSettings::Light() {
  static Lighting lighting;
  static Platform::StaticStateRegistration registration("Engine.RenderSettings", [] { lighting = Lighting{}; });
  return lighting;
}

}  // namespace Engine
