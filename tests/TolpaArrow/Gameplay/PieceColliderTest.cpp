// The cell colliders of the pack's pieces: a tap anywhere along a drawn body picks that piece, and the free
// test of every pack level, as stored and mirrored, answers as both solvers do, pass after pass.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameplayTest.h"
#include "PackLevels.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Render/Camera.h"
#include "TolpaArrow/Runtime/CoreSystem/Database.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/Board/BoardSolver.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/Board/NaiveBoardSolver.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayElements/CreatureTemplates.h"
#include "TolpaArrow/Runtime/GameplaySystem/PuzzlePlayer.h"

namespace GameplayTests {
namespace {

using TolpaArrow::Arrow;
using TolpaArrow::Database;
using TolpaArrow::LevelDataParser;

class PieceColliderTest : public GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    rig.camera->fieldOfView = TolpaArrow::LevelLoader::FIELD_OF_VIEW;  // the zoom's end, as in play
  }

  static LevelData PackLevel(int index) {
    const auto file = Database::Instance().GetLevel(index);
    const auto level = file ? LevelDataParser::ParseLevelFromTextAsset(&*file) : std::nullopt;
    return level ? *level : LevelData{};
  }
  // Every index the database hands out, each file once.
  static std::vector<LevelData> PackLevels() {
    const Database& database = Database::Instance();
    const int count = static_cast<int>(database.levelProgressionConfig->OnboardingLevels.size() +
                                       database.difficultyDistributedLevels.size());
    std::set<std::string> seen;
    std::vector<LevelData> levels;
    for (int index = 0; index < count; ++index) {
      const auto file = database.GetLevel(index);
      if (file && seen.insert(file->Name()).second) levels.push_back(PackLevel(index));
    }
    return levels;
  }

  // The piece the tap input picks at a world point: its ray from the board camera through the point's pixel.
  const Arrow* PickedAt(const glm::vec3& world) const {
    const glm::vec2 screen(rig.camera->WorldToScreenPoint(world));
    const auto hit = Engine::Physics::Raycast(rig.camera->ScreenPointToRay(screen), TolpaArrow::PuzzlePlayer::TAP_DISTANCE,
                                              Engine::LayerMask::DEFAULT_RAYCAST_LAYERS);
    return hit && hit->node ? hit->node->GetComponentInParent<Arrow>() : nullptr;
  }
};

// The gaps at the joins were 0.1 of a cell wide (4 to 8 pixels on a 720-pixel-wide screen): taps at the
// joins, and at every eighth of a cell from the tail to the head, across the body's width too, now land.
TEST_F(PieceColliderTest, ATapAnywhereAlongABodyPicksThatPiece) {
  const float halfWidth = TolpaArrow::CreatureTemplates::BODY_RADIUS * 0.8f;
  for (const auto& [name, level] : {std::pair{"level 11", PackLevel(10)}, std::pair{"the largest", TestSupport::LargestPackLevel()}}) {
    Build(LevelDataParser::FlipHorizontally(level));  // as shipped: mirrored
    int taps = 0;
    for (const auto& ref : Loader().SpawnedArrows()) {
      const Arrow& arrow = *ref.Get();
      const auto& cells = arrow.CellNodes();
      for (std::size_t i = 0; i + 1 < cells.size(); ++i) {
        const glm::vec3 from = cells[i]->Position(), to = cells[i + 1]->Position();
        // Across the body: the board's other horizontal axis, scaled as the board is.
        const glm::vec3 across = glm::cross(to - from, glm::vec3(0, 1, 0)) * halfWidth;
        for (int step = 0; step <= 8; ++step) {
          const glm::vec3 along = from + (to - from) * (static_cast<float>(step) / 8);
          for (const float side : {-1.0f, 0.0f, 1.0f}) {
            ++taps;
            ASSERT_EQ(PickedAt(along + across * side), &arrow)
                << name << ": " << arrow.GetNode()->Name() << ", cell " << i << " + " << step << "/8, side " << side;
          }
        }
      }
    }
    EXPECT_GT(taps, 500) << name;
  }
}

// Pass after pass, the pieces whose free test answers "free" on the board as built are exactly those the
// solvers send in that pass; sending them (their colliders go off at once) leads to the next pass.
TEST_F(PieceColliderTest, TheFreeTestAgreesWithBothSolversOnEveryPackLevel) {
  int boards = 0;
  for (const LevelData& stored : PackLevels()) {
    for (const LevelData& level : {stored, LevelDataParser::FlipHorizontally(stored)}) {
      const auto fast = TolpaArrow::BoardSolver::Solve(level);
      const auto naive = TolpaArrow::NaiveBoardSolver::Solve(level);
      ASSERT_TRUE(fast.cleared);
      ASSERT_EQ(fast.leaveRound, naive.leaveRound);
      Build(level);
      const auto& pieces = Loader().SpawnedArrows();
      ASSERT_EQ(pieces.size(), level.Arrows.size());
      for (int round = 1; round <= fast.rounds; ++round) {
        std::vector<int> freeOnBoard, freeBySolver;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
          if (fast.leaveRound[i] == round) freeBySolver.push_back(static_cast<int>(i));
          if (fast.leaveRound[i] >= round && pieces[i]->CanMoveSafely()) freeOnBoard.push_back(static_cast<int>(i));
        }
        ASSERT_EQ(freeOnBoard, freeBySolver) << "board " << boards << " (" << level.XSize << " x " << level.YSize
                                             << "), pass " << round;
        for (int i : freeOnBoard) pieces[static_cast<std::size_t>(i)]->Move();
      }
      ++boards;
    }
  }
  EXPECT_GT(boards, 80);
}

}  // namespace
}  // namespace GameplayTests
