// Trail sampling, snapping and corner cells of a piece.
#include "TolpaArrow/Runtime/GameplaySystem/GameplayElements/ArrowPath.h"

#include <algorithm>
#include <cmath>

namespace TolpaArrow {

// Stateless geometry for a piece: one group turns directions and points into board axes and cells,
// another samples a recorded trail, and the last reduces a body to its corners, with a cell's y
// holding the local z.
glm::vec3 ArrowPath::SnapDirection(const glm::vec3& direction) {
  const glm::vec3 d = glm::dot(direction, direction) > 0.0001f ? direction : glm::vec3(0, 0, 1);
  const auto sign = [](float v) { return v >= 0 ? 1.0f : -1.0f; };
  if (std::abs(d.x) >= std::abs(d.z)) return {sign(d.x), 0, 0};
  return {0, 0, sign(d.z)};
}

glm::vec3 ArrowPath::SamplePathAtDistance(const std::vector<glm::vec3>& points, const std::vector<float>& distances,
                                          float d) {
  const std::size_t count = std::min(points.size(), distances.size());
  if (count == 0) return glm::vec3(0.0f);
  if (d <= distances.front()) return points.front();
  if (d >= distances[count - 1]) return points[count - 1];
  std::size_t lo = 0, hi = count - 1;
  // Needs ascending distances; the loop keeps distances[lo] < d <= distances[hi]. With distances
  // 0, 1, 3 and d = 2, lo moves to 1, the loop stops, and t = (2 - 1) / 2 = 0.5.
  while (hi - lo >= 2) {
    const std::size_t mid = (lo + hi) / 2;
    if (distances[mid] < d) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  const float span = std::max(distances[hi] - distances[lo], 0.00001f);
  const float t = std::clamp((d - distances[lo]) / span, 0.0f, 1.0f);
  return points[lo] + (points[hi] - points[lo]) * t;
}

Cell ArrowPath::RoundToCell(const glm::vec3& local) {
  // nearbyint rounds halves to the even neighbour in the default rounding mode.
  return {static_cast<int>(std::nearbyint(local.x)), static_cast<int>(std::nearbyint(local.z))};
}

Cell ArrowPath::TruncateToCell(const glm::vec3& local) {
  return {static_cast<int>(std::trunc(local.x)), static_cast<int>(std::trunc(local.z))};
}

std::vector<Cell> ArrowPath::SimplifiedPositions(const std::vector<Cell>& cells) {
  std::vector<Cell> result;
  if (cells.empty()) return result;
  result.push_back(cells.front());
  // Compares the steps into and out of cell i - 1, so it starts at 2. For (0,0), (1,0), (2,0),
  // (2,1) only (2,0) is added between the ends. A change in step length also counts as a corner.
  for (std::size_t i = 2; i < cells.size(); ++i) {
    const int stepX = cells[i].x - cells[i - 1].x, stepY = cells[i].y - cells[i - 1].y;
    const int prevX = cells[i - 1].x - cells[i - 2].x, prevY = cells[i - 1].y - cells[i - 2].y;
    if (stepX != prevX || stepY != prevY) result.push_back(cells[i - 1]);
  }
  if (cells.size() >= 2) result.push_back(cells.back());
  return result;
}

}  // namespace TolpaArrow
