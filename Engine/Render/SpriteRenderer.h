// SpriteRenderer: draws a sprite on a quad in its node's XY plane (facing -z), tinted by its colour
// and its material's "_Color", seen from both sides.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "Engine/Render/Color.h"
#include "Engine/Render/Renderer.h"

namespace Engine {

class Sprite;

class SpriteRenderer : public Renderer {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  // Quad size in local units; zero means the sprite's own size.
  glm::vec2 size{0.0f};

  // The quad's size in local units.
  glm::vec2 QuadSize() const;
  void Collect(DrawList& list) override;
};

}  // namespace Engine
