// Flat arrays throughout: the pieces' cells in one list, waiting lists threaded through the pieces, one
// skip table per direction over emptied cells, and no integer division in the loops.
#include "TolpaArrow/Runtime/GameplaySystem/Data/Board/BoardSolver.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "TolpaArrow/Runtime/GameplaySystem/Data/Board/BoardModel.h"

namespace TolpaArrow {
namespace {

// Division by a fixed divisor through a floating reciprocal and one correction step each way.
class Divider {
 public:
  explicit Divider(int divisor) : _divisor(divisor), _reciprocal(1.0 / divisor) {}
  int Quotient(int value) const {
    int q = static_cast<int>(static_cast<double>(value) * _reciprocal);
    if (q * _divisor > value) --q;
    if ((q + 1) * _divisor <= value) ++q;
    return q;
  }

 private:
  int _divisor;
  double _reciprocal;
};

// One direction's lines (rows or columns) laid out along the direction, each followed by a sentinel slot.
// Find gives the first occupied slot at or after a slot; emptied cells point past themselves.
class LineSkip {
 public:
  LineSkip(int width, int height, int slot)
      : _width(width), _height(height), _slot(slot), _length(slot < 2 ? width : height), _stride(_length + 1), _lines(_stride) {
    // slot = _base + _perX * x + _perY * y
    switch (slot) {
      case 0: _base = 0, _perX = 1, _perY = _stride; break;
      case 1: _base = width - 1, _perX = -1, _perY = _stride; break;
      case 2: _base = 0, _perX = _stride, _perY = 1; break;
      default: _base = height - 1, _perX = _stride, _perY = -1; break;
    }
    _parent.resize(static_cast<std::size_t>(slot < 2 ? height : width) * _stride);
    for (std::size_t i = 0; i < _parent.size(); ++i) _parent[i] = static_cast<int>(i);
  }

  int SlotOf(int x, int y) const { return _base + _perX * x + _perY * y; }
  // The cell in a slot, or -1 for a sentinel.
  int CellAt(int slot) const {
    const int line = _lines.Quotient(slot);
    const int offset = slot - line * _stride;
    if (offset == _length) return -1;
    switch (_slot) {
      case 0: return line * _width + offset;
      case 1: return line * _width + (_width - 1 - offset);
      case 2: return offset * _width + line;
      default: return (_height - 1 - offset) * _width + line;
    }
  }
  void Empty(int x, int y) {
    const int slot = SlotOf(x, y);
    _parent[slot] = slot + 1;
  }
  int Find(int slot) {
    int root = slot;
    while (_parent[root] != root) root = _parent[root];
    while (_parent[slot] != root) {
      const int next = _parent[slot];
      _parent[slot] = root;
      slot = next;
    }
    return root;
  }

 private:
  int _width, _height, _slot, _length, _stride;
  int _base = 0, _perX = 0, _perY = 0;
  Divider _lines;
  std::vector<int> _parent;
};

int DirectionSlot(Cell d) { return d.x > 0 ? 0 : d.x < 0 ? 1 : d.y > 0 ? 2 : 3; }

}  // namespace

SolveResult BoardSolver::Solve(const LevelData& level) {
  const int pieces = static_cast<int>(level.Arrows.size());
  SolveResult result;
  result.leaveRound.assign(pieces, 0);
  const int w = std::max(0, level.XSize), h = std::max(0, level.YSize);
  const std::int64_t cellCount = static_cast<std::int64_t>(w) * h;
  if (cellCount == 0 || cellCount > INT32_MAX / 2) {  // no board: every piece has no cell and leaves at once
    result.rounds = pieces > 0 ? 1 : 0;
    std::fill(result.leaveRound.begin(), result.leaveRound.end(), 1);
    result.cleared = true;
    return result;
  }
  const Divider rows(w);

  // Each piece's cells (x, y) on the board, head first, in one list. A cell listed twice by a piece is
  // counted twice and freed twice, so it needs no special case.
  std::vector<int> start(pieces + 1, 0);
  std::vector<std::int32_t> xs, ys;
  std::vector<int> occupancy(static_cast<std::size_t>(cellCount), 0);
  std::vector<std::uint8_t> slot(pieces, 0), stuck(pieces, 0);
  xs.reserve(cellCount);
  ys.reserve(cellCount);
  for (int p = 0; p < pieces; ++p) {
    const ArrowData& arrow = level.Arrows[p];
    const Cell d = BoardModel::SnappedDirection(arrow.Dx, arrow.Dy);
    slot[p] = static_cast<std::uint8_t>(DirectionSlot(d));
    for (int index : arrow.Indices) {
      if (index < 0 || index >= cellCount) continue;
      const int y = rows.Quotient(index), x = index - y * w;
      if (static_cast<int>(xs.size()) > start[p]) {
        const int hx = xs[start[p]], hy = ys[start[p]];
        if ((d.x != 0 && y == hy && (x - hx) * d.x > 0) || (d.y != 0 && x == hx && (y - hy) * d.y > 0)) {
          stuck[p] = 1;  // its own cell lies ahead of its head: it can never leave
        }
      }
      xs.push_back(x);
      ys.push_back(y);
      ++occupancy[index];
    }
    start[p + 1] = static_cast<int>(xs.size());
  }

  std::array<LineSkip, 4> skips{LineSkip(w, h, 0), LineSkip(w, h, 1), LineSkip(w, h, 2), LineSkip(w, h, 3)};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (occupancy[x + y * w] != 0) continue;
      for (auto& skip : skips) skip.Empty(x, y);
    }
  }

  // Waiting lists per cell, threaded through the pieces (a piece waits on one cell at a time).
  std::vector<int> firstWaiting(static_cast<std::size_t>(cellCount), -1), nextWaiting(pieces, -1);
  const auto look = [&](int p) {
    if (start[p] == start[p + 1]) return true;
    LineSkip& skip = skips[slot[p]];
    const int cell = skip.CellAt(skip.Find(skip.SlotOf(xs[start[p]], ys[start[p]]) + 1));
    if (cell < 0) return true;
    nextWaiting[p] = firstWaiting[cell];
    firstWaiting[cell] = p;
    return false;
  };

  std::vector<int> current, next, again;
  for (int p = 0; p < pieces; ++p) {
    if (!stuck[p] && look(p)) current.push_back(p);
  }
  int left = pieces;
  while (!current.empty()) {
    ++result.rounds;
    again.clear();
    for (int p : current) {
      result.leaveRound[p] = result.rounds;
      for (int i = start[p]; i < start[p + 1]; ++i) {
        const int cell = xs[i] + ys[i] * w;
        if (--occupancy[cell] > 0) continue;
        for (auto& skip : skips) skip.Empty(xs[i], ys[i]);
        for (int q = firstWaiting[cell]; q >= 0; q = nextWaiting[q]) again.push_back(q);
        firstWaiting[cell] = -1;
      }
    }
    left -= static_cast<int>(current.size());
    next.clear();
    for (int q : again) {
      if (look(q)) next.push_back(q);
    }
    current.swap(next);
  }
  result.piecesLeft = left;
  result.cleared = left == 0;
  return result;
}

}  // namespace TolpaArrow
