// Lighting: the scene's one directional light and its ambient term, as shaders receive them.
#pragma once

#include <glm/glm.hpp>

#include "Engine/Render/Color.h"

namespace Engine {

struct Lighting {
  // Direction the light travels in the world (from the light towards the scene).
  glm::vec3 direction = glm::normalize(glm::vec3(0.35f, -1.0f, 0.45f));
  Color color = Color::White();
  // A surface facing the light gets ambient + intensity: a little over 1, so lit colours stay true.
  float intensity = 0.65f;
  Color ambient{0.38f, 0.38f, 0.4f, 1.0f};
};

}  // namespace Engine
