// RenderSettings: scene-wide drawing settings (the light and the ambient term).
#pragma once

#include "Engine/Render/Lighting.h"

namespace Engine {

class RenderSettings {
 public:
  // The scene's lighting; scenes change it in place.
  static Lighting& Light();
};

}  // namespace Engine
