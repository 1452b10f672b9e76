// UI tween shortcuts: each moves its own property to the end value; a destroyed element ends them silently.
#include <gtest/gtest.h>

#include "Engine/Tween/Tweens.h"
#include "Engine/UI/UiTweens.h"
#include "UiTest.h"

namespace {

using UiTesting::UiTest;

// Starts tweens on an image and its rect, steps the clock and compares the properties with the
// expected values. The fixture adds nothing to UiTest; it only gives these tests their own suite
// name.
class UiTweensTest : public UiTest {};

TEST_F(UiTweensTest, ShortcutsReachTheirEndValues) {
  Engine::UI::Image* image = Panel("bar", {10, 20}, {100, 50}, {1, 1, 1, 1});
  image->SetType(Engine::UI::ImageType::Filled);
  auto* rect = image->GetRectTransform();
  Engine::UI::TweenAnchorPosX(rect, 200, 0.5f).SetEase(Engine::Ease::Linear);
  Engine::UI::TweenSizeDelta(rect, {300, 60}, 0.5f);
  Engine::UI::TweenFillAmount(image, 0.25f, 0.5f);
  Engine::UI::TweenColor(image, {0, 1, 0, 1}, 0.5f);
  StepSeconds(0.25);
  // Halfway through a linear move from 10 to 200 is 105; the margin of 1 allows for frame steps.
  EXPECT_NEAR(rect->AnchoredPosition().x, 105, 1);
  EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 20);
  StepSeconds(0.3);
  // 0.55 of 0.5 seconds have passed, so the end values must be exact, with y still 20.
  EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(200, 20));
  EXPECT_EQ(rect->SizeDelta(), glm::vec2(300, 60));
  EXPECT_FLOAT_EQ(image->FillAmount(), 0.25f);
  EXPECT_EQ(image->Color(), glm::vec4(0, 1, 0, 1));

  Engine::UI::TweenAnchorPos(rect, {0, 0}, 0.1f);
  Engine::UI::TweenFade(image, 0, 0.1f);
  StepSeconds(0.2);
  EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(0, 0));
  EXPECT_FLOAT_EQ(image->Color().a, 0);
}

TEST_F(UiTweensTest, DestroyedElementEndsItsTweensSilently) {
  Engine::UI::Image* image = Panel("panel", {0, 0}, {100, 100});
  bool completed = false;
  Engine::UI::TweenFade(image, 0, 0.5f).OnComplete([&] { completed = true; });
  // One frame runs first, so the tween is already under way when its target goes.
  Step();
  Engine::DestroyImmediate(image->GetNode());
  StepSeconds(1);
  EXPECT_FALSE(completed);
  EXPECT_EQ(Engine::Tweens::ActiveCount(), 0);
}

}  // namespace
