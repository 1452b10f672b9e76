// The drifting background on the stepped clock, for the framework's component and the screens' namesake:
// the drift, the reset (once per excursion), the still cases and the missing rectangle.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "Corvane/Runtime/UI/MoveUIBackground.h"
#include "Corvane/Runtime/Utils/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Material.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/UI/DrawList.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Platform/Reflection/TypeName.h"
#include "SettingsTest.h"
#include "TolpaArrow/Runtime/UISystem/MoveUIBackground.h"
#include "TolpaArrow/Runtime/UISystem/Settings/PatternImage.h"
#include "TolpaArrow/Runtime/UISystem/UVscroll.h"

namespace TolpaArrow {
namespace {

using Mover = Corvane::Runtime::UI::MoveUIBackground;

// Puts a picture at a known place, lets a mover on a separate node drift it, and reads the
// position, the alpha and the mover's counters frame by frame. Make fills in the fields before the
// first step, because the mover takes the start position, the alpha and the image from the
// background at its start. Speed and range are chosen so that the range is either out of reach or
// left at a predictable frame. The last tests turn to the backdrop built on the mover and to its
// tiled pattern.
class MoveUIBackgroundTest : public SettingsTests::SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    // The fixed seed makes the random direction the same on every run.
    Corvane::Runtime::Utils::Random::InitState(7);
    rect = Engine::UI::RectTransform::Create("Picture", canvas->GetNode());
    // A place away from zero, and an alpha below 1 further down, tell a return to the stored start
    // apart from a return to plain defaults.
    rect->SetAnchoredPosition({30, -40});
    image = rect->GetNode()->AddComponent<Engine::UI::Image>();
    image->SetColor({1, 1, 1, 0.6f});
  }
  // A mover on its own element, started.
  template <typename T = Mover>
  T* Make(float speed, float range) {
    auto* mover = Engine::Node::Create("Mover", canvas->GetNode())->AddComponent<T>();
    mover->background = rect;
    mover->moveSpeed = speed;
    mover->moveRange = range;
    // The start work happens in this step, so the background has to be assigned by now; one
    // assigned later is not picked up.
    Step();
    return mover;
  }
  glm::vec2 Position() const { return rect->AnchoredPosition(); }

  Engine::UI::RectTransform* rect = nullptr;
  Engine::UI::Image* image = nullptr;
};

TEST_F(MoveUIBackgroundTest, AtItsStartItKeepsThePlaceTheAlphaAndOneDirection) {
  // At 25 units a second it would take 160 seconds to leave a range of 4000, so no reset can
  // disturb this test.
  Mover* mover = Make(25, 4000);
  EXPECT_EQ(mover->m_startPosition, glm::vec2(30, -40));
  EXPECT_FLOAT_EQ(mover->targetAlpha, 0.6f);
  EXPECT_TRUE(mover->bgImage.Is(image)) << "the image on the background's element";
  EXPECT_NEAR(glm::length(mover->m_direction), 1, 1e-5);
}

TEST_F(MoveUIBackgroundTest, ItDriftsAtItsSpeedInGameTime) {
  Mover* mover = Make(25, 4000);
  const glm::vec2 start = Position();
  StepFrames(120);
  // The 120 frames are two seconds of game time, which makes 50 units. The dot product of 1 below
  // shows that the path is straight along the chosen direction.
  EXPECT_NEAR(glm::distance(Position(), start), 25 * 2.0f, 0.01f);
  EXPECT_NEAR(glm::dot(glm::normalize(Position() - start), mover->m_direction), 1, 1e-4);
  Engine::Time::SetTimeScale(0);
  const glm::vec2 stopped = Position();
  StepFrames(60);
  EXPECT_EQ(Position(), stopped);
}

TEST_F(MoveUIBackgroundTest, OutOfRangeItResetsOncePerExcursion) {
  Mover* mover = Make(600, 100);  // out of range after a sixth of a second, then 0.25 s of fading out
  std::vector<int> resetFrames;
  int outOfRangeFrames = 0;
  // In 72 frames the resets begin at about frames 10, 35 and 60; a fourth would come at about 85.
  for (int frame = 1; frame <= 72; ++frame) {
    const int before = mover->ResetCount();
    Step();
    // The count goes up when the fade begins and not at the jump back, so the first entry is near
    // 10 and not 25.
    if (mover->ResetCount() != before) resetFrames.push_back(frame);
    if (glm::distance(Position(), mover->m_startPosition) > 100) {
      ++outOfRangeFrames;
      // The reset has to start in the very frame that leaves the range, so no frame may be outside
      // without one running.
      EXPECT_TRUE(mover->IsResetting()) << "frame " << frame;
    }
  }
  // Each excursion: about 10 frames out to the range, then 15 frames fading while still drifting, the jump back.
  ASSERT_EQ(resetFrames.size(), 3u);
  EXPECT_NEAR(resetFrames[0], 10, 1);
  for (std::size_t i = 1; i < resetFrames.size(); ++i) EXPECT_NEAR(resetFrames[i] - resetFrames[i - 1], 25, 1.5);
  // The first two excursions give about 15 such frames each and the third about 12 before the loop
  // ends, roughly 42 in all.
  EXPECT_GT(outOfRangeFrames, 30) << "many frames out of range, yet one fade each time";
}

