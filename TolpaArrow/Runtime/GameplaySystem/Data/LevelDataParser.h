// Reading and writing level files, mirroring, cell index conversion and level statistics (all static).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "TolpaArrow/Runtime/GameplaySystem/Data/Cell.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelData.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelFile.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelStats.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelValidation.h"

namespace TolpaArrow {

class LevelDataParser {
 public:
  static constexpr int MAX_BOARD_SIDE = 256;
  static constexpr int WRITE_INDENT = 4;

  // A packed level file; none (logged) for no file or a text that is not a level.
  static std::optional<LevelData> ParseLevelFromTextAsset(const LevelFile* file);
  // A level file's text; none (logged) when it is not a level.
  static std::optional<LevelData> ParseLevelFromJson(std::string_view text);
  // The level file text, indented one key per line; empty text (logged) without a record.
  static std::string SerializeLevelToJson(const LevelData* level);

  // Left-right mirror into a new record; mirroring twice restores every value.
  static LevelData FlipHorizontally(const LevelData& level);

  static Cell IndexToPosition(int index, int xSize);
  static int PositionToIndex(int x, int y, int xSize);

  static LevelStats CalculateLevelStats(const LevelData* level);
  // The score (area / 100 * 0.1 + average length * 0.2 + bends * 0.4 + pieces * 0.3) to one decimal, ties to even.
  static float CalculateDifficulty(const LevelData& level, int totalBends, float averageLength);
  static std::string GetDirectionText(int dx, int dy);

  // Sizes 1..256, pieces of two cells or more and cells inside the board make a level; broken steps,
  // revisits, overlaps and a direction that disagrees with the first step are only warnings.
  static LevelValidation Validate(const LevelData& level);

 private:
  static std::optional<LevelData> Parse(std::string_view text, std::string_view errorPrefix);
};

}  // namespace TolpaArrow
