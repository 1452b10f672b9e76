// CameraView: what one camera contributes to a frame: its matrices, where it draws on the screen,
// and which layers it shows. Renderers turn their geometry into triangles with it.
#pragma once

#include <glm/glm.hpp>

#include "Engine/Render/Rect.h"

namespace Engine {

struct CameraView {
  glm::mat4 view{1.0f};  // world to camera space (left-handed, +z ahead)
  glm::mat4 projection{1.0f};
  glm::mat4 viewProjection{1.0f};
  glm::vec3 position{0.0f};
  glm::vec3 forward{0.0f, 0.0f, 1.0f};
  glm::vec3 right{1.0f, 0.0f, 0.0f};
  glm::vec3 up{0.0f, 1.0f, 0.0f};
  bool orthographic = false;
  Rect pixelRect;          // in screen pixels (lower-left origin)
  int screenHeight = 1;    // device rows run from the top; this flips them
  float pixelScale = 1;    // output pixels per screen pixel, for rasterising sprites sharply
  int cullingMask = ~0;

  // Distance ahead of the camera (camera-space z) of a world point.
  float Depth(const glm::vec3& world) const {
    return view[0][2] * world.x + view[1][2] * world.y + view[2][2] * world.z + view[3][2];
  }
  bool ShowsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask & (1 << layer)) != 0; }
};

}  // namespace Engine
