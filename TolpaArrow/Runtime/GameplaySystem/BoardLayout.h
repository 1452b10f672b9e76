// The pure rules of laying a board out: the scale by width, the offset that centres it, and the win
// clear-out's rings and delays.
#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace TolpaArrow {

class BoardLayout {
 public:
  static constexpr int CLEAR_OUT_FIRST_DELAY_MS = 18;
  static constexpr int CLEAR_OUT_MIN_DELAY_MS = 5;
  static constexpr int CLEAR_OUT_DELAY_STEP_MS = 2;

  // a = 14.2 / xSize^0.95 + 0.55 in single precision, then held within [minScale, maxScale].
  static float GetScaleFromXSize(int xSize, float minScale, float maxScale);
  // spawnRoot's local position that puts the board's centre at the loader's origin.
  static glm::vec3 SpawnRootOffset(int xSize, int ySize);
  // The loader's box collider: one cell of margin round the board.
  static glm::vec3 ColliderSize(int xSize, int ySize);

  // 4 |p - c|^2 rounded (ties to even), c the board's centre; (2x - X + 1)^2 + (2y - Y + 1)^2 on cell centres.
  static int RingKey(const glm::vec3& boardLocal, int xSize, int ySize);
  // Indexes of the positions grouped by ascending ring key; within a ring in the given order.
  static std::vector<std::vector<int>> Rings(const std::vector<glm::vec3>& boardLocal, int xSize, int ySize);
  // The delay after one more marker popped: two milliseconds less, never below five.
  static int NextDelay(int delayMs);
  // The waits after each ring (milliseconds) when every marker of every ring still exists.
  static std::vector<int> RingWaits(const std::vector<std::vector<int>>& rings);
};

}  // namespace TolpaArrow
