// The framework's widgets on the stepped clock with the numbers they are made for: the multi-tap series,
// the jiggle's peaks, the progress bar's offsets, the toggle's events, the hold button, centring in a
// scroll view clamped at its edges, and the smooth follower.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "Corvane/Runtime/UI/HoldButton.h"
#include "Corvane/Runtime/UI/Jiggle.h"
#include "Corvane/Runtime/UI/MultiTapBtn.h"
#include "Corvane/Runtime/UI/ProgressBarSlicedImage.h"
#include "Corvane/Runtime/UI/ScrollToCenter.h"
#include "Corvane/Runtime/UI/SmoothGraphic.h"
#include "Corvane/Runtime/UI/ToggleButton.h"
#include "Engine/Core/MathUtil.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/UiTest.h"

namespace {

using namespace Corvane::Runtime::UI;
using Engine::Node;
using Engine::UI::RectTransform;
using Platform::LogKind;

// Drives each widget through the stepped clock and, where input matters, through simulated
// pointers, then compares its public fields, rectangle, sprite or events with numbers worked out
// from its settings. Most tests take one widget through a series of states in order, so later
// checks depend on the state earlier ones left. The scrolling tests share a derived fixture with a
// view and larger content, and centre children at known points. The last test also calls the
// damping function directly, without a widget.
class WidgetsTest : public UiTesting::UiTest {
 protected:
  // A component added with its fields set before it wakes.
  template <typename T, typename Setup>
  T* AddAsleep(Node& node, Setup&& setup) {
    // The node is switched off first because a component added to an active node would wake before
    // setup has filled its fields.
    node.SetActive(false);
    T* component = node.AddComponent<T>();
    setup(*component);
    node.SetActive(true);
    return component;
  }
};

TEST_F(WidgetsTest, TenQuickTapsFireOnceAndAPauseOverASecondStartsTheCountAgain) {
  int clicks = 0;
  Engine::UI::Button* button = MakeButton("Logo", {0, 0}, {200, 100}, clicks);
  auto* taps = button->GetNode()->AddComponent<MultiTapBtn>();
  int fired = 0;
  taps->onMultiTap.Connect([&] { ++fired; });
  for (int i = 0; i < 9; ++i) {
    button->Press();
    // Half a second between taps stays under the one second limit, so nine taps add up without
    // completing the series of ten.
    StepSeconds(0.5);
  }
  EXPECT_EQ(taps->currentTapCount, 9);
  StepSeconds(1.1);  // the pause
  EXPECT_EQ(taps->currentTapCount, 0);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(fired, 0) << "before tap " << i + 1;
    button->Press();
    // Gaps of 0.9 seconds are still short enough, although the whole series takes about nine
    // seconds: the limit applies between taps, not to the series.
    StepSeconds(0.9);
  }
  EXPECT_EQ(fired, 1);
  // Firing resets the count, so an eleventh tap would begin a new series.
  EXPECT_EQ(taps->currentTapCount, 0);
  // The button's own click handler still runs for each press: 9 before the pause and 10 after it.
  EXPECT_EQ(clicks, 19);

  // Taps counted through a real pointer reach it the same way.
  taps->tapCount = 2;
  // The count was 0 before this, so two taps are exactly one complete series under the new limit.
  Tap(At({0, 0}));
  Tap(At({0, 0}));
  EXPECT_EQ(fired, 2);
}

TEST_F(WidgetsTest, AJigglePulsesTwiceASecondToItsPeakAndRestartsFromTheRememberedScale) {
  RectTransform* play = Element("Play", {0, 0}, {200, 100});
  // A resting scale other than 1 shows whether the pulse multiplies the object's own scale or
  // replaces it.
  play->GetNode()->SetLocalScale(glm::vec3(2));
  auto* jiggle = play->GetNode()->AddComponent<Jiggle>();  // frequency 2, strength 0.2
  ASSERT_TRUE(jiggle->IsJiggling());
  const auto scale = [&] { return play->GetNode()->LocalScale().x; };
  std::vector<float> peaks;
  float previous = scale();
  bool rising = true;
  for (int frame = 0; frame < 120; ++frame) {
    Step();
    const float now = scale();
    // The first fall after a rise means that the previous frame was the peak. Sampling once a
    // frame can miss the exact top, hence the tolerance on the values.
    if (rising && now < previous) peaks.push_back(previous);
    rising = now >= previous;
    previous = now;
  }
  ASSERT_EQ(peaks.size(), 4u);  // 0.25, 0.75, 1.25, 1.75 s
  // Strength 0.2 adds a fifth to the resting scale: 2 * 1.2 = 2.4.
  for (float peak : peaks) EXPECT_NEAR(peak, 2 * 1.2f, 0.01f);

  jiggle->SetJiggleParameters(0.5f, 1);  // restarts from the remembered scale
  EXPECT_FLOAT_EQ(scale(), 2);
  // At one pulse per second the peak comes after half a second, and strength 0.5 makes it 2 * 1.5
  // = 3.
  StepSeconds(0.5);
  EXPECT_NEAR(scale(), 3, 0.02f);
  jiggle->StopJiggle();
  EXPECT_FLOAT_EQ(scale(), 2);
  EXPECT_FALSE(jiggle->IsJiggling());
  jiggle->SetJiggleParameters(0.1f, 4);  // stopped: stored only
  EXPECT_FALSE(jiggle->IsJiggling());

  jiggle->SetJiggleParameters(0.2f, 0);  // no pulses per second: nothing to play (and no division by zero)
  jiggle->StartJiggle();
  EXPECT_FALSE(jiggle->IsJiggling());
  EXPECT_FLOAT_EQ(scale(), 2);

  jiggle->SetJiggleParameters(0.2f, 2);
  jiggle->StartJiggle();
  play->GetNode()->SetActive(false);  // disabled: stopped at its scale
  EXPECT_FALSE(jiggle->IsJiggling());
  EXPECT_FLOAT_EQ(scale(), 2);
}

