// Pieces on the stepped clock: the free test, leaving, crashing into a blocker and backing up.
#include <gtest/gtest.h>

#include "GameplayTest.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshFilter.h"
#include "TolpaArrow/Runtime/3DArts/TolpaBody.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/SpriteRenderer.h"
#include "TolpaArrow/Runtime/3DArts/TolpaBodyShader.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayElements/BoardTile.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayElements/CreatureAnimator.h"

namespace GameplayTests {
namespace {

using TolpaArrow::Arrow;

class ArrowMotionTest : public GameplayTest {
 protected:
  // A piece at row 1 heading right from (1, 1), and a column at x = 4 three cells ahead of its head.
  void BuildBlockedRun() {
    Build(Level(8, 3, {Piece(8, {{1, 1}, {0, 1}}), Piece(8, {{4, 2}, {4, 1}, {4, 0}})}));
  }
  Engine::Ref<Arrow> Track(Arrow* arrow) { return Engine::Ref<Arrow>(arrow); }
};

TEST_F(ArrowMotionTest, AFreePieceLeavesAndIsDestroyedFiveSecondsAfterTheTap) {
  Build(Level(5, 3, {Piece(5, {{4, 1}, {3, 1}, {2, 1}})}));
  Arrow* arrow = PieceAt(0);
  ASSERT_TRUE(arrow->CanMoveSafely());
  auto ref = Track(arrow);
  EXPECT_TRUE(arrow->Move());
  EXPECT_TRUE(arrow->IsMoving());
  StepSeconds(1);
  ASSERT_TRUE(ref);
  EXPECT_NEAR(ref->CellNodes()[0]->LocalPosition().x, 4 + 20.0f * (1 + 1.0f / 60), 0.01f);  // the tap frame moves too
  // The body follows the head's trail one unit per cell.
  EXPECT_NEAR(ref->CellNodes()[2]->LocalPosition().x, ref->CellNodes()[0]->LocalPosition().x - 2, 1e-3f);
  StepSeconds(3.9);
  EXPECT_TRUE(ref) << "gone before five seconds";
  StepSeconds(0.2);
  EXPECT_FALSE(ref) << "still there after five seconds";
  EXPECT_EQ(Loader().SpawnedArrows().size(), 1u);  // a dead entry stays in the list
}

TEST_F(ArrowMotionTest, ABlockedPieceRunsToTheBlockerAndBacksUpAtTwentyFourUnitsASecond) {
  BuildBlockedRun();
  Arrow* arrow = PieceAt(0);
  const auto resting = Cells(*arrow);
  EXPECT_FALSE(arrow->CanMoveSafely());
  EXPECT_FALSE(arrow->Move());
  float furthest = 0;
  std::vector<float> backing;
  for (int frame = 0; frame < 120; ++frame) {
    Step();
    const float x = arrow->CellNodes()[0]->LocalPosition().x;
    furthest = std::max(furthest, x);
    if (arrow->IsBacktracking()) backing.push_back(x);
  }
  // About three units, to the blocker's centre (the frame that passes it turns back at once).
  EXPECT_NEAR(furthest, 4.0f, 20.0f / 60);
  ASSERT_GE(backing.size(), 3u);
  EXPECT_NEAR(backing[0] - backing[1], 24.0f / 60, 1e-4f);
  EXPECT_FALSE(arrow->IsMoving());
  EXPECT_FALSE(arrow->IsBacktracking());
  EXPECT_EQ(Cells(*arrow), resting);
  EXPECT_EQ(recorder->sounds, (std::vector<std::string>{"arrow_stun"}));
}

TEST_F(ArrowMotionTest, ACrashHighlightsThePieceAndShowsTheHitFace) {
  BuildBlockedRun();
  StepSeconds(1.1);  // the idle animation has started
  Arrow* arrow = PieceAt(0);
  arrow->Move();
  while (!arrow->IsBacktracking()) Step();
  ASSERT_TRUE(arrow->instancedMaterial);
  const float g = arrow->ArrowColorIndex() == 5 ? 1.0f : 0.0f;
  EXPECT_EQ(arrow->instancedMaterial->GetColor(TolpaArrow::TolpaBodyShader::COLOR_HIGHLIGHT), Engine::Color(1, g, g, 0.7f));
  EXPECT_FLOAT_EQ(arrow->instancedMaterial->GetFloat(TolpaArrow::TolpaBodyShader::SPEED_HIGHLIGHT), 5);
  EXPECT_EQ(arrow->HeadAnimator()->CurrentState(), "Head_Hit");
  EXPECT_TRUE(arrow->HeadParticles()->GetNode()->ActiveSelf());
  StepSeconds(1);
  // The highlight and the hit face stay after the back-up.
  EXPECT_EQ(arrow->instancedMaterial->GetColor(TolpaArrow::TolpaBodyShader::COLOR_HIGHLIGHT).a, 0.7f);
  EXPECT_EQ(arrow->HeadAnimator()->CurrentState(), "Head_Hit");
}

TEST_F(ArrowMotionTest, APieceOfColourFiveCrashesInWhite) {
  Build(Level(8, 3, {Piece(8, {{1, 1}, {0, 1}}, 5), Piece(8, {{4, 2}, {4, 1}, {4, 0}})}));
  PieceAt(0)->Move();
  StepSeconds(0.5);
  EXPECT_EQ(PieceAt(0)->instancedMaterial->GetColor(TolpaArrow::TolpaBodyShader::COLOR_HIGHLIGHT),
            Engine::Color(1, 1, 1, 0.7f));
}

TEST_F(ArrowMotionTest, TappingAgainAfterTheBackUpRepeatsTheCrash) {
  BuildBlockedRun();
  Arrow* arrow = PieceAt(0);
  arrow->Move();
  StepSeconds(1);
  EXPECT_FALSE(arrow->Move());
  StepSeconds(1);
  EXPECT_EQ(recorder->sounds.size(), 2u);
  EXPECT_EQ(Cells(*arrow), (std::vector<glm::vec3>{{1, 0, 1}, {0, 0, 1}}));
}

TEST_F(ArrowMotionTest, MovingTheBoardMidCrashStillStopsThePieceAtItsBlocker) {
  BuildBlockedRun();
  Arrow* arrow = PieceAt(0);
  arrow->Move();
  // Dragged ahead along the piece's way: in world terms the head would have passed the blocker at once.
  Loader().GetNode()->SetLocalPosition({30, 0, 0});
  float furthest = 0;
  for (int frame = 0; frame < 120; ++frame) {
    Step();
    furthest = std::max(furthest, arrow->CellNodes()[0]->LocalPosition().x);
  }
  EXPECT_NEAR(furthest, 4.0f, 20.0f / 60);
  EXPECT_EQ(Cells(*arrow), (std::vector<glm::vec3>{{1, 0, 1}, {0, 0, 1}}));
}

TEST_F(ArrowMotionTest, AUShapedPieceFacingItsOwnBodyIsBlockedByItself) {
  // Head (0, 1) faces down at its own tail (0, 0).
  Build(Level(3, 3, {Piece(3, {{0, 1}, {0, 2}, {1, 2}, {1, 1}, {1, 0}, {0, 0}})}));
  EXPECT_FALSE(PieceAt(0)->CanMoveSafely());
  EXPECT_FALSE(PieceAt(0)->Move());
}

TEST_F(ArrowMotionTest, APieceBehindALeavingPieceIsFreeAtOnce) {
  Build(Level(6, 3, {Piece(6, {{5, 1}, {4, 1}}), Piece(6, {{3, 1}, {2, 1}, {1, 1}})}));
  EXPECT_FALSE(PieceAt(1)->CanMoveSafely());
  EXPECT_TRUE(PieceAt(0)->Move());
  EXPECT_TRUE(PieceAt(1)->CanMoveSafely());  // the leaver's model is still in the way; its cells no longer block
}

TEST_F(ArrowMotionTest, APieceBlockedByACrashingPieceSeesItsCellsWhereTheyAreNow) {
  // B heads up from (3, 1) into C on row 4; A heads right along row 1 into B.
  Build(Level(6, 6, {Piece(6, {{1, 1}, {0, 1}}), Piece(6, {{3, 1}, {3, 0}}), Piece(6, {{3, 4}, {2, 4}})}));
  EXPECT_FALSE(PieceAt(0)->CanMoveSafely());
  ASSERT_FALSE(PieceAt(1)->Move());
  for (int i = 0; i < 4; ++i) Step();
  ASSERT_TRUE(PieceAt(1)->IsMoving());
  EXPECT_TRUE(PieceAt(0)->CanMoveSafely()) << "B's cells have moved up out of row 1";
  StepSeconds(1);
  EXPECT_FALSE(PieceAt(0)->CanMoveSafely()) << "B is back on its cells";
}

TEST_F(ArrowMotionTest, AMovingPiecePulsesTheMarkerUnderItsTail) {
  Build(Level(5, 3, {Piece(5, {{4, 1}, {3, 1}, {2, 1}})}));
  const TolpaArrow::BoardTile* tail = nullptr;
  for (const auto& tile : Loader().SpawnedTiles()) {
    if (tile->GetNode()->LocalPosition() == glm::vec3(2, 0, 1)) tail = tile.Get();
  }
  ASSERT_TRUE(tail);
  PieceAt(0)->Move();
  Step();
  EXPECT_NE(tail->dotSpriteRenderer->color, Engine::Color::White());
  StepSeconds(0.5);
  EXPECT_EQ(tail->dotSpriteRenderer->color, Engine::Color::White());
}

TEST_F(ArrowMotionTest, TheBodyFollowsTheCellsAndRestsAgainAfterABackUp) {
  BuildBlockedRun();
  Arrow* arrow = PieceAt(0);
  const auto mesh = [&] { return arrow->Body()->GetComponent<Engine::MeshFilter>()->mesh; };
  const auto resting = mesh()->Vertices();
  arrow->Move();
  for (int i = 0; i < 8; ++i) Step();
  const Engine::Bounds bounds = mesh()->GetBounds();
  const float head = arrow->CellNodes()[0]->LocalPosition().x, tail = arrow->CellNodes()[1]->LocalPosition().x;
  EXPECT_NEAR(bounds.max.x, head, 1e-3f) << "the tube runs from the tail cell to the head cell as they are now";
  EXPECT_NEAR(bounds.min.x, tail, 1e-3f);
  StepSeconds(1);
  EXPECT_EQ(mesh()->Vertices(), resting);
}

TEST_F(ArrowMotionTest, ALeavingPiecePlaysIdleAndWalks) {
  Build(Level(5, 3, {Piece(5, {{4, 1}, {3, 1}, {2, 1}})}));
  Arrow* arrow = PieceAt(0);
  arrow->Move();
  EXPECT_EQ(arrow->HeadAnimator()->CurrentState(), "Head_Idle");
  const auto* legs = arrow->FrontLeg()->GetComponentInChildren<TolpaArrow::CreatureAnimator>(true);
  EXPECT_EQ(legs->CurrentState(), "Leg_Anim");
}

}  // namespace
}  // namespace GameplayTests
