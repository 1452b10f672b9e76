// Flat arrays throughout: the pieces' cells in one list, the board's occupancy as two bitsets (row-major
// and column-major) that a ray scans 64 cells at a time, and a holder count per cell only when pieces
// share cells. Pieces are looked at in groups of one heading, and the loops avoid branches that depend
// on the board: here a mispredicted branch costs more than the work around it.
#include "TolpaArrow/Runtime/GameplaySystem/Data/Board/BoardSolver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "TolpaArrow/Runtime/GameplaySystem/Data/Board/BoardModel.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/Board/ExactDivider.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/Board/NaiveBoardSolver.h"

namespace TolpaArrow {
namespace {

using Word = std::uint64_t;
constexpr int WORD_BITS = 64;
// Cells copied per piece without looking at its length (longer pieces copy the rest in a second step).
constexpr int COPIED = 16;

// RIGHT and LEFT rays run along the row-major bitset (bit c for cell c = x + y × w), UP and DOWN along
// the column-major one (bit t = y + x × H, each column padded to H, h rounded up to whole words, so
// that it is made from the rows by transposing 64 × 64 blocks). Both carry a zero word before and
// after, so a scan that starts just outside the board reads inside them.
enum Heading : std::uint8_t { RIGHT, LEFT, UP, DOWN, HEADINGS };

// A piece's exit ray in its bitset: the bit its scan has reached (its head at first) and the bit where
// the ray leaves the board (one past its last bit forwards, its first bit backwards).
struct Ray {
  int reached = 0;
  int edge = 1;  // a piece with no cell has an empty ray
  Heading heading = RIGHT;
};

// The first set bit after `reached` and before `end`, else at least `end`.
inline int FindAfter(const Word* bits, int reached, int end) {
  const unsigned from = static_cast<unsigned>(reached + 1 + WORD_BITS);
  unsigned word = from / WORD_BITS;
  const unsigned lastWord = static_cast<unsigned>(end - 1 + WORD_BITS) / WORD_BITS;
  Word value = bits[word] & (~Word{0} << (from % WORD_BITS));
  while (value == 0 && word < lastWord) value = bits[++word];
  return value != 0 ? static_cast<int>(word * WORD_BITS) + std::countr_zero(value) - WORD_BITS : end;
}

// The last set bit before `reached` and not before `begin`, else less than `begin`.
inline int FindBefore(const Word* bits, int reached, int begin) {
  const unsigned from = static_cast<unsigned>(reached - 1 + WORD_BITS);
  unsigned word = from / WORD_BITS;
  const unsigned firstWord = static_cast<unsigned>(begin + WORD_BITS) / WORD_BITS;
  Word value = bits[word] & (~Word{0} >> (WORD_BITS - 1 - from % WORD_BITS));
  while (value == 0 && word > firstWord) value = bits[--word];
  return value != 0 ? static_cast<int>(word * WORD_BITS) + (WORD_BITS - 1) - std::countl_zero(value) - WORD_BITS
                    : begin - 1;
}

inline void Clear(Word* bits, int bit) {
  const unsigned at = static_cast<unsigned>(bit + WORD_BITS);
  bits[at / WORD_BITS] &= ~(Word{1} << (at % WORD_BITS));
}

// Bit j of word i trades places with bit i of word j: halves, quarters ... swapped across the diagonal.
void Transpose(Word* block) {
  Word mask = 0x00000000FFFFFFFFu;
  for (int j = 32; j != 0; j >>= 1, mask ^= mask << j) {
    for (int k = 0; k < 64; k = ((k | j) + 1) & ~j) {
      const Word swap = ((block[k] >> j) ^ block[k | j]) & mask;
      block[k] ^= swap << j;
      block[k | j] ^= swap;
    }
  }
}

// The 64 bits from bit `at` on, across a word boundary when need be.
inline Word BitsFrom(const Word* bits, unsigned at) {
  const unsigned word = at / WORD_BITS, shift = at % WORD_BITS;
  return (bits[word] >> shift) | ((bits[word + 1] << 1) << (WORD_BITS - 1 - shift));
}

template <typename T>
std::unique_ptr<T[]> Uninitialised(std::size_t count) {
  return std::make_unique_for_overwrite<T[]>(count);
}

class Solver {
 public:
  explicit Solver(const LevelData& level);
  SolveResult Run() { return _shared ? RunWith<true>() : RunWith<false>(); }

 private:
  // SHARED: some cell is held by more than one piece, so cells are counted and let go at 0.
  template <bool SHARED>
  SolveResult RunWith();

