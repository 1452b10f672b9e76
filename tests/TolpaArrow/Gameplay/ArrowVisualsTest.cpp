// How a piece draws itself: parts, legs, colours, highlight, indicator line, idle animation, quality.
#include <gtest/gtest.h>

#include "GameplayTest.h"
#include "Engine/Core/MathUtil.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshFilter.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/QualitySettings.h"
#include "Engine/Render/SpriteRenderer.h"
#include "TolpaArrow/Runtime/3DArts/TolpaBody.h"
#include "TolpaArrow/Runtime/3DArts/TolpaBodyShader.h"
#include "TolpaArrow/Runtime/CoreSystem/Database.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayElements/CreatureAnimator.h"

namespace GameplayTests {
namespace {

using TolpaArrow::Arrow;
using TolpaArrow::Database;
using TolpaArrow::TolpaBodyShader;

// The tests build small boards, take a piece with PieceAt and compare its nodes, materials and
// body mesh with what its cells call for. Cells are listed head first, and a cell's second
// coordinate is world z, so (1, 3) lies at x = 1, z = 3. Colours are checked against the palette
// in Database, and highlights on the piece's own instancedMaterial. Quality level and palette are
// shared by all pieces, so a test sets them before Build when the piece should start out with
// them.
glm::vec3 Forward(const Engine::Node* node) { return node->Forward(); }

// Compared with a tolerance, since directions that come out of rotations are rarely exact.
void ExpectDirection(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

Engine::Color PieceColor(int index) { return Database::Instance().ColorMaterial(index)->GetColor(); }

class ArrowVisualsTest : public GameplayTest {
 protected:
  // Reads the material the body uses now, so it also shows whether a highlight has kept the
  // piece's colour.
  Engine::Color BodyColor(const Arrow& arrow) {
    return arrow.Body()->GetComponent<Engine::MeshRenderer>()->SharedMaterial()->GetColor();
  }
};

TEST_F(ArrowVisualsTest, ThePartsSitOnTheirCellsFacingTheWayTheyShould) {
  Build(Level(5, 5, {Piece(5, {{3, 1}, {2, 1}, {1, 1}})}));
  Arrow* arrow = PieceAt(0);
  EXPECT_EQ(arrow->GetNode()->Name(), "Arrow 0");
  EXPECT_EQ(arrow->CellNodes()[1]->Name(), "Point 1 (2,1)");
  ASSERT_TRUE(arrow->Head() && arrow->Tail() && arrow->Body());
  EXPECT_EQ(arrow->Head()->Parent(), arrow->CellNodes()[0].Get());
  EXPECT_EQ(arrow->Head()->LocalPosition(), glm::vec3(0, Arrow::PART_HEIGHT, 0));
  // The head looks away from cell 1: from (2, 1) to (3, 1) is +x.
  ExpectDirection(Forward(arrow->Head()), {1, 0, 0});
  EXPECT_EQ(arrow->Tail()->Parent(), arrow->CellNodes()[2].Get());
  ExpectDirection(Forward(arrow->CellNodes()[2].Get()), {1, 0, 0});  // the tail cell looks at the body
  EXPECT_EQ(arrow->Body()->GetNode()->LocalPosition(), glm::vec3(0, Arrow::PART_HEIGHT, 0));
  // A straight piece: the tube runs head to tail in two rings.
  EXPECT_EQ(arrow->Body()->positions, (std::vector<TolpaArrow::Cell>{{3, 1}, {1, 1}}));
  // Two rings of nine vertices: eight segments, plus one more where the seam closes.
  EXPECT_EQ(arrow->Body()->GetComponent<Engine::MeshFilter>()->mesh->VertexCount(), 18u);
  EXPECT_FALSE(arrow->HeadParticles()->GetNode()->ActiveSelf());
  EXPECT_FALSE(arrow->IndicatorLineNode()->ActiveSelf());
}

// In a piece this short, cell 1 is also the tail and never a corner, so the back leg stands over
// the cell centre.
TEST_F(ArrowVisualsTest, ATwoCellPieceHasItsBackLegOnCellOneLookingAtTheHead) {
  Build(Level(4, 4, {Piece(4, {{1, 3}, {1, 2}})}));
  Arrow* arrow = PieceAt(0);
  EXPECT_FALSE(arrow->IsCornerPosition(1));
  ASSERT_TRUE(arrow->BackLeg());
  EXPECT_EQ(arrow->BackLeg()->Parent(), arrow->CellNodes()[1].Get());
  EXPECT_EQ(arrow->BackLeg()->LocalPosition(), glm::vec3(0, Arrow::PART_HEIGHT, 0));
  // Worked out from the positions because the leg stands PART_HEIGHT above its cell, so its line
  // to the head cell need not be level.
  const glm::vec3 toHead = glm::normalize(arrow->CellNodes()[0]->Position() - arrow->BackLeg()->Position());
  ExpectDirection(Forward(arrow->BackLeg()), toHead);
  EXPECT_EQ(arrow->FrontLeg()->Parent(), arrow->CellNodes()[0].Get());
  ExpectDirection(Forward(arrow->FrontLeg()), {0, 0, 1});
}

TEST_F(ArrowVisualsTest, ABackLegOnACornerSitsOnTheRoundedCornerFacingTheHead) {
  // Head (2, 2) heads up; the body turns at cell 1 (2, 1) towards (1, 1).
  Build(Level(4, 4, {Piece(4, {{2, 2}, {2, 1}, {1, 1}, {0, 1}})}));
  Arrow* arrow = PieceAt(0);
  ASSERT_TRUE(arrow->IsCornerPosition(1));
  // The first and last cells have a neighbour on one side only and so never count as corners.
  EXPECT_FALSE(arrow->IsCornerPosition(0));
  EXPECT_FALSE(arrow->IsCornerPosition(3));
  const auto [point, tangent] = arrow->Body()->FindClosestPoint({2, 0, 1});
  // FindClosestPoint answers in the piece's own space, so the leg's world position is brought
  // there before comparing.
  const glm::vec3 local = arrow->GetNode()->InverseTransformPoint(arrow->BackLeg()->Position());
  EXPECT_NEAR(local.x, point.x, 1e-4f);
  EXPECT_NEAR(local.z, point.z, 1e-4f);
  EXPECT_NE(local, glm::vec3(2, Arrow::PART_HEIGHT, 1)) << "on the arc, not the cell centre";
  // The body runs from head to tail, so its tangent points to the tail and has to be reversed to
  // face the head.
  ExpectDirection(Forward(arrow->BackLeg()), -tangent);
}

TEST_F(ArrowVisualsTest, AFixedColourInTheListIsUsedAndOneOutsideItPicksAtRandom) {
  const int colors = Database::Instance().ColorMaterialCount();
  // Fatal, because 8 is used below as the first index outside the list (0 to 7); a longer palette
  // would make it a valid fixed colour.
  ASSERT_EQ(colors, 8);
  Build(Level(4, 4, {Piece(4, {{1, 1}, {0, 1}}, 2), Piece(4, {{1, 3}, {0, 3}}, 8), Piece(4, {{3, 3}, {3, 2}}, -1)}));
  EXPECT_EQ(PieceAt(0)->ArrowColorIndex(), 2);
  EXPECT_EQ(BodyColor(*PieceAt(0)), PieceColor(2));
  // The random pick can be any colour, so only its range is checked.
  for (int i : {1, 2}) {
    EXPECT_GE(PieceAt(i)->ArrowColorIndex(), 0);
    EXPECT_LT(PieceAt(i)->ArrowColorIndex(), colors);
  }
  // The head's first renderer takes the colour material too.
  const auto* head = PieceAt(0)->Head()->GetComponentInChildren<Engine::SpriteRenderer>(true);
  EXPECT_EQ(head->SharedMaterial()->GetColor(), PieceColor(2));
}

// Two values are kept: FixedColorIndex is the choice as given, ArrowColorIndex the colour really
// worn. A negative choice draws a random colour, while 40 is stored and leaves colour 4 on.
TEST_F(ArrowVisualsTest, ApplyColorSelectionStoresTheChoice) {
  Build(Level(4, 4, {Piece(4, {{1, 1}, {0, 1}}, 2)}));
  Arrow* arrow = PieceAt(0);
  arrow->ApplyColorSelection(-1);
  EXPECT_EQ(arrow->FixedColorIndex(), -1);
  EXPECT_GE(arrow->ArrowColorIndex(), 0);
  arrow->ApplyColorSelection(4);
  EXPECT_EQ(arrow->ArrowColorIndex(), 4);
  arrow->ApplyColorSelection(40);
  EXPECT_EQ(arrow->FixedColorIndex(), 40);
  EXPECT_EQ(arrow->ArrowColorIndex(), 4) << "an index outside the list is stored but not applied";
}

// The order matters: a material made for the first highlight that still carried colour 2 would
// show here, and so would the clear's fade if it ran on over the second highlight.
TEST_F(ArrowVisualsTest, ARecolourFollowedByAHighlightShowsTheNewColour) {
  Build(Level(4, 4, {Piece(4, {{1, 1}, {0, 1}}, 2)}));
  Arrow* arrow = PieceAt(0);
  arrow->Highlight({1, 1, 1, 1}, 5);
  arrow->ClearHighlight();
  arrow->ApplyColorSelection(6);
  arrow->Highlight({0, 1, 0, 1}, 8);
  EXPECT_EQ(BodyColor(*arrow), PieceColor(6));
  EXPECT_EQ(arrow->instancedMaterial->GetColor(TolpaBodyShader::COLOR_HIGHLIGHT), Engine::Color(0, 1, 0, 1));
  StepSeconds(1);  // the clear's tween lost to the later highlight's
  EXPECT_EQ(arrow->instancedMaterial->GetColor(TolpaBodyShader::COLOR_HIGHLIGHT), Engine::Color(0, 1, 0, 1));
}

TEST_F(ArrowVisualsTest, AHighlightIsSharedByEveryPartAndTintsTheIndicatorLine) {
  Build(Level(4, 4, {Piece(4, {{1, 1}, {0, 1}}, 2)}));
  Arrow* arrow = PieceAt(0);
  arrow->Highlight({0, 1, 0, 1}, 8);
  for (Engine::Node* part : {arrow->Head(), arrow->Tail(), arrow->FrontLeg(), arrow->BackLeg()}) {
    // Compares the material itself, not its colour: with one shared instance, a single change
    // reaches these parts together.
    EXPECT_EQ(part->GetComponentInChildren<Engine::Renderer>(true)->SharedMaterial(), arrow->instancedMaterial);
  }
  const auto* line = arrow->IndicatorLineNode()->GetComponentInChildren<Engine::SpriteRenderer>(true);
  EXPECT_EQ(line->color, arrow->cantMoveColor);
  EXPECT_EQ(line->sortingOrder, 1);
  arrow->ShowIndicatorLine(true);
  // The line's tiles take over the first one's colour during an update, so a frame has to pass
  // first.
  Step();
  for (const auto* tile : arrow->IndicatorLineNode()->GetComponentsInChildren<Engine::SpriteRenderer>()) {
    EXPECT_EQ(tile->color, arrow->cantMoveColor);  // the line's tiles follow its first
  }
  arrow->ClearHighlight();
  // Clearing fades the highlight out over time; 0.6 seconds is enough for it to reach fully clear.
  StepSeconds(0.6);
  EXPECT_EQ(arrow->instancedMaterial->GetColor(TolpaBodyShader::COLOR_HIGHLIGHT), Engine::Color::Clear());
}

TEST_F(ArrowVisualsTest, TheIndicatorLineShowsAndHides) {
  Build(Level(4, 4, {Piece(4, {{1, 1}, {0, 1}})}));
  PieceAt(0)->ShowIndicatorLine(true);
  EXPECT_TRUE(PieceAt(0)->IndicatorLineNode()->ActiveInHierarchy());
  PieceAt(0)->ShowIndicatorLine(false);
  EXPECT_FALSE(PieceAt(0)->IndicatorLineNode()->ActiveInHierarchy());
}

TEST_F(ArrowVisualsTest, TheIdleAnimationStartsWithinASecond) {
  Build(Level(4, 4, {Piece(4, {{1, 1}, {0, 1}}), Piece(4, {{3, 3}, {3, 2}})}));
  // The start is delayed by up to a second, so the extra 0.05 covers the latest one. Either idle
  // state may have been picked.
  StepSeconds(1.05);
  for (int i : {0, 1}) {
    const std::string state = PieceAt(i)->HeadAnimator()->CurrentState();
    EXPECT_TRUE(state == "Head_Idle" || state == "Head_Idle_Variant") << state;
  }
}

TEST_F(ArrowVisualsTest, AtQualityZeroTheLegsExistButAreHiddenAndFollowEachChange) {
  Engine::QualitySettings::SetQualityLevel(0);
  Build(Level(4, 4, {Piece(4, {{1, 1}, {0, 1}})}));
  // The same two nodes are checked through each change, so the legs have to be hidden and shown,
  // not destroyed and made anew.
  Engine::Node* front = PieceAt(0)->FrontLeg();
  Engine::Node* back = PieceAt(0)->BackLeg();
  ASSERT_TRUE(front && back);
  EXPECT_FALSE(front->ActiveSelf());
  EXPECT_FALSE(back->ActiveSelf());
  Engine::QualitySettings::SetQualityLevel(1);
  EXPECT_TRUE(front->ActiveSelf());
  EXPECT_TRUE(back->ActiveSelf());
  Engine::QualitySettings::SetQualityLevel(0);
  EXPECT_FALSE(front->ActiveSelf());
}

TEST_F(ArrowVisualsTest, TheBodyTubeIsLighterAtQualityZeroAndRebuildsOnEachChange) {
  Engine::QualitySettings::SetQualityLevel(0);
  Build(Level(4, 4, {Piece(4, {{1, 1}, {0, 1}})}));
  TolpaArrow::TolpaBody* body = PieceAt(0)->Body();
  ASSERT_TRUE(body && body->mesh);
  // Four segments and the seam vertex give five per ring, 10 in all, against 18 at the authored
  // eight.
  EXPECT_EQ(body->mesh->VertexCount(), 2u * 5);  // two rings of four segments and the seam
  Engine::QualitySettings::SetQualityLevel(2);
  EXPECT_EQ(body->mesh->VertexCount(), 2u * 9);  // rebuilt at the authored eight
  // Replaces the straight tube with a bent trail, so the rebuilds that follow must use the last
  // trail drawn and not the piece's cells.
  body->BuildBodyAlong({{0, 0, 0}, {2, 0, 0}, {2, 0, 2}});
  const std::size_t bent = body->mesh->VertexCount();
  Engine::QualitySettings::SetQualityLevel(0);
  EXPECT_LT(body->mesh->VertexCount(), bent);  // the trail drawn again, lighter
  Engine::QualitySettings::SetQualityLevel(3);
  // Levels 2 and 3 give the same mesh size; of the levels tried here, only 0 is lighter.
  EXPECT_EQ(body->mesh->VertexCount(), bent);
}

TEST_F(ArrowVisualsTest, AnEmptyPaletteLeavesThePieceWithoutAColour) {
  // Emptied before Build, because pieces choose their colour while they are built.
  Database::Instance().colorMaterials.clear();
  Build(Level(4, 4, {Piece(4, {{1, 1}, {0, 1}}, 2), Piece(4, {{3, 3}, {3, 2}}, -1)}));
  // With no colours, index 2 is outside the list and a random pick has nothing to draw from, so
  // both pieces end at -1.
  EXPECT_EQ(PieceAt(0)->ArrowColorIndex(), -1);
  EXPECT_EQ(PieceAt(1)->ArrowColorIndex(), -1);
  // Asking again for a random colour must also cope with the empty list and leave -1 in place.
  PieceAt(1)->ApplyColorSelection(-1);
  EXPECT_EQ(PieceAt(1)->ArrowColorIndex(), -1);
}

}  // namespace
}  // namespace GameplayTests