TEST_F(MoveUIBackgroundTest, AResetFadesOutJumpsBackAndFadesInTheSameWay) {
  Mover* mover = Make(600, 100);
  const glm::vec2 direction = mover->m_direction;
  while (!mover->IsResetting()) Step();
  mover->moveSpeed = 0;  // stay at the start once back there
  // Two frames short of the quarter-second fade: the picture is almost invisible but has not
  // jumped yet.
  StepSeconds(0.25 - 2 * FRAME);
  EXPECT_LT(image->Color().a, 0.01f);
  EXPECT_GT(glm::distance(Position(), mover->m_startPosition), 100) << "still out while fading";
  StepSeconds(3 * FRAME);
  // The reset counts as finished at the jump, while the fade back in still has a quarter of a
  // second to go.
  EXPECT_FALSE(mover->IsResetting());
  EXPECT_EQ(Position(), mover->m_startPosition);
  StepSeconds(0.25 + FRAME);
  EXPECT_NEAR(image->Color().a, 0.6f, 1e-4) << "back to the alpha it had at the start";
  EXPECT_EQ(mover->m_direction, direction) << "the direction is chosen once";
  EXPECT_EQ(mover->ResetCount(), 1);
}

TEST_F(MoveUIBackgroundTest, StillCasesNeverReset) {
  Mover* slow = Make(0, 1);
  StepSeconds(2);
  EXPECT_EQ(slow->ResetCount(), 0);
  EXPECT_EQ(Position(), glm::vec2(30, -40));
  EXPECT_EQ(Mover::DirectionFrom({0, 0}), glm::vec2(0));
  // The length here is about 7.07e-6, below the limit. Longer vectors are scaled to length 1: (3,
  // 4) has length 5 and becomes (0.6, 0.8), and (0.2, 0) grows to (1, 0).
  EXPECT_EQ(Mover::DirectionFrom({5e-6f, -5e-6f}), glm::vec2(0)) << "shorter than 1e-5 leaves it still";
  EXPECT_EQ(Mover::DirectionFrom({3, 4}), glm::vec2(0.6f, 0.8f));
  EXPECT_EQ(Mover::DirectionFrom({0.2f, 0}), glm::vec2(1, 0));
}

TEST_F(MoveUIBackgroundTest, WithoutARectangleItSaysSoAndDoesNothing) {
  auto* mover = Engine::Node::Create("Mover", canvas->GetNode())->AddComponent<Mover>();
  StepFrames(5);
  EXPECT_TRUE(log.Has(Platform::LogKind::Error, "Background RectTransform is not assigned."));
  EXPECT_EQ(mover->m_direction, glm::vec2(0));
  // Assigning the rectangle now comes too late. The direction was left at zero, so the mover has
  // nothing to move along.
  mover->background = rect;
  StepFrames(5);
  EXPECT_EQ(Position(), glm::vec2(30, -40)) << "its start step did not run";
}

TEST_F(MoveUIBackgroundTest, WithoutAnImageTheResetJumpsBack) {
  // Removed at once and not at the next step, so that the mover finds no image when it starts in
  // Make.
  Engine::DestroyImmediate(image);
  Mover* mover = Make(600, 100);
  EXPECT_FLOAT_EQ(mover->targetAlpha, 1);
  while (mover->ResetCount() == 0) Step();
  // With nothing to fade, the jump happens in the same frame in which the count goes up. That is
  // why no further step is needed before the position is checked.
  EXPECT_FALSE(mover->IsResetting());
  EXPECT_EQ(Position(), mover->m_startPosition);
}