  // Scans on from the bit reached: true when the ray is clear, else the piece waits on the first cell
  // still held. Scans only move on, so all of a piece's scans together read its ray once. A clear ray
  // files the piece under the spare slot, which is never let go.
  template <Heading H>
  bool Look(int p) {
    Ray& ray = _rays[p];
    constexpr bool ALONG_ROWS = H == RIGHT || H == LEFT, FORWARDS = H == RIGHT || H == UP;
    const Word* bits = ALONG_ROWS ? _rows.get() : _columns.get();
    const int bit = FORWARDS ? FindAfter(bits, ray.reached, ray.edge) : FindBefore(bits, ray.reached, ray.edge);
    const bool clear = FORWARDS ? bit >= ray.edge : bit < ray.edge;
    ray.reached = bit;
    int cell = 0;
    if constexpr (ALONG_ROWS) {
      cell = clear ? _cells : bit;
    } else {
      const int t = clear ? 0 : bit;
      const int x = static_cast<int>(_byColumn.Quotient(static_cast<std::uint32_t>(t)));
      cell = clear ? _cells : x + (t - x * _columnHeight) * _w;
    }
    _nextWaiting[p] = _firstWaiting[cell];
    _firstWaiting[cell] = p;
    return clear;
  }

  // Looks at every grouped piece, heading by heading; the clear ones go to `freed`.
  int LookAtGroups(int* freed) {
    int count = 0;
    const auto group = [&]<Heading H>() {
      const int* pieces = _groups[H].get();
      for (int i = 0, n = _groupSize[H]; i < n; ++i) {
        freed[count] = pieces[i];
        count += Look<H>(pieces[i]);
      }
      _groupSize[H] = 0;
    };
    group.template operator()<RIGHT>();
    group.template operator()<LEFT>();
    group.template operator()<UP>();
    group.template operator()<DOWN>();
    return count;
  }

  void Group(int p) {
    const Heading heading = _rays[p].heading;
    _groups[heading][_groupSize[heading]++] = p;
  }

