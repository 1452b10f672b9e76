// Board scale, centring and the clear-out's rings.
#include "TolpaArrow/Runtime/GameplaySystem/BoardLayout.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace TolpaArrow {

// Stateless arithmetic that scales and centres the board and times its clear-out. Rings groups
// cell indices by their distance from the centre, and RingWaits turns those groups into delays.
float BoardLayout::GetScaleFromXSize(int xSize, float minScale, float maxScale) {
  // A width of 10 gives about 14.2 / 8.91 + 0.55 = 2.14 before the limits apply.
  const float scale = 14.2f / std::pow(static_cast<float>(xSize), 0.95f) + 0.55f;
  if (scale < minScale) return minScale;
  if (scale > maxScale) return maxScale;
  return scale;
}

glm::vec3 BoardLayout::SpawnRootOffset(int xSize, int ySize) {
  // Puts the middle of the cells on the origin: a width of 5 gives -2, so cells 0 to 4 run from -2
  // to 2.
  return {-(static_cast<float>(xSize) * 0.5f - 0.5f), 0, -(static_cast<float>(ySize) * 0.5f - 0.5f)};
}

glm::vec3 BoardLayout::ColliderSize(int xSize, int ySize) {
  return {static_cast<float>(xSize + 2), 1, static_cast<float>(ySize + 2)};
}

int BoardLayout::RingKey(const glm::vec3& boardLocal, int xSize, int ySize) {
  const glm::vec3 centre{(static_cast<float>(xSize) - 1) * 0.5f, 0, (static_cast<float>(ySize) - 1) * 0.5f};
  const glm::vec3 offset = boardLocal - centre;
  // An even size puts the centre on a half cell; the factor 4 keeps the key whole. On a 4 by 4
  // board, cell (0, 0) gives 4 * (2.25 + 2.25) = 18.
  return static_cast<int>(std::nearbyint(4.0f * glm::dot(offset, offset)));
}

std::vector<std::vector<int>> BoardLayout::Rings(const std::vector<glm::vec3>& boardLocal, int xSize, int ySize) {
  std::map<int, std::vector<int>> byKey;
  for (std::size_t i = 0; i < boardLocal.size(); ++i) {
    byKey[RingKey(boardLocal[i], xSize, ySize)].push_back(static_cast<int>(i));
  }
  std::vector<std::vector<int>> rings;
  rings.reserve(byKey.size());
  // The map is sorted by key, so the innermost ring comes first.
  for (auto& [key, members] : byKey) rings.push_back(std::move(members));
  return rings;
}

int BoardLayout::NextDelay(int delayMs) { return std::max(CLEAR_OUT_MIN_DELAY_MS, delayMs - CLEAR_OUT_DELAY_STEP_MS); }

std::vector<int> BoardLayout::RingWaits(const std::vector<std::vector<int>>& rings) {
  std::vector<int> waits;
  int delay = CLEAR_OUT_FIRST_DELAY_MS;
  for (const auto& ring : rings) {
    // The delay shrinks once per member and carries over, so a large ring speeds up the ones after
    // it, down to the minimum.
    for (std::size_t i = 0; i < ring.size(); ++i) delay = NextDelay(delay);
    waits.push_back(delay);
  }
  return waits;
}

}  // namespace TolpaArrow
