// LineRenderer: a ribbon through a list of points, its width and colour running from the start
// values to the end values along its length; it faces the camera, or lies in its node's XY plane.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "Engine/Render/Color.h"
#include "Engine/Render/Renderer.h"

namespace Engine {

enum class LineAlignment { View, TransformZ };

class LineRenderer : public Renderer {
 public:
  std::vector<glm::vec3> positions;
  bool useWorldSpace = true;  // else the points are in the node's local space
  bool loop = false;          // join the last point back to the first
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  LineAlignment alignment = LineAlignment::View;

  void SetPositions(std::vector<glm::vec3> points) { positions = std::move(points); }
  int PositionCount() const { return static_cast<int>(positions.size()); }
  void Collect(DrawList& list) override;
};

}  // namespace Engine
