// The two stages of the generator over one occupancy grid.
#include "TolpaArrow/Runtime/LevelGenerationSystem/LevelGenerator.h"

#include <algorithm>
#include <array>
#include <limits>

#include "TolpaArrow/Runtime/GameplaySystem/Data/Cell.h"
#include "TolpaArrow/Runtime/LevelGenerationSystem/GeneratorRandom.h"

namespace TolpaArrow {
namespace {

constexpr double NO_ORDER = -std::numeric_limits<double>::infinity();
constexpr double OPEN_ORDER = std::numeric_limits<double>::infinity();
constexpr std::array<Cell, 4> DIRECTIONS{{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}};  // up, right, down, left

struct Piece {
  std::vector<int> cells;  // head first
  Cell direction;
  double order = 0;  // pieces leave from the highest order down
};

class Builder {
 public:
  explicit Builder(const GeneratorRequest& request)
      : _r(request), _w(request.width), _h(request.height), _random(request.seed) {
    const std::size_t n = static_cast<std::size_t>(_w) * _h;
    _inMask.assign(n, true);
    if (request.mask.size() == n) {
      for (std::size_t i = 0; i < n; ++i) _inMask[i] = request.mask[i];
    }
    _owner.assign(n, -1);
    _rayMax.assign(n, NO_ORDER);
    _rowMin.assign(_h, _w);
    _rowMax.assign(_h, -1);
    _colMin.assign(_w, _h);
    _colMax.assign(_w, -1);
    _emptyAt.assign(n, -1);
    for (int c = 0; c < static_cast<int>(n); ++c) {
      if (!_inMask[c]) continue;
      _emptyAt[c] = static_cast<int>(_empty.size());
      _empty.push_back(c);
    }
    _maxLength = std::max(2, request.maxLength);
  }

  LevelData Build() {
    if (_w > 0 && _h > 0) {
      PlaceClearRayPieces();
      FillGaps();
    }
    return ToLevel();
  }

 private:
  bool Inside(int x, int y) const { return x >= 0 && x < _w && y >= 0 && y < _h; }
  int Index(int x, int y) const { return x + y * _w; }
  bool Open(int x, int y) const { return Inside(x, y) && _inMask[Index(x, y)] && _owner[Index(x, y)] < 0; }

  // Neighbours that are walls for a growing piece: outside, outside the mask, taken, or already in the piece.
  int Snugness(int x, int y, const std::vector<int>& own) const {
    int walls = 0;
    for (Cell d : DIRECTIONS) {
      const int nx = x + d.x, ny = y + d.y;
      if (!Open(nx, ny) || std::find(own.begin(), own.end(), Index(nx, ny)) != own.end()) ++walls;
    }
    return walls;
  }

  // A head whose ray to the edge crosses no taken cell, with room for the second cell behind it.
  bool ClearHead(int x, int y, Cell d) const {
    if (!Open(x, y) || !Open(x - d.x, y - d.y)) return false;
    if (d.x > 0) return _rowMax[y] < x;
    if (d.x < 0) return _rowMin[y] > x;
    if (d.y > 0) return _colMax[x] < y;
    return _colMin[x] > y;
  }

  static bool OnRay(int hx, int hy, Cell d, int x, int y) {
    if (d.x != 0) return y == hy && (x - hx) * d.x > 0;
    return x == hx && (y - hy) * d.y > 0;
  }

  int DirectionWeight(Cell d) const {
    const auto& a = _r.arrows;
    return std::max(0, d.y > 0 ? a.UpWeight : d.x > 0 ? a.RightWeight : d.y < 0 ? a.DownWeight : a.LeftWeight);
  }

  int RollLength() {
    const int length = _r.arrows.GetRandomLength(static_cast<float>(_random.NextDouble()));
    return std::clamp(length, 2, _maxLength);
  }

  // Grows the body back from the head, turning by the turn weights and hugging walls to leave few holes.
  std::vector<int> Grow(int hx, int hy, Cell d, int target) {
    std::vector<int> cells{Index(hx, hy), Index(hx - d.x, hy - d.y)};
    Cell travel{-d.x, -d.y};
    int x = hx - d.x, y = hy - d.y;
    const auto& a = _r.arrows;
    while (static_cast<int>(cells.size()) < target) {
      const std::array<Cell, 3> turns{{travel, {-travel.y, travel.x}, {travel.y, -travel.x}}};  // straight, left, right
      const std::array<int, 3> weights{{a.StraightWeight, a.LeftTurnWeight, a.RightTurnWeight}};
      std::array<double, 3> score{};
      double total = 0;
      for (int i = 0; i < 3; ++i) {
        const int nx = x + turns[i].x, ny = y + turns[i].y;
        if (!Open(nx, ny) || OnRay(hx, hy, d, nx, ny) ||
            std::find(cells.begin(), cells.end(), Index(nx, ny)) != cells.end()) {
          continue;
        }
        const double weight = std::max(0, weights[i]) + 0.05;  // a zero weight still beats stopping
        score[i] = weight * (1.0 + Snugness(nx, ny, cells));
        total += score[i];
      }
      if (total <= 0) break;
      double pick = _random.NextDouble() * total;
      int chosen = 0;
      for (; chosen < 2; ++chosen) {
        if (score[chosen] > 0 && pick < score[chosen]) break;
        pick -= score[chosen];
      }
      while (score[chosen] <= 0) --chosen;  // rounding at the top end
      travel = turns[chosen];
      x += travel.x;
      y += travel.y;
      cells.push_back(Index(x, y));
    }
    return cells;
  }

