// The playback model: tracks, loops, time scales, cross-fades, queues and events.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Animation/PuppetState.h"
#include "Platform/Log.h"

namespace {

using Engine::PuppetData;
using Engine::PuppetState;
using Engine::PuppetTrackEntry;

// One bone; "up" moves it from y 0 to 10 over 1 s, "down" holds y -10, "spin" turns it.
std::shared_ptr<const PuppetData> Data() {
  // "up" and "spin" take their length of 1 s from the last key; "down" has just a key at 0, so it
  // needs its duration spelled out. No default mix is given: tests that want a cross-fade set one
  // on the state.
  return PuppetData::Parse(R"({
    "bones": [{"name": "bone"}],
    "animations": {
      "up":   {"bones": {"bone": {"position": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 0, "y": 10}]}}},
      "down": {"duration": 0.5, "bones": {"bone": {"position": [{"time": 0, "x": 0, "y": -10}]}}},
      "spin": {"bones": {"bone": {"rotation": [{"time": 0, "angle": 0}, {"time": 1, "angle": 360}]}}}
    }
  })");
}

// Gives each test a fresh state on the one-bone puppet and records its events as text in the order
// they fire. That lets a test compare a whole sequence, including what must not have happened.
// Refused calls are checked through the captured log.
class PuppetStateTest : public ::testing::Test {
 protected:
  PuppetState state{Data()};
  Engine::PuppetPose pose;
  std::vector<std::string> events;
  Platform::CaptureSink log;

  // These handlers are connected before the test body runs, so a handler added there comes after
  // them.
  void SetUp() override {
    state.start += [this](PuppetTrackEntry& e) { events.push_back("start " + e.animation); };
    state.end += [this](PuppetTrackEntry& e) { events.push_back("end " + e.animation); };
    state.complete += [this](PuppetTrackEntry& e) { events.push_back("complete " + e.animation); };
  }
  // Applies the state without advancing it, so a check can read the height as often as it likes
  // without moving the clock.
  float Y() {
    state.Apply(pose);
    return pose[0].position.y;
  }
  void Run(float seconds, float step = 0.1f) {
    // The small tolerance absorbs float error in the running sum: 3 s in steps of 0.1 must be 30
    // updates, not 31 because the sum fell just short of 3.
    for (float t = 0; t < seconds - 1e-4f; t += step) state.Update(step);
  }
};

TEST_F(PuppetStateTest, EventsComeOnTheNextUpdateNotInsideTheCall) {
  state.SetAnimation(0, "up", false);
  EXPECT_TRUE(events.empty());
  state.Update(0.5f);
  // Half a second does not finish the one-second clip, so only the start is reported.
  EXPECT_EQ(events, std::vector<std::string>{"start up"});
  EXPECT_FLOAT_EQ(Y(), 5);
}

TEST_F(PuppetStateTest, AOneOffCompletesOnceAndHoldsItsLastPoseALoopCompletesEachTime) {
  state.SetAnimation(0, "up", false);
  // Three times the clip's length, to show that completion is not reported again while the last
  // pose is held.
  Run(3);
  EXPECT_EQ(events, (std::vector<std::string>{"start up", "complete up"}));
  EXPECT_FLOAT_EQ(Y(), 10);

  events.clear();
  // The finished entry still holds the track, so replacing it reports its end before the new
  // start, even though both play the same clip.
  state.SetAnimation(0, "up", true);
  Run(3, 0.25f);
  // Twelve steps of 0.25 land exactly on the end of the third loop. This extra 0.05 s moves into
  // the fourth, where the height is 0.5, so the check does not sit on the jump from 10 to 0.
  state.Update(0.05f);
  EXPECT_EQ(events, (std::vector<std::string>{"end up", "start up", "complete up", "complete up", "complete up"}));
  EXPECT_NEAR(Y(), 0.5f, 1e-3f);
}

TEST_F(PuppetStateTest, TrackAndStateTimeScalesMultiply) {
  auto entry = state.SetAnimation(0, "up", false);
  entry->timeScale = 2;
  state.timeScale = 0.5f;
  // 0.4 s times 2 times 0.5 is 0.4 s of clip time, which gives a height of 4.
  state.Update(0.4f);
  EXPECT_NEAR(Y(), 4, 1e-4f);
  state.timeScale = 0;
  // A state scale of 0 freezes the track however long the update is.
  state.Update(10);
  EXPECT_NEAR(Y(), 4, 1e-4f);
}

TEST_F(PuppetStateTest, DefaultMixCrossFadesFromTheShownPose) {
  state.defaultMix = 0.5f;
  state.SetAnimation(0, "down", true);
  // The entry has to be shown once before it is replaced; otherwise there would be nothing to fade
  // from.
  state.Update(0.1f);
  EXPECT_FLOAT_EQ(Y(), -10);
  events.clear();
  auto up = state.SetAnimation(0, "up", false);
  EXPECT_EQ(up->mixingFrom->animation, "down");
  state.Update(0.25f);  // half way through the fade: between -10 and up's 2.5
  // The fade is 0.25 of 0.5 s through, so each side weighs one half: "down" gives -10 and "up",
  // already at 0.25 s, gives 2.5. The incoming clip runs on during the fade.
  EXPECT_NEAR(Y(), (-10 + 2.5f) / 2, 1e-3f);
  EXPECT_EQ(events, std::vector<std::string>{"start up"});
  state.Update(0.25f);  // the fade is over: the old entry ends
  EXPECT_NEAR(Y(), 5, 1e-3f);
  EXPECT_EQ(events, (std::vector<std::string>{"start up", "end down"}));
  EXPECT_EQ(up->mixingFrom, nullptr);
}

