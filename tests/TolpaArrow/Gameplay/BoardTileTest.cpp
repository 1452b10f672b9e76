// Cell markers: the pulse, the win pop and the editor's highlight.
#include <gtest/gtest.h>

#include "GameplayTest.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Render/SpriteRenderer.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayElements/BoardTile.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayElements/CreatureTemplates.h"

namespace GameplayTests {
namespace {

using TolpaArrow::BoardTile;

// Checks the marker's animations by stepping frames and reading the dot's scale and colour. Each
// test starts from a fresh template tile with no parent. Peaks samples after every frame, because
// the extremes of a pulse lie in the middle and are gone by the end; the resting state is then
// read directly through DotScale and DotColor.
class BoardTileTest : public GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    tile = TolpaArrow::CreatureTemplates::BoardTile(nullptr)->GetComponent<BoardTile>();
  }
  // Runs `seconds` of frames; answers the largest dot scale and the smallest red seen.
  std::pair<float, float> Peaks(double seconds) {
    // Both start at the far end of their range, so the first sampled frame replaces them. A peak
    // between two frames is missed, which is why the tests compare with a tolerance.
    float scale = 0, red = 1;
    for (double t = 0; t < seconds; t += FRAME) {
      Step();
      scale = std::max(scale, DotScale());
      red = std::min(red, DotColor().r);
    }
    return {scale, red};
  }
  float DotScale() const { return tile->dotSpriteRenderer->GetNode()->LocalScale().x; }
  Engine::Color DotColor() const { return tile->dotSpriteRenderer->color; }
  BoardTile* tile = nullptr;
};

TEST_F(BoardTileTest, TheTemplateRestsWhiteAtItsScaleWithItsColliderOff) {
  EXPECT_FLOAT_EQ(DotScale(), BoardTile::DOT_SCALE);
  EXPECT_EQ(DotColor(), Engine::Color::White());
  EXPECT_FALSE(tile->tileCollider->Enabled());
  tile->EnableTileCollider(true, {3, 4});
  EXPECT_TRUE(tile->tileCollider->Enabled());
  EXPECT_EQ(tile->GridPosition, (TolpaArrow::Cell{3, 4}));
}

TEST_F(BoardTileTest, AppearPulsesAndComesBack) {
  tile->Appear();
  const auto [scale, red] = Peaks(0.36);
  EXPECT_NEAR(scale, BoardTile::DOT_SCALE * 1.2f, 0.01f);
  // White has red 1, so the smallest red seen shows how far the colour moved from white at the
  // height of the pulse.
  EXPECT_NEAR(red, 127.0f / 255, 0.02f);
  EXPECT_NEAR(DotScale(), BoardTile::DOT_SCALE, 1e-5f);
  EXPECT_EQ(DotColor(), Engine::Color::White());
}

TEST_F(BoardTileTest, DisappearLeavesTheMarkerAtScaleZeroAndAppearBringsItBack) {
  tile->Disappear();
  const auto [scale, red] = Peaks(0.65);
  EXPECT_NEAR(scale, BoardTile::DOT_SCALE * 1.4f, 0.01f);
  EXPECT_NEAR(red, 0, 0.02f);
  EXPECT_EQ(DotColor(), Engine::Color::White());
  EXPECT_FLOAT_EQ(DotScale(), 0);
  // The marker is only scaled to zero, not destroyed, so the same tile can appear again.
  EXPECT_TRUE(tile->IsAlive());
  tile->Appear();
  // The pulse starts from scale zero here, yet it must peak and settle relative to DOT_SCALE, not
  // to the scale it found.
  EXPECT_NEAR(Peaks(0.4).first, BoardTile::DOT_SCALE * 1.2f, 0.01f);
  EXPECT_NEAR(DotScale(), BoardTile::DOT_SCALE, 1e-5f);
}

TEST_F(BoardTileTest, HighlightAndStopHighlightChangeOnlyTheColour) {
  tile->Highlight({1, 0, 0, 1});
  // The colour is read only after 0.2 s, so a gradual change has time to finish.
  StepSeconds(0.2);
  EXPECT_EQ(DotColor(), Engine::Color(1, 0, 0, 1));
  tile->StopHighlight();
  StepSeconds(0.2);
  EXPECT_EQ(DotColor(), Engine::Color::White());
  EXPECT_FLOAT_EQ(DotScale(), BoardTile::DOT_SCALE);
}

}  // namespace
}  // namespace GameplayTests
