// Shared fixture of the gameplay tests: the stepped clock, the packaged assets, a seeded random source,
// a board rig, and level records written as lists of cells.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <optional>
#include <utility>
#include <vector>

#include "EngineTest.h"
#include "Corvane/Runtime/Utils/Random.h"
#include "Platform/Storage/Resources.h"
#include "TolpaArrow/Runtime/GameplaySystem/BoardRig.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayServices.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelData.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelDataParser.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayElements/Arrow.h"
#include "TolpaArrow/Runtime/GameplaySystem/LevelLoader.h"

namespace GameplayTests {

using TolpaArrow::ArrowData;
using TolpaArrow::Cell;
using TolpaArrow::LevelData;

// A piece through the cells, head first; its direction is from the second cell to the head.
inline ArrowData Piece(int xSize, std::initializer_list<Cell> cells, int fixedColor = 0) {
  ArrowData arrow;
  for (const Cell& c : cells) arrow.Indices.push_back(TolpaArrow::LevelDataParser::PositionToIndex(c.x, c.y, xSize));
  const Cell head = *cells.begin(), next = *(cells.begin() + 1);
  arrow.Dx = head.x - next.x;
  arrow.Dy = head.y - next.y;
  arrow.X = head.x;
  arrow.Y = head.y;
  arrow.fixedColor = fixedColor;
  return arrow;
}

// Sounds and toasts asked for, in order.
struct Recorder final : TolpaArrow::IGameplaySound, TolpaArrow::IGameplayToast {
  std::vector<std::string> sounds;
  std::vector<std::string> toasts;
  void PlayClipAtPoint(std::string_view id, const glm::vec3&, float, float, float, float) override {
    sounds.emplace_back(id);
  }
  void ShowToast(const std::string& text) override { toasts.push_back(text); }
};

inline LevelData Level(int xSize, int ySize, std::vector<ArrowData> arrows) {
  LevelData level;
  level.XSize = xSize;
  level.YSize = ySize;
  level.Arrows = std::move(arrows);
  return level;
}

class GameplayTest : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Platform::Resources::SetRoot(TOLPA_BUILD_ASSETS);
    Corvane::Runtime::Utils::Random::InitState(7);
    recorder = std::make_shared<Recorder>();
    TolpaArrow::GameplayServices::SetSound(recorder);
    TolpaArrow::GameplayServices::SetToast(recorder);
    rig = TolpaArrow::BoardRig::Create();
  }

  TolpaArrow::LevelLoader& Loader() { return *rig.loader; }
  // Builds the record and runs the first frame (the pieces' components start).
  void Build(const LevelData& level, bool spawnAllTiles = false) {
    Loader().LoadLevelFromLevelData(level, spawnAllTiles);
    Step();
  }
  TolpaArrow::Arrow* PieceAt(int index) { return Loader().SpawnedArrows().at(static_cast<std::size_t>(index)).Get(); }
  // The piece's cell node positions in the board frame.
  static std::vector<glm::vec3> Cells(const TolpaArrow::Arrow& arrow) {
    std::vector<glm::vec3> cells;
    for (const auto& node : arrow.CellNodes()) cells.push_back(node->LocalPosition());
    return cells;
  }

  TolpaArrow::BoardRig rig;
  std::shared_ptr<Recorder> recorder;
};

}  // namespace GameplayTests
