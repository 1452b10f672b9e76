// Line ribbons.
#include "Engine/Render/LineRenderer.h"

#include "Engine/Core/Node.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/Material.h"

namespace Engine {
namespace {

// Builds a ribbon of quads along a list of points and adds it to the draw list. Collect brings the
// points into world space, measures the length up to each one, and offsets each to both sides,
// across the line and the facing direction. SafeNormalize answers zero for a vector too short to
// have a direction, which Collect uses to detect a missing side.
glm::vec3 SafeNormalize(const glm::vec3& v) {
  const float length = glm::length(v);
  return length > 1e-9f ? v / length : glm::vec3(0.0f);
}

}  // namespace

void LineRenderer::Collect(DrawList& list) {
  if (positions.size() < 2) return;
  const Node* node = GetNode();
  std::vector<glm::vec3> points;
  points.reserve(positions.size() + 1);
  for (const auto& p : positions) points.push_back(useWorldSpace ? p : node->TransformPoint(p));
  if (loop) points.push_back(points.front());
  const std::size_t n = points.size();

  std::vector<float> along(n, 0.0f);
  for (std::size_t i = 1; i < n; ++i) along[i] = along[i - 1] + glm::length(points[i] - points[i - 1]);
  const float total = along.back();

  const CameraView& view = list.View();
  const Material& material = MaterialAt(0);
  const Color tint = material.GetColor();
  SDL_Texture* texture = list.MainTexture(material);

  std::vector<ClipVertex> left(n), right(n);
  for (std::size_t i = 0; i < n; ++i) {
    // Runs from the previous point to the next, so a bend gets an averaged direction. The two ends
    // use their single neighbour.
    const glm::vec3 tangent = SafeNormalize(points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0]);
    glm::vec3 facing = alignment == LineAlignment::TransformZ ? node->Forward()
                       : view.orthographic                     ? -view.forward
                                                               : view.position - points[i];
    glm::vec3 side = SafeNormalize(glm::cross(tangent, SafeNormalize(facing)));
    // The line points straight along the facing direction, or its neighbours coincide, so any side
    // will do.
    if (side == glm::vec3(0.0f)) side = view.right;
    // Follows length, not index: points at 0, 1 and 4 get t = 0, 0.25 and 1. If all points
    // coincide, the index is used to avoid dividing by zero.
    const float t = total > 0 ? along[i] / total : static_cast<float>(i) / static_cast<float>(n - 1);
    const float halfWidth = 0.5f * (startWidth + (endWidth - startWidth) * t);
    const Color c = Color::Lerp(startColor, endColor, t) * tint;
    left[i] = list.Project(points[i] - side * halfWidth, c, {t, 1.0f});
    right[i] = list.Project(points[i] + side * halfWidth, c, {t, 0.0f});
  }
  for (std::size_t i = 0; i + 1 < n; ++i) {
    list.AddQuad(left[i], right[i], right[i + 1], left[i + 1], texture, sortingOrder, CullMode::Off);
  }
}

}  // namespace Engine