  void Place(std::vector<int> cells, Cell d, double order) {
    const int id = static_cast<int>(_pieces.size());
    for (int c : cells) {
      _owner[c] = id;
      const int x = c % _w, y = c / _w;
      _rowMin[y] = std::min(_rowMin[y], x);
      _rowMax[y] = std::max(_rowMax[y], x);
      _colMin[x] = std::min(_colMin[x], y);
      _colMax[x] = std::max(_colMax[x], y);
      const int at = _emptyAt[c];
      if (at >= 0) {
        _emptyAt[_empty.back()] = at;
        _empty[at] = _empty.back();
        _empty.pop_back();
        _emptyAt[c] = -1;
      }
    }
    const int hx = cells.front() % _w, hy = cells.front() / _w;
    for (int x = hx + d.x, y = hy + d.y; Inside(x, y); x += d.x, y += d.y) {
      _rayMax[Index(x, y)] = std::max(_rayMax[Index(x, y)], order);
    }
    _pieces.push_back({std::move(cells), d, order});
  }

  // A random direction that makes (x, y) a clear head, by the direction weights; none when there is none.
  std::optional<Cell> ClearDirection(int x, int y) {
    std::array<int, 4> weight{};
    int total = 0;
    for (int i = 0; i < 4; ++i) {
      if (ClearHead(x, y, DIRECTIONS[i])) weight[i] = DirectionWeight(DIRECTIONS[i]) + 1;
      total += weight[i];
    }
    if (total == 0) return std::nullopt;
    int pick = _random.NextBelow(total);
    for (int i = 0; i < 4; ++i) {
      if (pick < weight[i]) return DIRECTIONS[i];
      pick -= weight[i];
    }
    return std::nullopt;
  }

  void PlaceClearRayPieces() {
    double order = 0;
    std::vector<std::pair<int, Cell>> scanned;
    for (;;) {
      // Look at a few random empty cells and take the snuggest clear head among them.
      int bestCell = -1, bestScore = -1;
      Cell bestDirection{};
      for (int s = 0; s < _r.samplesPerPiece && !_empty.empty(); ++s) {
        const int c = _empty[_random.NextBelow(static_cast<int>(_empty.size()))];
        const int x = c % _w, y = c / _w;
        const auto d = ClearDirection(x, y);
        if (!d) continue;
        const int score = Snugness(x, y, {}) * 4 + _random.NextBelow(4);
        if (score > bestScore) {
          bestScore = score;
          bestCell = c;
          bestDirection = *d;
        }
      }
      bool strict = true;  // sampled heads must reach the discard length; the sweep-up takes any piece
      if (bestCell < 0) {
        // Sampling found nothing: sweep every empty cell once, then use that list up before sweeping again.
        while (!scanned.empty() && !ClearHead(scanned.back().first % _w, scanned.back().first / _w, scanned.back().second)) {
          scanned.pop_back();
        }
        if (scanned.empty()) {
          for (int c : _empty) {
            for (Cell d : DIRECTIONS) {
              if (ClearHead(c % _w, c / _w, d)) scanned.emplace_back(c, d);
            }
          }
          for (std::size_t i = scanned.size(); i > 1; --i) std::swap(scanned[i - 1], scanned[_random.NextBelow(static_cast<int>(i))]);
        }
        if (scanned.empty()) return;
        bestCell = scanned.back().first;
        bestDirection = scanned.back().second;
        scanned.pop_back();
        strict = false;
      }
      auto cells = Grow(bestCell % _w, bestCell / _w, bestDirection, RollLength());
      if (strict && static_cast<int>(cells.size()) < _r.arrows.DiscardLength) {
        if (++_discards > 4 * _r.samplesPerPiece) strict = false;  // a crowded board: stop being picky
        if (strict) continue;
      }
      _discards = 0;
      Place(std::move(cells), bestDirection, ++order);
    }
  }

  // Lowest order the piece may take: above every piece whose ray crosses one of its cells.
  double LowerBound(const std::vector<int>& cells) const {
    double bound = NO_ORDER;
    for (int c : cells) bound = std::max(bound, _rayMax[c]);
    return bound;
  }