TEST_F(PuppetStateTest, AnEntryNeverShownIsReplacedWithoutAFade) {
  state.defaultMix = 0.5f;
  // No update follows before the next call, so this entry never reaches the screen. It still gets
  // its start and end events, both ahead of the start of "up".
  state.SetAnimation(0, "down", false);
  auto up = state.SetAnimation(0, "up", false);
  EXPECT_EQ(up->mixingFrom, nullptr);
  state.Update(0.5f);
  EXPECT_FLOAT_EQ(Y(), 5);
  EXPECT_EQ(events, (std::vector<std::string>{"start down", "end down", "start up"}));
}

TEST_F(PuppetStateTest, HigherTracksApplyOverLowerOnesChannelByChannel) {
  state.SetAnimation(0, "up", true);
  state.SetAnimation(1, "spin", true);
  state.Update(0.5f);
  // "spin" keys rotation alone, so the height set by track 0 shows through from below.
  state.Apply(pose);
  EXPECT_FLOAT_EQ(pose[0].position.y, 5);
  EXPECT_FLOAT_EQ(pose[0].rotation, 180);
  state.SetAnimation(2, "down", true);
  // Read without an update: a new entry poses the bone from its first frame at once, and its
  // position wins over track 0.
  EXPECT_FLOAT_EQ(Y(), -10);
  state.ClearTrack(2);
  EXPECT_FLOAT_EQ(Y(), 5);
}

TEST_F(PuppetStateTest, QueuedAnimationsFollowTheCompletionOfTheOneBefore) {
  state.SetAnimation(0, "down", false);
  // The delay counts from the completion of "down": 0.5 s plus 0.2 s makes the switch fall at 0.7
  // s.
  state.AddAnimation(0, "up", false, 0.2f);
  state.Update(0.6f);
  EXPECT_EQ(state.Current(0)->animation, "down");
  state.Update(0.2f);
  EXPECT_EQ(state.Current(0)->animation, "up");
  // The two updates add up to 0.8 s. The 0.1 s past the switch is carried into the new entry
  // instead of being lost.
  EXPECT_NEAR(state.Current(0)->trackTime, 0.1f, 1e-4f);
  EXPECT_EQ(events, (std::vector<std::string>{"start down", "complete down", "end down", "start up"}));

  // On a looping entry the queued one waits for the end of the current loop.
  state.SetAnimation(0, "up", true);
  state.Update(0.3f);
  state.AddAnimation(0, "down", true);
  // Queued at 0.3 s, the loop is now at 0.9 s and still running. The next update passes 1 s, the
  // loop's end, and lets "down" in.
  state.Update(0.6f);
  EXPECT_EQ(state.Current(0)->animation, "up");
  state.Update(0.2f);
  EXPECT_EQ(state.Current(0)->animation, "down");
}

TEST_F(PuppetStateTest, HandlersCanBeRemovedAndMaySetTheNextAnimation) {
  // The sequence player's pattern: on each completion, the next name, without looping.
  const std::vector<std::string> names = {"down", "up"};
  std::size_t index = 0;
  std::vector<std::string> played;
  // The handler replaces the very entry whose completion is being reported, so the state must
  // stand a track change in the middle of its event. The scoped connection also drops the handler
  // before the locals it captured go away.
  Engine::ScopedConnection onComplete = state.complete.Connect([&](PuppetTrackEntry&) {
    index = (index + 1) % names.size();
    played.push_back(names[index]);
    state.SetAnimation(0, names[index], false);
  });
  state.SetAnimation(0, names[0], false);
  // The clips last 0.5 s and 1 s in turn, so completions fall near 0.5, 1.5, 2, 3 and 3.5 s. The
  // next is due at about 4.5 s, well clear of the end of the run.
  Run(4, 0.05f);
  EXPECT_EQ(played, (std::vector<std::string>{"up", "down", "up", "down", "up"}));

  onComplete.Disconnect();
  played.clear();
  // "up" finishes during this run, but with the handler gone nothing records it or sets a
  // successor.
  Run(4, 0.05f);
  EXPECT_TRUE(played.empty());

  // An entry's own handlers run before the state's.
  std::vector<std::string> order;
  auto entry = state.SetAnimation(0, "down", false);
  // Events wait for an update, so a handler added to the returned entry is still in time.
  entry->complete += [&](PuppetTrackEntry&) { order.push_back("entry"); };
  state.complete += [&](PuppetTrackEntry&) { order.push_back("state"); };
  Run(1);
  EXPECT_EQ(order, (std::vector<std::string>{"entry", "state"}));
}

TEST_F(PuppetStateTest, UnknownAnimationsAndTracksAreRefused) {
  EXPECT_EQ(state.SetAnimation(0, "dance", true), nullptr);
  EXPECT_EQ(state.SetAnimation(-1, "up", true), nullptr);
  EXPECT_EQ(state.AddAnimation(99, "up", true), nullptr);
  // The refused calls leave track 0 empty rather than holding a half-made entry.
  EXPECT_EQ(state.Current(0), nullptr);
  EXPECT_TRUE(log.Has(Platform::LogKind::Error, "animation not found: dance"));
  EXPECT_TRUE(log.Has(Platform::LogKind::Error, "track out of range"));
}

}  // namespace
