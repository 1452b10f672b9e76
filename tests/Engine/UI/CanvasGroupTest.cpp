// CanvasGroup: products over nested groups, a fade to zero, and what alpha and interactable do to pointers.
#include <gtest/gtest.h>

#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/UiTweens.h"
#include "UiTest.h"

namespace {

using Engine::UI::CanvasGroup;
using UiTesting::UiTest;

class UiCanvasGroupTest : public UiTest {};

// The groups sit on outer and inner while the leaf has none, so each query has to climb from the
// leaf. The fourth case gives 0.8 and not 0.5 * 0.8 = 0.4, and stays interactable under an outer
// group that is not, because ignoring parents ends the climb at inner.
TEST_F(UiCanvasGroupTest, ValuesMultiplyDownNestedGroups) {
  struct Case {
    const char* name;
    float outerAlpha, innerAlpha;
    bool outerInteractable, innerBlocks, innerIgnoresParents, outerEnabled;
    float alpha;
    bool interactable, blocks;
  };
  const Case cases[] = {
      {"plain product", 0.5f, 0.5f, true, true, false, true, 0.25f, true, true},
      {"outer not interactable", 1, 1, false, true, false, true, 1, false, true},
      {"inner not blocking", 1, 0.8f, true, false, false, true, 0.8f, true, false},
      {"inner ignores its parents", 0.5f, 0.8f, false, true, true, true, 0.8f, true, true},
      {"disabled outer group counts for nothing", 0.1f, 0.5f, false, true, false, false, 0.5f, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* outer = Element("outer", {0, 0}, {100, 100});
    auto* inner = Element("inner", {0, 0}, {100, 100}, outer->GetNode());
    auto* leaf = Element("leaf", {0, 0}, {100, 100}, inner->GetNode());
    auto* outerGroup = outer->GetNode()->AddComponent<CanvasGroup>();
    outerGroup->SetAlpha(c.outerAlpha);
    outerGroup->SetInteractable(c.outerInteractable);
    outerGroup->SetEnabled(c.outerEnabled);
    auto* innerGroup = inner->GetNode()->AddComponent<CanvasGroup>();
    innerGroup->SetAlpha(c.innerAlpha);
    innerGroup->SetBlocksRaycasts(c.innerBlocks);
    innerGroup->SetIgnoreParentGroups(c.innerIgnoresParents);
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(*leaf->GetNode()), c.alpha);
    EXPECT_EQ(CanvasGroup::InteractableOf(*leaf->GetNode()), c.interactable);
    EXPECT_EQ(CanvasGroup::BlocksRaycastsOf(*leaf->GetNode()), c.blocks);
    // The canvas walk reaches the same values.
    leaf->GetNode()->AddComponent<Engine::UI::Image>();
    // The leaf's Image is the sole graphic on the canvas, so the walk must yield one entry,
    // holding the values the static queries gave.
    Engine::UI::GraphicWalk walk;
    ui().WalkGraphics(walk);
    ASSERT_EQ(walk.entries.size(), 1u);
    EXPECT_FLOAT_EQ(walk.entries[0].alpha, c.alpha);
    EXPECT_EQ(walk.entries[0].interactable, c.interactable);
    EXPECT_EQ(walk.entries[0].blocksRaycasts, c.blocks);
    // Every case builds its own tree on the same canvas. Left alive, this one would add a second
    // entry to the next case's walk.
    Engine::DestroyImmediate(outer->GetNode());
  }
}

TEST_F(UiCanvasGroupTest, AlphaIsClamped) {
  // The setter clamps to 0..1, so 1.5 is stored as 1 and -1 as 0.
  auto* group = Element("panel", {0, 0}, {10, 10})->GetNode()->AddComponent<CanvasGroup>();
  group->SetAlpha(1.5f);
  EXPECT_FLOAT_EQ(group->Alpha(), 1);
  group->SetAlpha(-1);
  EXPECT_FLOAT_EQ(group->Alpha(), 0);
}

TEST_F(UiCanvasGroupTest, FadeReachesZeroAtItsDurationAndCompletesOnceOnALaterFrame) {
  Engine::UI::Image* panel = Panel("panel", {0, 0}, {400, 400}, {1, 0, 0, 1});
  auto* group = panel->GetNode()->AddComponent<CanvasGroup>();
  int completions = 0;
  long long completedFrame = -1;
  const long long startFrame = Engine::Time::FrameCount();
  // Linear easing makes alpha 1 - t / 0.5, which lets the checks below name exact points on the
  // fade.
  Engine::UI::TweenFade(group, 0, 0.5f).SetEase(Engine::Ease::Linear).OnComplete([&] {
    ++completions;
    completedFrame = Engine::Time::FrameCount();
  });
  EXPECT_EQ(completions, 0);  // never inside the call that starts it

  // 15 of the 30 frames have passed, so alpha is 0.5, and the red panel's own alpha of 1 is
  // multiplied by it in the draw list.
  StepFrames(15);
  EXPECT_NEAR(group->Alpha(), 0.5f, 1e-3f);
  ASSERT_EQ(ui().BuildDrawList().Quads().size(), 1u);
  EXPECT_NEAR(ui().LastDrawList().Quads()[0].color.a, 0.5f, 1e-3f);

  // After 29 frames alpha is about 1 - 29/30 = 0.033: still visible, and not yet complete.
  StepFrames(14);
  EXPECT_GT(group->Alpha(), 0);
  EXPECT_EQ(completions, 0);
  Step();  // 30 frames: 0.5 s
  // This is an exact comparison, unlike the one at the halfway point: the fade must land on its
  // end value, since a tiny remainder would keep the panel in the draw list.
  EXPECT_EQ(group->Alpha(), 0);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(completedFrame, startFrame + 30);
  EXPECT_TRUE(ui().BuildDrawList().Quads().empty());

  // Further frames must not raise the completion again.
  StepFrames(10);
  EXPECT_EQ(completions, 1);
}

TEST_F(UiCanvasGroupTest, InvisibleGroupStillTakesPointersUnlessItStopsBlocking) {
  int clicks = 0;
  Engine::UI::Button* button = MakeButton("button", {0, 0}, {200, 100}, clicks);
  auto* group = button->GetNode()->AddComponent<CanvasGroup>();
  // Alpha 0 takes the button out of the drawing but not out of hit testing, so the tap still
  // counts.
  group->SetAlpha(0);
  Tap(At({0, 0}));
  EXPECT_EQ(clicks, 1);
  // With blocking off the same tap misses the button, and pointer 0 is left unconsumed for
  // whatever else reads it.
  group->SetBlocksRaycasts(false);
  Tap(At({0, 0}));
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(Engine::UI::EventSystem::PointerConsumed(0));
}

}  // namespace
