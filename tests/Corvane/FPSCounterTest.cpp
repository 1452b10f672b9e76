// The frame-rate counter: its updates over real time, the remainder carried over, and a missing text.
#include "Corvane/Runtime/Utils/FPSCounter.h"

#include <gtest/gtest.h>

#include "EngineTest.h"
#include "Engine/Core/Node.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

namespace {

using Corvane::Runtime::Utils::FPSCounter;

// Feeds the frame-rate counter frame lengths chosen by the test and reads back the text it writes.
// Counter() builds a canvas, a text node and the counter on it. The tests with a text Step once to
// start the counter, zero its accumulators and then call Tick directly, so each half-second
// boundary falls on a known call. The last test leaves the text out.
class FPSCounterTest : public TestSupport::EngineTest {
 protected:
  // The text goes on the node before the counter, because a counter without one is already off
  // when AddComponent returns.
  FPSCounter* Counter() {
    Engine::Node* canvas = Engine::UI::Canvas::Create("Canvas")->GetNode();
    Engine::Node* node = Engine::UI::RectTransform::Create("FPS", canvas)->GetNode();
    text = node->AddComponent<Engine::UI::Text>();
    return node->AddComponent<FPSCounter>();
  }
  Engine::UI::Text* text = nullptr;
};

TEST_F(FPSCounterTest, ThirtyFramesOfASixtiethShowSixtyOncePerHalfSecond) {
  FPSCounter* counter = Counter();
  Step();  // started: "FPS", and this frame counts
  counter->accumulatedTime = counter->timeSinceLastUpdate = 0;
  counter->frameCount = 0;
  EXPECT_EQ(text->GetText(), "FPS");
  // 29/60 is about 0.483 s, short of the half second; the 30th tick reaches it, and 30 frames in
  // 0.5 s give 60.
  for (int i = 0; i < 29; ++i) counter->Tick(1.0f / 60);
  EXPECT_EQ(text->GetText(), "FPS");
  counter->Tick(1.0f / 60);
  EXPECT_EQ(text->GetText(), "60");
  EXPECT_EQ(counter->frameCount, 0);
  EXPECT_NEAR(counter->timeSinceLastUpdate, 0, 1e-5);
}

TEST_F(FPSCounterTest, TheRemainderOfAnIntervalCarriesOverAndTheRateIsRounded) {
  FPSCounter* counter = Counter();
  Step();
  counter->accumulatedTime = counter->timeSinceLastUpdate = 0;
  counter->frameCount = 0;
  counter->Tick(0.3f);
  counter->Tick(0.3f);  // 2 frames in 0.6 s: 3.33, shown as 3; 0.1 s carried
  EXPECT_EQ(text->GetText(), "3");
  EXPECT_NEAR(counter->timeSinceLastUpdate, 0.1f, 1e-5);
  counter->Tick(0.35f);  // 0.45 s since the update: not yet
  EXPECT_EQ(text->GetText(), "3");
  // The carried 0.1 s plus 0.35 and 0.1 make 0.55 s, which passes the half second.
  counter->Tick(0.1f);
  EXPECT_EQ(text->GetText(), "4");  // 2 frames in 0.45 s: 4.44
}

TEST_F(FPSCounterTest, WithoutATextTheCounterSaysSoAndTurnsItselfOff) {
  auto* counter = Engine::Node::Create("Bare")->AddComponent<FPSCounter>();
  EXPECT_FALSE(counter->Enabled());
  EXPECT_TRUE(log.Has(Platform::LogKind::Error, "the text component is missing"));
  StepFrames(2);
  EXPECT_EQ(counter->frameCount, 0);
}

}  // namespace
