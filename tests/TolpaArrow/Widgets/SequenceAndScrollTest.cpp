// The game's two widgets on the stepped clock: the sequence player's loop and completion variants (and
// the entries it must skip), and the texture scroll that slides the menus' pattern.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineTest.h"
#include "Engine/Animation/Puppet.h"
#include "Engine/Core/Node.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/UI/RectTransform.h"
#include "TolpaArrow/Runtime/CoreSystem/SkeletonSequencePlayer.h"
#include "TolpaArrow/Runtime/UISystem/Settings/PatternImage.h"
#include "TolpaArrow/Runtime/UISystem/UVscroll.h"

namespace TolpaArrow {
namespace {

using Platform::LogKind;

// Both animations last 0.5 s, and the step lengths in the tests are worked out from that: A then B
// takes 1 s at time scale 1.
constexpr const char* PUPPET = R"({"bones": [{"name": "root"}], "animations": {
  "A": {"duration": 0.5, "bones": {"root": {"rotation": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 10}]}}},
  "B": {"duration": 0.5, "bones": {"root": {"rotation": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": -10}]}}}}})";

// The counters belong to the fixture and not to a player. A test that makes several players
// therefore sees their completions added up, and clears the played list in between.
class SequencePlayerTest : public TestSupport::EngineTest {
 protected:
  // A puppet with the player on its element, set up before it wakes; every animation start is recorded.
  SkeletonSequencePlayer* Player(std::vector<std::string> names, bool loop, bool loopLast, bool withGraphic = true) {
    Engine::Node* node = Engine::Node::Create("Character");
    // Kept inactive while it is put together, so the player wakes with its list and flags already
    // in place.
    node->SetActive(false);
    // Without a graphic, the puppet pointer and the recording stay with the puppet of an earlier
    // call.
    if (withGraphic) {
      puppet = node->AddComponent<Engine::Puppet>();
      puppet->SetData(Engine::PuppetData::Parse(PUPPET));
      // Assigning the new connection lets go of the one before. After a second call the first
      // puppet's starts no longer land in the list, even while its player goes on looping.
      starts = puppet->State()->start.Connect([this](Engine::PuppetTrackEntry& entry) {
        played.push_back(entry.animation + (entry.loop ? "*" : ""));
      });
    }
    auto* player = node->AddComponent<SkeletonSequencePlayer>();
    player->skeletonAnimationNames = std::move(names);
    player->loop = loop;
    player->loopLastAnimation = loopLast;
    player->OnSequenceCompleted.Connect([this] { ++completed; });
    node->SetActive(true);
    return player;
  }

  Engine::Puppet* puppet = nullptr;
  Engine::ScopedConnection starts;
  std::vector<std::string> played;  // a star marks a looping start
  int completed = 0;
};

TEST_F(SequencePlayerTest, WithLoopOnItPlaysTheListAgainAndAgainWithoutCompleting) {
  SkeletonSequencePlayer* player = Player({"A", "B"}, true, true);
  EXPECT_FLOAT_EQ(puppet->State()->defaultMix, 0.25f);
  player->PlaySequence();
  // The starts fall at 0, 0.5, 1, 1.5, 2 and 2.5 s, so 2.6 s takes in six. B has no star although
  // the last-animation flag is on: while the whole list loops, the last entry is not held.
  StepSeconds(2.6);
  EXPECT_EQ(played, (std::vector<std::string>{"A", "B", "A", "B", "A", "B"}));
  EXPECT_EQ(completed, 0);
  EXPECT_TRUE(player->isPlaying);
}

TEST_F(SequencePlayerTest, WithLoopOffItCompletesOnceAndKeepsTheLastLoopingOrStops) {
  SkeletonSequencePlayer* player = Player({"A", "B"}, false, true);
  player->timeScale = 2;
  player->PlaySequence();
  EXPECT_FLOAT_EQ(puppet->State()->Current(0)->timeScale, 2);
  // At time scale 2, A ends at 0.25 s and B at 0.5 s. B then starts once more as a loop, and the
  // remaining 2.5 s would show a second completion if looping caused one.
  StepSeconds(3);
  EXPECT_EQ(played, (std::vector<std::string>{"A", "B", "B*"}));
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(player->isPlaying);
  EXPECT_EQ(player->currentIndex, 1);
  // The looping start gets the time scale too, not just the starts made from the list.
  EXPECT_FLOAT_EQ(puppet->State()->Current(0)->timeScale, 2);

  played.clear();
  SkeletonSequencePlayer* once = Player({"A", "B"}, false, false);
  once->SetDisableOnComplete(true);
  once->PlaySequence();
  StepSeconds(1.2);
  EXPECT_EQ(played, (std::vector<std::string>{"A", "B"}));
  // A running total: one completion from the player above and one from this player, whose list
  // ends at 1 s.
  EXPECT_EQ(completed, 2);
  EXPECT_FALSE(once->isPlaying);
  EXPECT_FALSE(once->GetNode()->ActiveSelf());
}

TEST_F(SequencePlayerTest, PlayWhenActivatedStartsItAndStopLeavesTheAnimationRunning) {
  Engine::Node* node = Engine::Node::Create("Character");
  node->SetActive(false);
  puppet = node->AddComponent<Engine::Puppet>();
  puppet->SetData(Engine::PuppetData::Parse(PUPPET));
  auto* player = node->AddComponent<SkeletonSequencePlayer>();
  player->skeletonAnimationNames = {"A", "B"};
  // Set while the element is inactive, because the activation is what starts the sequence; this
  // test does not call PlaySequence.
  player->playWhenActivated = true;
  node->SetActive(true);
  EXPECT_TRUE(player->isPlaying);
  EXPECT_EQ(puppet->State()->Current(0)->animation, "A");
  player->Stop();
  // A ends at 0.5 s, so after a full second a player that had not stopped would be on B.
  StepSeconds(1);
  EXPECT_FALSE(player->isPlaying);
  EXPECT_EQ(puppet->State()->Current(0)->animation, "A") << "no further steps";
  node->SetActive(false);  // disabled: stopped
  // A later activation starts the sequence as the first one did.
  node->SetActive(true);
  EXPECT_TRUE(player->isPlaying);
  node->SetActive(false);
  EXPECT_FALSE(player->isPlaying);
}

TEST_F(SequencePlayerTest, EntriesThatCannotPlayAreWarnedAboutOnceAndSkipped) {
  SkeletonSequencePlayer* player = Player({"A", "", "Missing", "B"}, true, true);
  player->PlaySequence();
  // Skipped entries take no time: the starts fall at 0, 0.5, 1 and 1.5 s, and the next would come
  // at 2 s. Entries 1 and 2 are passed twice in that time, yet each warning is logged once.
  StepSeconds(1.9);
  EXPECT_EQ(played, (std::vector<std::string>{"A", "B", "A", "B"}));
  EXPECT_EQ(log.Count(LogKind::Warning, "SkeletonSequencePlayer: entry 1 has no animation name; skipped"), 1);
  EXPECT_EQ(log.Count(LogKind::Warning, "SkeletonSequencePlayer: entry 2 names no animation of the puppet"), 1);

  // The last entry empty: the sequence completes and stops instead of waiting for nothing.
  played.clear();
  SkeletonSequencePlayer* ending = Player({"A", ""}, false, true);
  ending->PlaySequence();
  StepSeconds(1);
  EXPECT_EQ(played, (std::vector<std::string>{"A"}));
  // The looping player above is still running but does not complete, so this one completion
  // belongs to the new player.
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(ending->isPlaying);

  // No graphic at all: each entry warns once, the sequence completes at once, a loop ends too.
  SkeletonSequencePlayer* blind = Player({"A", "B"}, false, true, false);
  blind->PlaySequence();
  // No step has run since the call, so the completion was told from inside PlaySequence. It adds
  // one to the count of the player before.
  EXPECT_EQ(completed, 2);
  EXPECT_FALSE(blind->isPlaying);
  EXPECT_TRUE(log.Has(LogKind::Warning, "SkeletonSequencePlayer: entry 0 has no skeleton graphic to play on; skipped"));
  // With looping on and nothing playable, going round the list would have no end. The player stops
  // instead, and the total of 2 checked last shows that it tells no completion.
  SkeletonSequencePlayer* spinning = Player({"A"}, true, true, false);
  spinning->PlaySequence();
  EXPECT_FALSE(spinning->isPlaying);
  Player({}, false, true)->PlaySequence();  // an empty list: nothing
  EXPECT_EQ(completed, 2);
}

TEST_F(SequencePlayerTest, AnotherTracksCompletionDoesNotMoveTheSequence) {
  SkeletonSequencePlayer* player = Player({"A", "B"}, false, true);
  player->PlaySequence();
  puppet->State()->SetAnimation(1, "B", false)->timeScale = 2;  // completes at 0.25 s, before A
  // At 0.4 s the animation on track 1 is over while A on track 0 is not. At 0.6 s A's own end, at
  // 0.5 s, has moved the index.
  StepSeconds(0.4);
  EXPECT_EQ(player->currentIndex, 0);
  StepSeconds(0.2);
  EXPECT_EQ(player->currentIndex, 1);
}

class UVscrollTest : public TestSupport::EngineTest {};

TEST_F(UVscrollTest, TheOffsetFollowsTheGameTimeOnARendererOrAGraphic) {
  auto* quad = Engine::Node::Create("Quad");
  quad->AddComponent<Engine::MeshRenderer>();
  auto* scroll = quad->AddComponent<UVscroll>();
  scroll->scrollSpeedX = 0.5f;
  scroll->scrollSpeedY = -0.25f;
  StepSeconds(2);
  const glm::vec2 offset = scroll->ScrolledMaterial()->GetTextureOffset(Engine::Material::MAIN_TEXTURE);
  // The offset is the speed times the game clock, not the time since the widget was added: a game
  // time of 2 s gives 1 and -0.5.
  EXPECT_NEAR(offset.x, Engine::Time::GameTime() * 0.5f, 1e-4f);
  EXPECT_NEAR(offset.y, Engine::Time::GameTime() * -0.25f, 1e-4f);
  scroll->materialId = 3;  // past its materials: nothing
  EXPECT_EQ(scroll->ScrolledMaterial(), nullptr);
  // Runs an update with the bad index still set, which has to get by without a material.
  Step();

  auto* pattern = Engine::UI::RectTransform::Create("Pattern", nullptr)->GetNode()->AddComponent<PatternImage>();
  auto* drift = pattern->GetNode()->AddComponent<UVscroll>();
  Step();
  EXPECT_EQ(drift->ScrolledMaterial(), pattern->FindMaterial());
  // No speed was set on this widget, so the 0.5 is its default for x.
  EXPECT_NEAR(pattern->FindMaterial()->GetTextureOffset(Engine::Material::MAIN_TEXTURE).x, Engine::Time::GameTime() * 0.5f,
              1e-4f);
}

}  // namespace
}  // namespace TolpaArrow
