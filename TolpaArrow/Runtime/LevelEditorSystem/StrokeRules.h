// StrokeRules: the editor's pure rules for drawing a piece cell by cell: which cell may extend a stroke,
// and the level-file record a finished stroke becomes.
#pragma once

#include <vector>

#include "TolpaArrow/Runtime/GameplaySystem/Data/ArrowData.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/Cell.h"

namespace TolpaArrow::StrokeRules {

// Same row and columns one apart, or same column and rows one apart.
bool CanTileConnect(Cell a, Cell b);
// The piece drawn through `stroke` (drawing order): the head is the first cell, or the last one when
// `reverse` (a stroke made with the primary button). Direction, head cell, indices for a board
// `xSize` wide and bends as the level file has them; the colour stays random (-1). Needs two cells.
ArrowData MakeArrowData(const std::vector<Cell>& stroke, bool reverse, int xSize);
// The changes of step along the cells, head first.
int BendCount(const std::vector<Cell>& cells);

}  // namespace TolpaArrow::StrokeRules
