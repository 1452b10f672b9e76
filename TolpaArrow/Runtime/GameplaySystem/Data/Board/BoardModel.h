// Occupancy of a board's cells by pieces at rest, and the free test of a piece.
#pragma once

#include <vector>

#include "TolpaArrow/Runtime/GameplaySystem/Data/Cell.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelData.h"

namespace TolpaArrow {

// A piece is free when the ray from its head along its direction to the board's edge crosses no cell
// of a piece still on the board, its own cells ahead of the head included. Cells are counted per
// piece, so overlapping pieces (an editor can draw them) each keep the shared cell taken.
class BoardModel {
 public:
  explicit BoardModel(const LevelData& level);  // cell indexes outside the board are left out

  int Width() const { return _width; }
  int Height() const { return _height; }
  int PieceCount() const { return static_cast<int>(_pieces.size()); }
  // The piece's distinct cells, head first.
  const std::vector<int>& CellsOf(int piece) const { return _pieces[piece].cells; }
  // The step of the piece's exit ray (the data's direction snapped to an axis).
  Cell DirectionOf(int piece) const { return _pieces[piece].direction; }
  bool IsOnBoard(int piece) const { return _pieces[piece].onBoard; }
  // How many pieces still on the board hold the cell.
  int Occupancy(int cell) const { return _occupancy[cell]; }

  bool IsFree(int piece) const;
  // Takes a piece off the board (it has left).
  void Remove(int piece);

  // A direction whose squared length is almost 0 is (0, 1); otherwise the larger axis wins, x on a tie.
  // Whole steps have a squared length of 0 or at least 1, so "almost 0" is (0, 0).
  static constexpr Cell SnappedDirection(int dx, int dy) {
    if (dx == 0 && dy == 0) return {0, 1};
    const long long ax = dx < 0 ? -static_cast<long long>(dx) : dx, ay = dy < 0 ? -static_cast<long long>(dy) : dy;
    if (ax >= ay) return {dx >= 0 ? 1 : -1, 0};
    return {0, dy >= 0 ? 1 : -1};
  }

 private:
  struct Piece {
    std::vector<int> cells;
    Cell direction;
    bool onBoard = true;
  };

  int _width = 0;
  int _height = 0;
  std::vector<Piece> _pieces;
  std::vector<int> _occupancy;
};

}  // namespace TolpaArrow
