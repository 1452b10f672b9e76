// The shape preview on the board loader.
#include "TolpaArrow/Runtime/LevelGenerationSystem/PuzzleGenerator.h"

#include "Engine/Core/Debug.h"
#include "Platform/Format.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelDataParser.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayElements/BoardTile.h"
#include "TolpaArrow/Runtime/GameplaySystem/LevelLoader.h"

namespace TolpaArrow {

// Lays an empty board of the chosen configuration's size out through the loader, turns the tiles
// its mask selects red, and keeps the result as the last preview. Both guards return before the
// loader is used, so a bad index or a missing loader leaves the board and the last preview as they
// were. The board is loaded before the mask is walked, because the highlighting needs its tiles to
// exist.
void PuzzleGenerator::GenerateLevel(int configIndex) {
  // Absent settings count as 0, so any index fails the range check and the dereference further
  // down is never reached without settings.
  const int count = LevelGenConfig ? static_cast<int>(LevelGenConfig->LevelConfigs.size()) : 0;
  if (configIndex < 0 || configIndex >= count) {
    Engine::Debug::LogError(
        Platform::Format("PuzzleGenerator: there is no level configuration {0} (the settings hold {1})", configIndex, count), this);
    return;
  }
  LevelLoader* loader = levelLoader.Get();
  if (!loader) {
    Engine::Debug::LogError("PuzzleGenerator: no board loader to lay the preview out on", this);
    return;
  }
  const LevelConfig& config = LevelGenConfig->LevelConfigs[static_cast<std::size_t>(configIndex)];
  LevelData board;
  board.XSize = config.BoardSize.width;
  board.YSize = config.BoardSize.height;
  loader->LoadLevelFromLevelData(board, true);

  const std::vector<bool> mask = config.GetLevelMask();
  Preview preview{configIndex, board.XSize, board.YSize, 0};
  for (std::size_t index = 0; index < mask.size(); ++index) {
    if (!mask[index]) continue;
    // Counted before the tile lookup, so a selected cell that yields no tile still counts.
    ++preview.selected;
    const Cell cell = LevelDataParser::IndexToPosition(static_cast<int>(index), board.XSize);
    if (BoardTile* tile = loader->GetTileAtPosition(cell)) tile->Highlight(Engine::Color::Red());
  }
  _lastPreview = preview;
  Engine::Debug::Log(Platform::Format("PuzzleGenerator: configuration {0} on a {1}x{2} board selects {3} of {4} cells",
                                      configIndex, board.XSize, board.YSize, preview.selected, mask.size()),
                     this);
}

}  // namespace TolpaArrow
