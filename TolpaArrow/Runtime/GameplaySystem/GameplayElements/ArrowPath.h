// The pure geometry of a piece's motion and body: the snapped direction, sampling the head's trail by
// distance, the cell a point rounds to, and the body's corner cells.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "TolpaArrow/Runtime/GameplaySystem/Data/Cell.h"

namespace TolpaArrow {

class ArrowPath {
 public:
  // The direction along one board axis: (sign x, 0, 0) when |x| >= |z|, else (0, 0, sign z), where the
  // sign of 0 is 1; a direction of squared length 0.0001 or less counts as (0, 0, 1).
  static glm::vec3 SnapDirection(const glm::vec3& direction);

  // The trail point at distance d: the first point below the first distance, the last above the last,
  // else the linear mix between the two recorded points around d (found by binary search). No points: zero.
  static glm::vec3 SamplePathAtDistance(const std::vector<glm::vec3>& points, const std::vector<float>& distances,
                                        float d);

  // The cell under a board-local point: x and z rounded to the nearest integer, ties to even.
  static Cell RoundToCell(const glm::vec3& local);
  // The cell of a board-local point with x and z truncated towards zero.
  static Cell TruncateToCell(const glm::vec3& local);

  // Head, each corner (a cell where the step changes), tail; two cells or a straight piece give [head, tail].
  static std::vector<Cell> SimplifiedPositions(const std::vector<Cell>& cells);
};

}  // namespace TolpaArrow