  // Highest order the piece may take: below every piece holding a cell of its ray; none with its own cell there.
  std::optional<double> UpperBound(const std::vector<int>& cells, Cell d) const {
    double bound = OPEN_ORDER;
    const int hx = cells.front() % _w, hy = cells.front() / _w;
    for (int x = hx + d.x, y = hy + d.y; Inside(x, y); x += d.x, y += d.y) {
      const int c = Index(x, y);
      if (std::find(cells.begin(), cells.end(), c) != cells.end()) return std::nullopt;
      if (_owner[c] >= 0) bound = std::min(bound, _pieces[_owner[c]].order);
    }
    return bound;
  }

  bool TryLengthenTail(int c) {
    const int x = c % _w, y = c / _w;
    for (Cell n : DIRECTIONS) {
      const int nx = x + n.x, ny = y + n.y;
      if (!Inside(nx, ny) || _owner[Index(nx, ny)] < 0) continue;
      const int id = _owner[Index(nx, ny)];
      Piece& piece = _pieces[id];
      if (piece.cells.back() != Index(nx, ny) || static_cast<int>(piece.cells.size()) >= _maxLength) continue;
      const int hx = piece.cells.front() % _w, hy = piece.cells.front() / _w;
      if (OnRay(hx, hy, piece.direction, x, y) || !(_rayMax[c] < piece.order)) continue;
      piece.cells.push_back(c);
      _owner[c] = id;
      return true;
    }
    return false;
  }

  // A short piece through the cell, with its head on the cell or next to it, at any order the others allow.
  bool TryFitPiece(int c) {
    const int x = c % _w, y = c / _w;
    std::array<Cell, 5> heads{{{x, y}, {x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}}};
    for (std::size_t i = heads.size(); i > 1; --i) std::swap(heads[i - 1], heads[_random.NextBelow(static_cast<int>(i))]);
    for (Cell head : heads) {
      if (!Open(head.x, head.y)) continue;
      for (Cell d : DIRECTIONS) {
        if (!Open(head.x - d.x, head.y - d.y)) continue;
        auto cells = Grow(head.x, head.y, d, RollLength());
        if (std::find(cells.begin(), cells.end(), c) == cells.end()) {
          if (Index(head.x, head.y) != c && Index(head.x - d.x, head.y - d.y) != c) continue;
          cells.resize(2);
        }
        // Shorten from the tail until the order fits, keeping the cell being filled.
        while (cells.size() >= 2) {
          const auto upper = UpperBound(cells, d);
          const double lower = LowerBound(cells);
          if (upper && lower < *upper) {
            const double order = *upper == OPEN_ORDER ? lower + 1 : lower == NO_ORDER ? *upper - 1 : (lower + *upper) / 2;
            if (order > lower && order < *upper) {
              Place(std::move(cells), d, order);
              return true;
            }
          }
          if (cells.back() == c || cells.size() == 2) break;
          cells.pop_back();
        }
      }
    }
    return false;
  }

  void FillGaps() {
    for (bool progress = true; progress;) {
      progress = false;
      std::vector<int> gaps;
      for (int c = 0; c < _w * _h; ++c) {
        if (_inMask[c] && _owner[c] < 0) gaps.push_back(c);
      }
      for (int c : gaps) {
        if (_owner[c] >= 0) continue;
        if (TryFitPiece(c) || TryLengthenTail(c)) progress = true;
      }
    }
  }

  LevelData ToLevel() {
    LevelData level;
    level.XSize = _w;
    level.YSize = _h;
    std::vector<int> shown(_pieces.size());
    for (std::size_t i = 0; i < shown.size(); ++i) shown[i] = static_cast<int>(i);
    for (std::size_t i = shown.size(); i > 1; --i) std::swap(shown[i - 1], shown[_random.NextBelow(static_cast<int>(i))]);
    for (int id : shown) {
      const Piece& piece = _pieces[id];
      ArrowData arrow;
      arrow.Dx = piece.direction.x;
      arrow.Dy = piece.direction.y;
      arrow.X = piece.cells.front() % _w;
      arrow.Y = piece.cells.front() / _w;
      arrow.Indices = piece.cells;
      for (std::size_t i = 2; i < piece.cells.size(); ++i) {
        if (piece.cells[i] - piece.cells[i - 1] != piece.cells[i - 1] - piece.cells[i - 2]) ++arrow.BendCount;
      }
      level.Arrows.push_back(std::move(arrow));
    }
    return level;
  }

  const GeneratorRequest& _r;
  int _w, _h;
  GeneratorRandom _random;
  int _maxLength = 12;
  int _discards = 0;
  std::vector<bool> _inMask;
  std::vector<int> _owner;
  std::vector<double> _rayMax;  // highest order of a piece whose ray crosses the cell
  std::vector<int> _rowMin, _rowMax, _colMin, _colMax;
  std::vector<int> _empty;
  std::vector<int> _emptyAt;
  std::vector<Piece> _pieces;
};

}  // namespace

LevelData LevelGenerator::Generate(const GeneratorRequest& request) { return Builder(request).Build(); }

}  // namespace TolpaArrow
