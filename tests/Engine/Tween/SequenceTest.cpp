// Sequences on the stepped clock: placement, intervals, callbacks, loops and kills.
#include <string>
#include <vector>

#include "EngineTest.h"
#include "Gauge.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Tween/NodeTweens.h"
#include "Engine/Tween/Tweens.h"

namespace {

using Engine::Ease;
using Engine::LoopType;
using Engine::Node;
using Engine::Sequence;
using Engine::Tween;
using Engine::Tweens;

using TweenTests::Gauge;

// Checks how sequences place and drive their child tweens. Children are linear gauge tweens or
// scale tweens, added to a sequence that then plays them as the clock is stepped at 60 frames a
// second. Two gauges on separate nodes show which child is running, and a list of named events
// with frame numbers shows when callbacks fire. Children must be added before they have started on
// their own; from then on the sequence decides when they run and end.
Tween LinearGauge(Gauge* gauge, float end, float seconds) {
  return TweenTests::TweenGauge(gauge, end, seconds).SetEase(Ease::Linear);
}

class SequenceTest : public TestSupport::EngineTest {
 protected:
  Gauge* a = nullptr;
  Gauge* b = nullptr;
  std::vector<std::string> events;
  void SetUp() override {
    EngineTest::SetUp();
    a = Node::Create("a")->AddComponent<Gauge>();
    b = Node::Create("b")->AddComponent<Gauge>();
  }
  // Takes the name by value, since the callback runs long after this call returns. The frame
  // number is added at the time of the event, as in "a@30".
  std::function<void()> Note(std::string what) {
    return [this, what] { events.push_back(what + "@" + std::to_string(Engine::Time::FrameCount())); };
  }
};

TEST_F(SequenceTest, AppendIntervalsAndCallbacksRunInOrderAtTheirTimes) {
  Sequence sequence = Tweens::NewSequence();
  sequence.AppendCallback(Note("begin"))
      .Append(LinearGauge(a, 1.0f, 0.5f).OnComplete(Note("a")))
      .AppendInterval(0.5f)
      .AppendCallback(Note("mid"))
      .Append(LinearGauge(b, 1.0f, 0.5f))
      .OnComplete(Note("done"));
  // Two tweens and one interval of 0.5 each; callbacks take no time.
  EXPECT_NEAR(sequence.Duration(), 1.5, 1e-9);
  EXPECT_TRUE(events.empty());
  StepSeconds(0.25);
  EXPECT_NEAR(a->value, 0.5f, 1e-4f);
  EXPECT_EQ(b->value, 0.0f);
  StepSeconds(0.5);  // inside the interval
  EXPECT_EQ(a->value, 1.0f);
  EXPECT_EQ(b->value, 0.0f);
  StepSeconds(0.5);
  // At 1.25 seconds the second tween, which began at 1.0, is halfway.
  EXPECT_NEAR(b->value, 0.5f, 1e-3f);
  StepSeconds(0.25);
  EXPECT_EQ(b->value, 1.0f);
  // The opening callback waits for the first step. The others fall at 0.5, 1.0 and 1.5 seconds,
  // which are frames 30, 60 and 90.
  EXPECT_EQ(events, (std::vector<std::string>{"begin@1", "a@30", "mid@60", "done@90"}));
}

TEST_F(SequenceTest, JoinAndInsertPlaceChildrenInParallel) {
  Sequence sequence = Tweens::NewSequence();
  // Join starts b's rise together with a's tween, and Insert places b's fall at 0.5 seconds, just
  // as the rise ends. All of it fits within a's one second.
  sequence.Append(LinearGauge(a, 1.0f, 1.0f))
      .Join(LinearGauge(b, 1.0f, 0.5f))
      .Insert(0.5f, LinearGauge(b, 0.0f, 0.5f))
      .InsertCallback(0.75f, Note("three quarters"));
  EXPECT_NEAR(sequence.Duration(), 1.0, 1e-9);
  StepSeconds(0.5);
  EXPECT_NEAR(a->value, 0.5f, 1e-4f);
  // The rise has reached its end here, and the fall takes its start value from it: 1 now, 0.5 a
  // quarter second later.
  EXPECT_EQ(b->value, 1.0f);
  StepSeconds(0.25);
  EXPECT_NEAR(b->value, 0.5f, 1e-3f);
  EXPECT_EQ(events, std::vector<std::string>{"three quarters@45"});
  StepSeconds(0.25);
  EXPECT_EQ(a->value, 1.0f);
  EXPECT_EQ(b->value, 0.0f);
}

TEST_F(SequenceTest, EndlessRestartLoopOfAPulseComesBackToTheRestingValueEachLoop) {
  // A jiggle: up by 20 % and back, each half taking 0.25 s, repeated without end.
  Node* rect = Node::Create("rect");
  Sequence pulse = Tweens::NewSequence();
  pulse.Append(Engine::TweenScale(rect, 1.2f, 0.25f).SetEase(Ease::OutQuad))
      .Append(Engine::TweenScale(rect, 1.0f, 0.25f).SetEase(Ease::InOutQuad))
      .SetLoops(-1)
      .OnStepComplete(Note("loop"));
  // Four loops of half a second, sampled at the peak and at the end of each. A loop that kept some
  // of the last one's scale would drift away from these values.
  for (int loop = 0; loop < 4; ++loop) {
    StepSeconds(0.25);
    EXPECT_NEAR(rect->LocalScale().x, 1.2f, 1e-3f);
    StepSeconds(0.25);
    EXPECT_NEAR(rect->LocalScale().x, 1.0f, 1e-3f);
  }
  EXPECT_EQ(events.size(), 4u);
  pulse.Kill();
  // Any tween still alive would move the scale away from this value in the next second.
  rect->SetLocalScale(glm::vec3(1));
  StepSeconds(1);
  EXPECT_EQ(rect->LocalScale().x, 1.0f);
}

TEST_F(SequenceTest, YoyoSequencePlaysBackwardsOnOddLoops) {
  std::vector<float> samples;
  Sequence sequence = Tweens::NewSequence();
  sequence.Append(LinearGauge(a, 1.0f, 0.5f)).Append(LinearGauge(a, 3.0f, 0.5f)).SetLoops(2, LoopType::Yoyo);
  for (int i = 0; i < 8; ++i) {
    StepSeconds(0.25);
    samples.push_back(a->value);
  }
  // The second child starts where the first ended, so forwards the gauge goes 0 to 1 to 3. The odd
  // loop runs the same path back: 2, 1, 0.5, 0.
  const std::vector<float> expected = {0.5f, 1.0f, 2.0f, 3.0f, 2.0f, 1.0f, 0.5f, 0.0f};
  ASSERT_EQ(samples.size(), expected.size());
  for (std::size_t i = 0; i < samples.size(); ++i) EXPECT_NEAR(samples[i], expected[i], 1e-3f) << i;
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, KillWithCompleteSetsEveryChildsEndAndRunsTheSequencesCompletion) {
  int completions = 0;
  int kills = 0;
  Sequence sequence = Tweens::NewSequence();
  sequence.Append(LinearGauge(a, 1.0f, 0.5f))
      .AppendInterval(1)
      .Append(LinearGauge(b, 2.0f, 0.5f).OnKill([&] { ++kills; }))
      .OnComplete([&] { ++completions; })
      .OnKill([&] { ++kills; });
  StepSeconds(0.1);
  // Only 0.1 seconds in, so the second tween has not begun; completing still gives it its end
  // value of 2.
  sequence.Kill(true);
  EXPECT_EQ(a->value, 1.0f);
  EXPECT_EQ(b->value, 2.0f);
  EXPECT_EQ(completions, 1);
  // One from the second child and one from the sequence itself.
  EXPECT_EQ(kills, 2);
  StepSeconds(2);
  EXPECT_EQ(completions, 1);
}

TEST_F(SequenceTest, ANestedTweenIsDrivenByItsSequenceOnly) {
  Tween child = LinearGauge(a, 1.0f, 0.5f);
  Sequence sequence = Tweens::NewSequence();
  sequence.AppendInterval(0.5f).Append(child);
  child.Kill();  // refused: the sequence owns it
  EXPECT_TRUE(log.Has(Platform::LogKind::Warning, "inside a sequence"));
  // The child is not counted beside its sequence.
  EXPECT_EQ(Tweens::ActiveCount(), 1);
  StepSeconds(1);
  // Interval and tween together last one second, so the child ran to its end in spite of the Kill
  // call.
  EXPECT_EQ(a->value, 1.0f);

  // A running tween or one already placed cannot join another sequence.
  Tween running = LinearGauge(b, 1.0f, 1.0f);
  // One step sets the tween going, which is what makes the append below fail.
  Step();
  Sequence late = Tweens::NewSequence();
  late.Append(running);
  EXPECT_TRUE(log.Has(Platform::LogKind::Error, "cannot append"));
  // A refused tween is left as it was and keeps running by itself.
  EXPECT_TRUE(running.IsActive());
}

TEST_F(SequenceTest, ALinkedSequenceEndsSilentlyWithItsOwnerAndADeadChildIsSkipped) {
  Node* owner = Node::Create("owner");
  int callbacks = 0;
  Sequence linked = Tweens::NewSequence();
  linked.Append(LinearGauge(a, 1.0f, 1.0f)).SetLink(owner).OnComplete([&] { ++callbacks; });
  Sequence survivor = Tweens::NewSequence();
  survivor.Append(LinearGauge(b, 1.0f, 0.5f)).Append(LinearGauge(a, 5.0f, 0.5f)).OnComplete([&] { ++callbacks; });
  // The link alone makes the owner count as tweening, although the child's target sits on another
  // node.
  EXPECT_TRUE(Tweens::IsTweening(owner));
  Step();
  Engine::DestroyImmediate(owner);
  // This gauge is the target of the survivor's second child. That child is skipped, and the
  // sequence still completes after the first has run.
  Engine::DestroyImmediate(a->GetNode());
  StepSeconds(1);
  EXPECT_FALSE(linked.IsActive());
  EXPECT_EQ(b->value, 1.0f);
  EXPECT_EQ(callbacks, 1);  // only the survivor completed
}

}  // namespace