  int _pieces, _w, _h, _cells, _columnHeight, _listed = 0;
  bool _shared = false;
  ExactDivider _byWidth, _byColumn;
  std::unique_ptr<int[]> _start, _pieceCells;
  std::unique_ptr<Ray[]> _rays;
  std::vector<int> _holders;  // pieces holding each cell, counted only on boards with shared cells
  std::unique_ptr<Word[]> _rows, _columns;
  std::vector<int> _firstWaiting;
  std::unique_ptr<int[]> _nextWaiting;
  std::array<std::unique_ptr<int[]>, HEADINGS> _groups;
  std::array<int, HEADINGS> _groupSize{};
};

Solver::Solver(const LevelData& level)
    : _pieces(static_cast<int>(level.Arrows.size())),
      _w(level.XSize),
      _h(level.YSize),
      _cells(_w * _h),
      _columnHeight((_h + WORD_BITS - 1) / WORD_BITS * WORD_BITS),
      _byWidth(static_cast<std::uint32_t>(_w)),
      _byColumn(static_cast<std::uint32_t>(_columnHeight)) {
  // Each piece's cells on the board, head first, in one list, and its ray; the row-major bitset on the
  // way. A cell listed twice (by two pieces, or twice by one) makes the board one with shared cells.
  std::size_t listed = 0;
  for (const ArrowData& arrow : level.Arrows) listed += arrow.Indices.size();
  _start = Uninitialised<int>(_pieces + 1);
  _pieceCells = Uninitialised<int>(listed + COPIED);
  _rays = std::make_unique<Ray[]>(_pieces);
  const int rowWords = (_cells + WORD_BITS - 1) / WORD_BITS + 2;
  _rows = std::make_unique<Word[]>(rowWords);
  for (auto& group : _groups) group = Uninitialised<int>(_pieces);
  int count = 0;
  Word shared = 0;
  _start[0] = 0;
  for (int p = 0; p < _pieces; ++p) {
    const ArrowData& arrow = level.Arrows[p];
    for (const int index : arrow.Indices) {
      const bool onBoard = static_cast<unsigned>(index) < static_cast<unsigned>(_cells);
      _pieceCells[count] = index;
      count += onBoard;
      const unsigned at = static_cast<unsigned>(onBoard ? index : 0) + WORD_BITS;
      Word& word = _rows[at / WORD_BITS];
      const Word bit = Word{onBoard} << (at % WORD_BITS);
      shared |= word & bit;
      word |= bit;
    }
    _start[p + 1] = count;
    if (_start[p] != count) {
      const int head = _pieceCells[_start[p]];
      const int y = static_cast<int>(_byWidth.Quotient(static_cast<std::uint32_t>(head))), x = head - y * _w;
      const Cell d = BoardModel::SnappedDirection(arrow.Dx, arrow.Dy);
      const bool vertical = d.x == 0, backwards = d.x + d.y < 0;
      const int lineStart = vertical ? x * _columnHeight : y * _w;
      Ray& ray = _rays[p];
      ray.heading = static_cast<Heading>((vertical ? UP : RIGHT) + (backwards ? 1 : 0));
      ray.reached = vertical ? y + lineStart : head;
      ray.edge = backwards ? lineStart : lineStart + (vertical ? _h : _w);
    }
    Group(p);
  }
  _listed = count;
  std::fill_n(_pieceCells.get() + count, COPIED, 0);  // read by the last piece's copy, never used

  // Only shared cells need counting: elsewhere a cell empties when its one piece leaves.
  _shared = shared != 0;
  if (_shared) {
    _holders.assign(_cells, 0);
    for (int i = 0; i < count; ++i) ++_holders[_pieceCells[i]];
  }
  // Column x, rows 64Y to 64Y + 63, is word Y of column x: block (X, Y) of the rows transposed.
  const int bands = _columnHeight / WORD_BITS;
  _columns = std::make_unique<Word[]>(static_cast<std::size_t>(_w) * bands + 2);
  Word block[WORD_BITS];
  for (int band = 0; band < bands; ++band) {
    for (int x0 = 0; x0 < _w; x0 += WORD_BITS) {
      // Bits past the row's end (the next row's first cells) land in words that are not kept.
      for (int r = 0; r < WORD_BITS; ++r) {
        const int y = band * WORD_BITS + r;
        block[r] = y < _h ? BitsFrom(_rows.get(), static_cast<unsigned>(y * _w + x0 + WORD_BITS)) : 0;
      }
      Transpose(block);
      for (int k = 0, n = std::min(WORD_BITS, _w - x0); k < n; ++k) _columns[1 + static_cast<std::size_t>(x0 + k) * bands + band] = block[k];
    }
  }

  _firstWaiting.assign(_cells + 1, -1);
  _nextWaiting = Uninitialised<int>(_pieces);
}

template <bool SHARED>
SolveResult Solver::RunWith() {
  SolveResult result;
  result.leaveRound.assign(_pieces, 0);
  // The pieces leaving in this pass, their cells, and the waiting lists they let go.
  const auto leaving = Uninitialised<int>(_pieces + 1);
  const auto letGo = Uninitialised<int>(_pieces + 1);
  const auto cellsLeaving = Uninitialised<int>(static_cast<std::size_t>(_listed) + COPIED);
  int leavingCount = LookAtGroups(leaving.get());
  int left = _pieces;
  while (leavingCount > 0) {
    ++result.rounds;
    int cellCount = 0;
    for (int i = 0; i < leavingCount; ++i) {
      const int p = leaving[i];
      result.leaveRound[p] = result.rounds;
      const int first = _start[p], length = _start[p + 1] - first;
      std::memcpy(cellsLeaving.get() + cellCount, _pieceCells.get() + first, COPIED * sizeof(int));
      if (length > COPIED) {
        std::memcpy(cellsLeaving.get() + cellCount + COPIED, _pieceCells.get() + first + COPIED,
                    static_cast<std::size_t>(length - COPIED) * sizeof(int));
      }
      cellCount += length;
    }
    left -= leavingCount;
    int lists = 0;
    for (int i = 0; i < cellCount; ++i) {
      const int cell = cellsLeaving[i];
      if constexpr (SHARED) {
        if (--_holders[cell] != 0) continue;
      }
      // A cell is let go once, and no scan finds it afterwards: its list needs no reset.
      const int y = static_cast<int>(_byWidth.Quotient(static_cast<std::uint32_t>(cell)));
      Clear(_rows.get(), cell);
      Clear(_columns.get(), y + (cell - y * _w) * _columnHeight);
      const int waiting = _firstWaiting[cell];
      letGo[lists] = waiting;
      lists += waiting >= 0;
    }
    // Looked at only once the whole pass has left: a piece freed now leaves in the next pass.
    for (int l = 0; l < lists; ++l) {
      for (int q = letGo[l]; q >= 0; q = _nextWaiting[q]) Group(q);
    }
    leavingCount = LookAtGroups(leaving.get());
  }
  result.piecesLeft = left;
  result.cleared = left == 0;
  return result;
}

}  // namespace

SolveResult BoardSolver::Solve(const LevelData& level) {
  const std::int64_t w = std::max(0, level.XSize), h = std::max(0, level.YSize);
  // No cell at all (every piece leaves at once), or more bits than an int indexes: the plain walk.
  if (w == 0 || h == 0 || w * ((h + WORD_BITS - 1) / WORD_BITS * WORD_BITS) > INT32_MAX / 2) {
    return NaiveBoardSolver::Solve(level);
  }
  return Solver(level).Run();
}

}  // namespace TolpaArrow
