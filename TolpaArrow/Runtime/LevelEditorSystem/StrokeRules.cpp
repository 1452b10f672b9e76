// The stroke rules.
#include "TolpaArrow/Runtime/LevelEditorSystem/StrokeRules.h"

#include <cstdlib>

#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelDataParser.h"

namespace TolpaArrow::StrokeRules {
namespace {

// Turns a drawn stroke into a piece record: the cells are put head first, and the signs of the
// differences between neighbours then give the direction and the bends.
int Sign(int v) { return (v > 0) - (v < 0); }
Cell Step(Cell from, Cell to) { return {Sign(to.x - from.x), Sign(to.y - from.y)}; }

}  // namespace

bool CanTileConnect(Cell a, Cell b) {
  return (a.y == b.y && std::abs(a.x - b.x) == 1) || (a.x == b.x && std::abs(a.y - b.y) == 1);
}

int BendCount(const std::vector<Cell>& cells) {
  int bends = 0;
  for (std::size_t k = 2; k < cells.size(); ++k) {
    if (!(Step(cells[k - 1], cells[k]) == Step(cells[k - 2], cells[k - 1]))) ++bends;
  }
  return bends;
}

ArrowData MakeArrowData(const std::vector<Cell>& stroke, bool reverse, int xSize) {
  std::vector<Cell> cells(stroke);
  if (reverse) cells.assign(stroke.rbegin(), stroke.rend());
  ArrowData data;
  for (const Cell& c : cells) data.Indices.push_back(LevelDataParser::PositionToIndex(c.x, c.y, xSize));
  // With fewer than two cells there is no step to take a direction from, so only the indices are
  // filled.
  if (cells.size() < 2) return data;
  data.X = cells[0].x;
  data.Y = cells[0].y;
  // Points from the second cell out through the head: head (3,2) and second cell (2,2) give (1,0).
  const Cell direction = Step(cells[1], cells[0]);
  data.Dx = direction.x;
  data.Dy = direction.y;
  data.BendCount = BendCount(cells);
  return data;
}

}  // namespace TolpaArrow::StrokeRules