TEST_F(MoveUIBackgroundTest, TheScreensNamesakeBehavesTheSameUnderItsOwnName) {
  EXPECT_EQ(Platform::Reflection::FullNameOf<MoveUIBackground>(), "TolpaArrow.Runtime.UISystem.MoveUIBackground");
  EXPECT_EQ(Platform::Reflection::FullNameOf<Mover>(), "Corvane.Runtime.UI.MoveUIBackground");
  auto* mover = Make<MoveUIBackground>(600, 100);
  // 0.4 seconds are 24 frames: after the first reset at about frame 10 and before the second at
  // about 35.
  StepSeconds(0.4);
  EXPECT_EQ(mover->ResetCount(), 1);
}

TEST_F(MoveUIBackgroundTest, TheBackdropDriftsItsPatternOverTheGradient) {
  MoveUIBackground* backdrop = MoveUIBackground::CreateBackdrop(*canvas->GetNode());
  Step();
  auto* pattern = backdrop->background.Get();
  ASSERT_NE(pattern, nullptr);
  EXPECT_NE(pattern->GetNode()->GetComponent<PatternImage>(), nullptr);
  // The pattern may drift by moveRange to either side, so it needs that much spare on both sides
  // of the 1080 by 1920 screen to keep its edges out of sight.
  EXPECT_GE(pattern->Size().x, 2 * backdrop->moveRange + 1080);
  EXPECT_GE(pattern->Size().y, 2 * backdrop->moveRange + 1920);
  const glm::vec2 start = pattern->AnchoredPosition();
  StepSeconds(1);
  // One second at 25 units; the tolerance is a little more than one frame of movement, 25 / 60 =
  // 0.42.
  EXPECT_NEAR(glm::distance(pattern->AnchoredPosition(), start), 25, 0.5f);

  // Over it, the fainter copy stays put and scrolls its texture instead.
  Engine::Node* drift = backdrop->GetNode()->Find("Drift");
  ASSERT_NE(drift, nullptr);
  auto* scroll = drift->GetComponent<UVscroll>();
  ASSERT_NE(scroll, nullptr);
  const glm::vec2 offset = drift->GetComponent<PatternImage>()->FindMaterial()->GetTextureOffset(Engine::Material::MAIN_TEXTURE);
  // The offset is the game time multiplied by the speed, so it can be checked at any moment
  // without knowing how many frames have passed.
  EXPECT_NEAR(offset.x, Engine::Time::GameTime() * scroll->scrollSpeedX, 1e-4f);
  EXPECT_NEAR(offset.y, Engine::Time::GameTime() * scroll->scrollSpeedY, 1e-4f);
}

TEST_F(MoveUIBackgroundTest, AScrolledPatternSlidesItsTilesAndCutsThemAtTheRectsEdges) {
  rect->SetSizeDelta({300, 200});
  auto* tiles = Engine::UI::RectTransform::Create("Tiles", canvas->GetNode())->GetNode()->AddComponent<PatternImage>();
  tiles->GetRectTransform()->SetSizeDelta({300, 200});
  tiles->SetSprite("tile");
  tiles->SetTileSize({100, 100});
  const auto quads = [&] {
    Engine::UI::DrawList list;
    tiles->Populate(list, {1, -1, 1920});
    return list.Quads();
  };
  ASSERT_EQ(quads().size(), 6u);  // 3 x 2 whole tiles
  // Only the fraction counts, because a shift by a whole tile looks the same: 1.25 moves the tiles
  // by 0.25 * 100 = 25 units.
  tiles->GetMaterial().SetTextureOffset(Engine::Material::MAIN_TEXTURE, {1.25f, 0});  // a quarter tile along
  const auto shifted = quads();
  // Each row now holds pieces of 75, 100, 100 and 25, which still add up to 300. Four pieces on
  // two rows make eight quads.
  ASSERT_EQ(shifted.size(), 8u);  // a three-quarter tile at the left, a quarter at the right, on both rows
  float narrowest = 1e9f, widest = 0;
  for (const auto& quad : shifted) {
    // Points 0 and 2 are opposite corners. Their order from left to right is not assumed, hence
    // the absolute width and the min and max below.
    const float width = quad.points[2].x - quad.points[0].x;
    narrowest = std::min(narrowest, std::abs(width));
    widest = std::max(widest, std::abs(width));
    // The rect is 300 wide and centred on 540, the middle of a 1080 wide screen, so it reaches
    // from 390 to 690.
    EXPECT_GE(std::min(quad.points[0].x, quad.points[2].x), 390 - 1e-3f);  // inside the rect (390 .. 690)
    EXPECT_LE(std::max(quad.points[0].x, quad.points[2].x), 690 + 1e-3f);
  }
  EXPECT_NEAR(narrowest, 25, 1e-3f);
  EXPECT_NEAR(widest, 100, 1e-3f);
}

}  // namespace
}  // namespace TolpaArrow