TEST_F(WidgetsTest, TheProgressBarShortensItsFillFromTheRight) {
  RectTransform* track = Element("Track", {0, 0}, {600, 80});
  RectTransform* fill = Element("Fill", {0, 0}, {0, 0}, track->GetNode());
  // With the fill stretched over the track, its right offset is the distance from the track's
  // right edge, negative when the fill ends short of it.
  fill->SetAnchors({0, 0}, {1, 1});
  fill->SetOffsetMin({0, 0});
  // The -4 on the vertical offset is there to show that progress changes leave that axis alone.
  fill->SetOffsetMax({0, -4});
  auto* bar = AddAsleep<ProgressBarSlicedImage>(*track->GetNode(), [&](ProgressBarSlicedImage& b) { b.fillRectNode = fill; });
  Step();  // its start shows the authored half
  // Half of the 600 wide track is missing on the right: -(1 - 0.5) * 600 = -300.
  EXPECT_FLOAT_EQ(fill->OffsetMax().x, -300);
  EXPECT_FLOAT_EQ(fill->OffsetMax().y, -4);
  struct Case {
    float progress;
    float right;
    float kept;
  };
  // The offset is -(1 - progress) * 600, so 0.25 gives -450. Progress is first limited to 0..1:
  // 1.5 is kept as 1 with offset 0, and -0.2 as 0 with offset -600, an empty fill.
  for (const Case& c : {Case{0.25f, -450, 0.25f}, Case{1.5f, 0, 1}, Case{-0.2f, -600, 0}, Case{1, 0, 1}}) {
    bar->UpdateProgress(c.progress);
    EXPECT_FLOAT_EQ(fill->OffsetMax().x, c.right) << c.progress;
    EXPECT_FLOAT_EQ(bar->currentProgress, c.kept) << c.progress;
    EXPECT_FLOAT_EQ(fill->GetRect().width, 600 + c.right) << c.progress;
  }
  track->SetSizeDelta({0, 80});
  // With no width to take a share of, the update warns, and the offset is still the 0 left by the
  // last case.
  bar->UpdateProgress(0.5f);
  EXPECT_TRUE(log.Has(LogKind::Warning, "Container width is zero or negative."));
  EXPECT_FLOAT_EQ(fill->OffsetMax().x, 0);

  // Without a fill to resize, the component logs an error and switches itself off on waking.
  auto* lost = AddAsleep<ProgressBarSlicedImage>(*Element("Lost", {0, 0}, {10, 10})->GetNode(), [](auto&) {});
  EXPECT_TRUE(log.Has(LogKind::Error, "Fill RectTransform is not assigned in the Inspector!"));
  EXPECT_FALSE(lost->Enabled());
}

