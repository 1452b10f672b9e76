// Statistics of a level: piece counts, lengths, bends and the difficulty score.
#pragma once

namespace TolpaArrow {

struct LevelStats {
  int TotalArrows = 0;
  int TotalBends = 0;
  int TotalCells = 0;
  int MaxArrowLength = 0;
  int MinArrowLength = 0;
  float AverageBends = 0;
  float AverageLength = 0;
  float Difficulty = 0;
  int GridSize = 0;

  bool operator==(const LevelStats&) const = default;
};

}  // namespace TolpaArrow
