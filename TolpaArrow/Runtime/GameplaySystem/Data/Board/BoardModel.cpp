// Board occupancy and the free test by walking the exit ray.
#include "TolpaArrow/Runtime/GameplaySystem/Data/Board/BoardModel.h"

#include <algorithm>

namespace TolpaArrow {

// Keeps a count of pieces per cell: the constructor fills it, IsFree reads it along a ray and
// Remove lowers it, which can free other pieces. Piece numbers follow the order of level.Arrows.
BoardModel::BoardModel(const LevelData& level)
    : _width(std::max(0, level.XSize)), _height(std::max(0, level.YSize)) {
  const long long cells = static_cast<long long>(_width) * _height;
  _occupancy.assign(static_cast<std::size_t>(cells), 0);
  _pieces.reserve(level.Arrows.size());
  for (const ArrowData& arrow : level.Arrows) {
    Piece piece;
    piece.direction = SnappedDirection(arrow.Dx, arrow.Dy);
    for (int index : arrow.Indices) {
      if (index < 0 || index >= cells) continue;
      if (std::find(piece.cells.begin(), piece.cells.end(), index) != piece.cells.end()) continue;
      piece.cells.push_back(index);
      ++_occupancy[index];
    }
    _pieces.push_back(std::move(piece));
  }
}

bool BoardModel::IsFree(int piece) const {
  const Piece& p = _pieces[piece];
  if (p.cells.empty()) return true;
  int x = p.cells.front() % _width + p.direction.x;
  int y = p.cells.front() / _width + p.direction.y;
  // The walk starts one step past the head: at width 5, head 7 heading right tests cells 8 and 9.
  for (; x >= 0 && x < _width && y >= 0 && y < _height; x += p.direction.x, y += p.direction.y) {
    if (_occupancy[x + y * _width] > 0) return false;
  }
  return true;
}

void BoardModel::Remove(int piece) {
  Piece& p = _pieces[piece];
  // A second removal would lower the counts again and open cells that other pieces still hold.
  if (!p.onBoard) return;
  p.onBoard = false;
  for (int cell : p.cells) --_occupancy[cell];
}

}  // namespace TolpaArrow