TEST_F(WidgetsTest, AToggleTellsEachChangeAndShowsItsIcon) {
  Engine::UI::Image* icon = Panel("Switch", {0, 0}, {100, 50});
  auto* toggle = icon->GetNode()->AddComponent<ToggleButton>();
  toggle->icon = icon;
  toggle->iconOn = "ui/toggle_on";
  toggle->iconOff = "ui/toggle_off";
  std::vector<bool> told;
  toggle->OnValueChanged.Connect([&](bool on) { told.push_back(on); });
  toggle->SetState(false);  // equal: nothing
  EXPECT_TRUE(told.empty());
  toggle->SetState(true);
  EXPECT_EQ(icon->Sprite(), "ui/toggle_on");
  toggle->SetState(true);  // equal again: nothing
  // A click flips the state, here from on to off, and is told like a change made by SetState.
  toggle->OnClick();
  EXPECT_EQ(icon->Sprite(), "ui/toggle_off");
  toggle->SetState(true, false);  // quietly
  EXPECT_TRUE(toggle->IsOn());
  // Five actions give two entries: the two equal calls and the quiet one are left out, though the
  // quiet one did change the state.
  EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

TEST_F(WidgetsTest, AHeldButtonRaisesItsEventEveryFrameUntilLiftedOrLeft) {
  Engine::UI::Image* face = Panel("Hold", {0, 0}, {200, 200});
  auto* hold = face->GetNode()->AddComponent<HoldButton>();
  int frames = 0;
  hold->AddOnHoldAction([&] { ++frames; });
  feed.Press(0, At({0, 0}));
  StepFrames(10);
  EXPECT_TRUE(hold->IsHolding());
  // One frame of leeway in ten, for the frame in which the press is first noticed.
  EXPECT_GE(frames, 9);
  feed.Release(0);
  Step();
  // Taken a step after the release, so a call still made in that frame doesn't count against the
  // button.
  const int held = frames;
  StepFrames(5);
  EXPECT_FALSE(hold->IsHolding());
  EXPECT_EQ(frames, held);

  int replaced = 0;
  // Setting replaces the earlier action where adding would keep it: the old counter must stay at
  // its value during the next hold.
  hold->SetOnHoldAction([&] { ++replaced; });
  feed.Press(0, At({0, 0}));
  Step();
  // The pointer is still down here, so leaving the element has to end the hold by itself.
  feed.MoveTo(0, At({500, 500}));  // off the element
  StepFrames(3);
  EXPECT_FALSE(hold->IsHolding());
  EXPECT_EQ(frames, held);
  EXPECT_GE(replaced, 1);
  // Lifts the pointer so that the next press is a new one.
  feed.Release(0);
  Step();

  feed.Press(0, At({0, 0}));
  Step();
  // Deactivation comes with the pointer still down and over the element, so no release or exit is
  // there to end the hold.
  face->GetNode()->SetActive(false);
  EXPECT_FALSE(hold->IsHolding());
}

class ScrollToCenterTest : public WidgetsTest {
 protected:
  void SetUp() override {
    WidgetsTest::SetUp();
    view = Element("View", {0, 0}, {400, 400});
    scroll = view->GetNode()->AddComponent<Engine::UI::ScrollRect>();
    content = Element("Content", {0, 0}, {1200, 1600}, view->GetNode());
    content->SetAnchors({0, 0}, {0, 0});
    // With anchors and pivot at the lower-left corner, the anchored position is simply where the
    // content's corner lies relative to the view's, which keeps the expected numbers short.
    content->SetPivot({0, 0});
    content->SetAnchoredPosition({0, 0});
    scroll->SetContent(content);
    // The view is left unrestricted, so the limits the tests expect have to come from the centring
    // itself.
    scroll->SetMovement(Engine::UI::MovementType::Unrestricted);
    centre = view->GetNode()->AddComponent<ScrollToCenter>();
    centre->scrollRect = scroll;
  }
  // A child of the content with its centre at `at` from the content's lower-left corner.
  RectTransform* Child(glm::vec2 at) {
    RectTransform* child = Element("Child", {0, 0}, {100, 100}, content->GetNode());
    child->SetAnchors({0, 0}, {0, 0});
    child->SetAnchoredPosition(at);
    return child;
  }
  RectTransform* view = nullptr;
  RectTransform* content = nullptr;
  Engine::UI::ScrollRect* scroll = nullptr;
  ScrollToCenter* centre = nullptr;
};

TEST_F(ScrollToCenterTest, AChildComesToTheMiddleAsFarAsTheEdgesAllow) {
  struct Case {
    glm::vec2 child;
    glm::vec2 content;  // the anchored position after centring
  };
  // The view's middle is at 200, so the content goes to 200 minus the child's centre: 600 gives
  // -400 and 800 gives -600. The allowed range is 400 - 1200 = -800 to 0 across and 400 - 1600 =
  // -1200 to 0 upwards, so 200 - 1150 = -950 becomes -800.
  const Case cases[] = {
      {{600, 800}, {-400, -600}},   // inside: exactly centred
      {{50, 50}, {0, 0}},           // near the lower-left corner: clamped at 0
      {{1150, 1550}, {-800, -1200}},  // near the far corner: clamped at minus the overhang
      {{900, 300}, {-700, -100}},
  };
  for (const Case& c : cases) {
    // An unrelated starting position, so the result can't depend on where the content was before.
    content->SetAnchoredPosition({-123, -456});
    centre->CenterOn(Child(c.child));
    EXPECT_NEAR(content->AnchoredPosition().x, c.content.x, 0.01f) << c.child.x << "," << c.child.y;
    EXPECT_NEAR(content->AnchoredPosition().y, c.content.y, 0.01f) << c.child.x << "," << c.child.y;
  }
  scroll->SetHorizontal(false);  // only the axes the view scrolls along move
  content->SetAnchoredPosition({-10, 0});
  // Across, -400 would centre the child, but that axis is switched off and keeps its -10.
  centre->CenterOn(Child({600, 800}));
  EXPECT_FLOAT_EQ(content->AnchoredPosition().x, -10);
  EXPECT_NEAR(content->AnchoredPosition().y, -600, 0.01f);
}

TEST_F(ScrollToCenterTest, ItCentresOnAScaledCanvasAndContentNoLargerThanTheViewIsNotClamped) {
  SetScreen({540, 960});  // the canvas at half scale
  // Only the width drops below the view's 400. The height still overhangs, so the two axes follow
  // different rules in one call.
  content->SetSizeDelta({300, 1600});
  RectTransform* child = Child({600, 800});
  centre->CenterOn(child);
  EXPECT_NEAR(content->AnchoredPosition().x, -400, 0.01f);  // narrower than the view: centred past the edge
  EXPECT_NEAR(content->AnchoredPosition().y, -600, 0.01f);
  // Corners 0 and 2 are opposite, so their average is the centre. Comparing the centres in world
  // space confirms the result at half scale, independently of the anchored numbers.
  const auto placed = child->GetWorldCorners();
  const auto middle = view->GetWorldCorners();
  EXPECT_NEAR((placed[0].y + placed[2].y) / 2, (middle[0].y + middle[2].y) / 2, 0.01f);
  EXPECT_NEAR((placed[0].x + placed[2].x) / 2, (middle[0].x + middle[2].x) / 2, 0.01f);
}

TEST_F(WidgetsTest, SmoothingOffStaysOnTheTargetAndOnItFollowsWithADelay) {
  RectTransform* target = Element("Target", {0, 0}, {10, 10});
  RectTransform* follower = Element("Follower", {30, 0}, {10, 10}, target->GetNode());
  auto* smooth = follower->GetNode()->AddComponent<Corvane::SmoothGraphic>();
  // No target was assigned, so the parent is picked up when the component wakes, along with the
  // follower's own local position as the offset.
  EXPECT_EQ(smooth->target.Get(), target->GetNode());
  EXPECT_EQ(smooth->localPositionOffset, glm::vec3(30, 0, 0));
  const glm::vec3 start = target->GetNode()->Position();
  Step();
  EXPECT_EQ(follower->GetNode()->Position(), start) << "off: exactly on the target, without the offset";
  target->GetNode()->SetPosition(start + glm::vec3(100, 0, 0));
  Step();
  EXPECT_EQ(follower->GetNode()->Position(), start + glm::vec3(100, 0, 0));
  EXPECT_EQ(smooth->refVelocity, glm::vec3(0));

  for (auto type : {Corvane::SmoothType::Lerp, Corvane::SmoothType::SmoothDamp}) {
    smooth->enableSmooth = true;
    smooth->smoothType = type;
    // Starts the smoothing where the follower really is, so the state left by the unsmoothed steps
    // or by the previous type can't cause a jump.
    smooth->currentPosition = follower->GetNode()->Position();
    // The goal is worked out before the target moves, by adding the same 200 to the position
    // desired now.
    const glm::vec3 goal = smooth->DesiredPosition() + glm::vec3(200, 0, 0);
    target->GetNode()->SetPosition(target->GetNode()->Position() + glm::vec3(200, 0, 0));
    Step();
    const float first = follower->GetNode()->Position().x;
    EXPECT_LT(first, goal.x - 1) << "a delay";
    // Sixty more frames must bring either type within half a unit, so the delay shrinks to almost
    // nothing and isn't a lasting gap.
    StepFrames(60);
    EXPECT_NEAR(follower->GetNode()->Position().x, smooth->DesiredPosition().x, 0.5f) << static_cast<int>(type);
  }
  // The spring never passes its target.
  glm::vec3 velocity{0};
  glm::vec3 at{0};
  for (int i = 0; i < 100; ++i) {
    // The velocity is carried from call to call and must outlive the loop body; resetting it would
    // restart the motion each frame. A hundred steps of 1/60 are about 1.7 seconds, many times the
    // smoothing time of 0.1, so the value has settled by the end.
    at = Engine::SmoothDamp(at, {10, 0, 0}, velocity, 0.1f, 1.0f / 60);
    EXPECT_LE(at.x, 10.0f);
  }
  EXPECT_NEAR(at.x, 10, 0.01f);
}

}  // namespace
