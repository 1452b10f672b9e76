// Level file reading (with validation), writing, mirroring and statistics.
#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelDataParser.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <unordered_map>
#include <unordered_set>

#include "Platform/Format.h"
#include "Platform/Log.h"

namespace TolpaArrow {

using Platform::Format;

// Turns level text into a checked LevelData and back, and derives mirrored levels and statistics
// from it. Text from a file or a string goes through Parse, which decodes the JSON and passes the
// record to Validate. An error is logged and yields no level, while warnings are logged and the
// level is still returned. Mirroring and validation both rely on cells being numbered row by row,
// so they need the board's width to read an index.
std::optional<LevelData> LevelDataParser::ParseLevelFromTextAsset(const LevelFile* file) {
  if (!file || !file->IsPresent()) {
    Platform::Log::Error("TextAsset is null!");
    return std::nullopt;
  }
  const auto text = file->Text();
  if (!text) {
    Platform::Log::Error("Error parsing level JSON: " + Format("the level file {0} could not be read", file->Name()));
    return std::nullopt;
  }
  return Parse(*text, "Error parsing level JSON: ");
}

std::optional<LevelData> LevelDataParser::ParseLevelFromJson(std::string_view text) {
  return Parse(text, "Error parsing JSON level: ");
}

std::optional<LevelData> LevelDataParser::Parse(std::string_view text, std::string_view errorPrefix) {
  LevelData level;
  std::string error;
  if (!Platform::Json::FromJson(text, level, Platform::Json::Flavour::FieldBased, &error)) {
    Platform::Log::Error(std::string(errorPrefix) + error);
    return std::nullopt;
  }
  const LevelValidation check = Validate(level);
  if (!check.IsLevel()) {
    Platform::Log::Error(std::string(errorPrefix) + check.error);
    return std::nullopt;
  }
  // Reached only for an accepted level: warnings gathered before an error are dropped with the
  // rejected record.
  for (const auto& warning : check.warnings) Platform::Log::Warning("Level file: " + warning);
  return level;
}

// Null input and a failed write both give an empty string, so callers can tell failure by
// emptiness alone.
std::string LevelDataParser::SerializeLevelToJson(const LevelData* level) {
  if (!level) {
    Platform::Log::Error("LevelData is null!");
    return {};
  }
  try {
    return Platform::Json::ToJson(*level, Platform::Json::Flavour::FieldBased, WRITE_INDENT);
  } catch (const std::exception& e) {
    Platform::Log::Error(std::string("Error serializing level to JSON: ") + e.what());
    return {};
  }
}

// Mirrors columns only: rows, Dy, bend counts, colours and the order of cells stay as they were,
// so the head remains first.
LevelData LevelDataParser::FlipHorizontally(const LevelData& level) {
  LevelData flipped;
  flipped.XSize = level.XSize;
  flipped.YSize = level.YSize;
  flipped.Arrows.reserve(level.Arrows.size());
  const int w = level.XSize;
  for (const ArrowData& arrow : level.Arrows) {
    ArrowData copy = arrow;
    copy.Dx = -arrow.Dx;
    copy.X = w - 1 - arrow.X;
    if (w > 0) {  // a board without columns has no cell to mirror
      // The row's first index is kept and the column reversed: at width 5, index 6 (column 1, row
      // 1) becomes 5 + 3 = 8.
      for (auto& index : copy.Indices) index = (index / w) * w + (w - 1 - index % w);
    }
    flipped.Arrows.push_back(std::move(copy));
  }
  return flipped;
}

Cell LevelDataParser::IndexToPosition(int index, int xSize) {
  // Guards the division below; a board without width gives cell (0, 0).
  if (xSize <= 0) return {};
  return {index % xSize, index / xSize};
}

// Undoes IndexToPosition only while 0 <= x < xSize: at width 5, (5, 0) gives 5, which reads back
// as (0, 1).
int LevelDataParser::PositionToIndex(int x, int y, int xSize) { return x + y * xSize; }

LevelStats LevelDataParser::CalculateLevelStats(const LevelData* level) {
  LevelStats stats;
  if (!level) return stats;
  // Starts at the top so that the first piece's length replaces it; with no pieces it must not
  // leak out, hence the 0 chosen below.
  int minLength = INT_MAX;
  for (const ArrowData& arrow : level->Arrows) {
    const int length = static_cast<int>(arrow.Indices.size());
    stats.TotalBends += arrow.BendCount;
    stats.TotalCells += length;
    stats.MaxArrowLength = std::max(stats.MaxArrowLength, length);
    minLength = std::min(minLength, length);
  }
  stats.TotalArrows = static_cast<int>(level->Arrows.size());
  stats.MinArrowLength = stats.TotalArrows > 0 ? minLength : 0;
  if (stats.TotalArrows > 0) {
    stats.AverageBends = static_cast<float>(stats.TotalBends) / static_cast<float>(stats.TotalArrows);
    stats.AverageLength = static_cast<float>(stats.TotalCells) / static_cast<float>(stats.TotalArrows);
  }
  // Needs the finished bend total and average length, so it comes after the loop and the averages.
  stats.Difficulty = CalculateDifficulty(*level, stats.TotalBends, stats.AverageLength);
  const std::int64_t area = level->Area();
  // The 64-bit area is clamped, not cut off: 65536 x 65536 cells are reported as INT_MAX.
  stats.GridSize = area > INT_MAX ? INT_MAX : area < INT_MIN ? INT_MIN : static_cast<int>(area);
  return stats;
}

float LevelDataParser::CalculateDifficulty(const LevelData& level, int totalBends, float averageLength) {
  const float area = static_cast<float>(level.Area());
  const float pieces = static_cast<float>(level.Arrows.size());
  // A 10 x 10 board with 5 pieces averaging 4 cells and 6 bends in total scores 0.1 + 0.8 + 2.4 +
  // 1.5 = 4.8.
  const float score = area / 100.0f * 0.1f + averageLength * 0.2f + static_cast<float>(totalBends) * 0.4f + pieces * 0.3f;
  return std::nearbyint(score * 10.0f) / 10.0f;  // the default rounding mode breaks ties to even
}

std::string LevelDataParser::GetDirectionText(int dx, int dy) {
  if (dx == 0 && dy == -1) return "Lên ↑";
  if (dx == 0 && dy == 1) return "Xuống ↓";
  if (dx == -1 && dy == 0) return "Trái ←";
  if (dx == 1 && dy == 0) return "Phải →";
  return Format("({0}, {1})", dx, dy);
}

// Stops at the first error but collects every warning on the way. The size check comes first
// because the index checks and the cell positions below depend on a valid width.
LevelValidation LevelDataParser::Validate(const LevelData& level) {
  LevelValidation check;
  if (level.XSize < 1 || level.XSize > MAX_BOARD_SIDE || level.YSize < 1 || level.YSize > MAX_BOARD_SIDE) {
    check.error = Format("the board {0} x {1} is outside 1..{2} cells a side", level.XSize, level.YSize, MAX_BOARD_SIDE);
    return check;
  }
  const std::int64_t cells = level.Area();
  std::unordered_map<int, std::size_t> holder;  // cell -> first piece holding it
  for (std::size_t p = 0; p < level.Arrows.size(); ++p) {
    const ArrowData& arrow = level.Arrows[p];
    // The head and the second cell are both read further down to work out the first step.
    if (arrow.Indices.size() < 2) {
      check.error = Format("piece {0} has {1} cells; a piece needs at least 2", p, arrow.Indices.size());
      return check;
    }
    // All of the piece's indexes are checked before any is turned into a position.
    for (int index : arrow.Indices) {
      if (index < 0 || index >= cells) {
        check.error = Format("piece {0} has the cell index {1}, outside the board of {2} cells", p, index, cells);
        return check;
      }
    }
    std::unordered_set<int> seen;
    for (std::size_t i = 0; i < arrow.Indices.size(); ++i) {
      const int index = arrow.Indices[i];
      if (!seen.insert(index).second) {
        check.warnings.push_back(Format("piece {0} visits the cell {1} twice", p, index));
        // A repeated cell skips the holder and neighbour checks, so a piece is not reported as
        // sharing a cell with itself.
        continue;
      }
      // emplace keeps the first holder: if pieces 0, 2 and 5 share a cell, the warnings name 0 and
      // 2, then 0 and 5.
      auto [it, fresh] = holder.emplace(index, p);
      if (!fresh) check.warnings.push_back(Format("the cell {0} is held by pieces {1} and {2}", index, it->second, p));
      if (i == 0) continue;
      const Cell a = IndexToPosition(arrow.Indices[i - 1], level.XSize);
      const Cell b = IndexToPosition(index, level.XSize);
      // Measured on positions because indexes mislead at row ends: at width 5, cells 4 and 5 are
      // (4, 0) and (0, 1), a distance of 5.
      if (std::abs(a.x - b.x) + std::abs(a.y - b.y) != 1) {
        check.warnings.push_back(Format("piece {0}: the cells {1} and {2} are not neighbours", p, arrow.Indices[i - 1], index));
      }
    }
    const Cell head = IndexToPosition(arrow.Indices[0], level.XSize);
    const Cell second = IndexToPosition(arrow.Indices[1], level.XSize);
    // The sign of head minus second cell on each axis: at width 5, head 7 and second cell 6 give
    // (1, 0).
    const int sx = (head.x > second.x) - (head.x < second.x);
    const int sy = (head.y > second.y) - (head.y < second.y);
    if (arrow.Dx != sx || arrow.Dy != sy) {
      check.warnings.push_back(
          Format("piece {0}: the direction ({1}, {2}) disagrees with its first step ({3}, {4})", p, arrow.Dx, arrow.Dy, sx, sy));
    }
  }
  return check;
}

}  // namespace TolpaArrow
