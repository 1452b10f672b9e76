// ScrollRect: dragging the content, edges (clamped and elastic), fling, normalized position, clipping.
#include <gtest/gtest.h>

#include "Engine/UI/ScrollRect.h"
#include "UiTest.h"

namespace {

using Engine::UI::MovementType;
using Engine::UI::RectTransform;
using Engine::UI::ScrollRect;
using UiTesting::UiTest;

// Drives a ScrollRect with simulated pointer input and checks where its content ends up. The
// content is 800 taller than the view, so its anchored y runs from 0 at the top to 800 at the
// bottom, while the vertical normalized position runs from 1 down to 0. Drag feeds the pointer
// source one event per stepped frame, and the scroll rect reacts during those steps. Tests that
// need exact positions switch inertia off, since a release would otherwise start a fling.
class UiScrollRectTest : public UiTest {
 protected:
  // A 400 x 400 view at the canvas centre over a 400 x 1200 column of content, top-aligned.
  void SetUp() override {
    UiTest::SetUp();
    Engine::UI::Image* view = Panel("view", {0, 0}, {400, 400}, {0.2f, 0.2f, 0.2f, 1});
    scroll = view->GetNode()->AddComponent<ScrollRect>();
    content = Element("content", {0, 0}, {0, 1200}, view->GetNode());
    // Anchoring to both top corners makes the width the view's plus a size delta of 0, so 400.
    // Element placed the rect for its earlier anchors, so the pivot and position are set again to
    // make the top edges meet.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
  }
  void Drag(glm::vec2 from, glm::vec2 to, int frames) {
    feed.Press(0, At(from));
    Step();
    for (int i = 1; i <= frames; ++i) {
      // Equal parts of the way: 150 in 5 frames is 30 a frame. The last step lands exactly on the
      // end point.
      feed.MoveTo(0, At(from + (to - from) * (static_cast<float>(i) / frames)));
      Step();
    }
    feed.Release(0);
    Step();
  }
  // A button in the content, its centre `fromTop` below the content's top edge.
  Engine::UI::Button* Row(const std::string& name, float fromTop, int& clicks) {
    // The button's click handler keeps a reference to the counter, so the counter must outlive any
    // tap on it.
    Engine::UI::Button* button = MakeButton(name, {0, 0}, {300, 100}, clicks, content->GetNode());
    auto* rect = button->GetNode()->GetComponent<RectTransform>();
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->SetAnchoredPosition({0, -fromTop});
    return button;
  }
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
};

TEST_F(UiScrollRectTest, DragMovesTheContentOnItsAxisOnly) {
  scroll->SetInertia(false);
  Drag({0, 0}, {80, 150}, 5);
  // The whole 150 arrives, so no distance is lost at the start of the drag. The sideways 80 is
  // dropped because horizontal scrolling is off.
  EXPECT_NEAR(content->AnchoredPosition().y, 150, 1e-3f);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 0);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - 150.0f / 800, 1e-4f);
}

TEST_F(UiScrollRectTest, ClampedContentStopsAtItsEdges) {
  scroll->SetMovement(MovementType::Clamped);
  scroll->SetInertia(false);
  Drag({0, 0}, {0, -150}, 5);  // pulling the top down past the view's top
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0);
  // Each pull moves up by 330, so two give 660 and the third would reach 990, which the clamp cuts
  // to 800.
  Drag({0, -150}, {0, 180}, 3);
  Drag({0, -150}, {0, 180}, 3);
  Drag({0, -150}, {0, 180}, 3);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 800);  // the bottom edge meets the view's
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-5f);
}

TEST_F(UiScrollRectTest, ElasticContentGoesPastTheEdgeAndSpringsBack) {
  // Movement is not set here, so this test relies on Elastic being the default.
  scroll->SetInertia(false);
  feed.Press(0, At({0, 0}));
  Step();
  feed.MoveTo(0, At({0, -200}));
  Step();
  const float pulled = content->AnchoredPosition().y;
  EXPECT_LT(pulled, 0);
  EXPECT_GT(pulled, -200);  // resisted
  // The pull goes 200 past the edge of a 400-high view, and the content shows only the damped
  // distance.
  EXPECT_NEAR(pulled, -ScrollRect::RubberDelta(200, 400), 1e-3f);
  feed.Release(0);
  StepSeconds(1);
  EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.5f);
}

TEST_F(UiScrollRectTest, FlingKeepsMovingAndSlowsDown) {
  scroll->SetMovement(MovementType::Clamped);
  Drag({0, -150}, {0, 150}, 3);
  const float released = content->AnchoredPosition().y;
  EXPECT_GT(scroll->Velocity().y, 0);
  StepFrames(10);
  const float later = content->AnchoredPosition().y;
  EXPECT_GT(later, released);
  StepSeconds(5);
  // Compared exactly: the speed must end at zero and not just become tiny.
  EXPECT_EQ(scroll->Velocity(), glm::vec2(0));
  EXPECT_LE(content->AnchoredPosition().y, 800);
  // A press stops a running fling.
  scroll->SetVelocity({0, 1000});
  feed.Press(0, At({0, 0}));
  Step();
  EXPECT_EQ(scroll->Velocity(), glm::vec2(0));
}

TEST_F(UiScrollRectTest, NormalizedPositionMovesTheContent) {
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(content->AnchoredPosition().y, 800, 1e-3f);
  scroll->SetNormalizedPosition({0, 0.75f});
  EXPECT_NEAR(content->AnchoredPosition().y, 200, 1e-3f);
  // Starts outside the 0 to 1 range, so a callback that never ran would fail the check below.
  glm::vec2 reported(-1);
  scroll->onValueChanged.Connect([&](glm::vec2 value) { reported = value; });
  Step();
  EXPECT_NEAR(reported.y, 0.75f, 1e-4f);
}

TEST_F(UiScrollRectTest, ContentOutsideTheViewIsNeitherDrawnNorHit) {
  int shown = 0, hidden = 0;
  Row("shown", 100, shown);
  Row("hidden", 700, hidden);
  // The hidden button sits below the view, over empty canvas.
  const auto& list = ui().BuildDrawList();
  // The content has no image of its own, so it adds no quad.
  EXPECT_EQ(list.Quads().size(), 2u);  // the view and the shown button
  // The view's top is at 200 and the row's centre 700 below it, which is -500, well under the
  // view's bottom at -200.
  Tap(At({0, 200 - 700}));
  EXPECT_EQ(hidden, 0);
  EXPECT_FALSE(Engine::UI::EventSystem::PointerConsumed(0));
  Tap(At({0, 100}));
  EXPECT_EQ(shown, 1);
}

TEST_F(UiScrollRectTest, DraggingFromAButtonScrollsWithoutClicking) {
  int clicks = 0;
  Row("item", 100, clicks);
  scroll->SetInertia(false);
  // Starts on the button's centre, so the press lands on the button while the movement has to
  // reach the scroll rect.
  Drag({0, 100}, {0, 200}, 4);
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(content->AnchoredPosition().y, 100, 1e-3f);
}

}  // namespace
