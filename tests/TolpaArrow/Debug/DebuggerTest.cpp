// The game's debug options panel on the real main scene and result flow, on the stepped clock with the
// recording ad service: every option, the forced results and their event lines, the remembered switches,
// and nothing at all outside developer mode.
#include "TolpaArrow/Runtime/UISystem/Debugger.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/DevOverlay/DebugOptions.h"
#include "Platform/Json/Json.h"
#include "Platform/Storage/Prefs.h"
#include "TolpaArrow/InLevel/InLevelTest.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayEventLog.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayServices.h"
#include "TolpaArrow/Runtime/GameplaySystem/LevelRuntimeData.h"
#include "TolpaArrow/Runtime/UISystem/Gameplay/GameplayUI.h"

namespace {

using Engine::DebugOption;
using Engine::DebugOptions;
using TolpaArrow::Debugger;

// The tests here drive the panel by option name through DebugOptions and read the outcome from the
// player record, the last toast, the result screens and the event log. SetUp turns developer mode
// on before a scene exists, and OpenLevel then loads the scene, fetches the panel and hooks the
// log into lines, so debugger and lines mean nothing before it. Stored switches have to be written
// ahead of OpenLevel, because the panel reads them when it starts. After an action a Step lets
// results appear, and after a level change PassLoadingPanel has to run before Attempt is read
// again.
class DebugOptionsPanelTest : public InLevelTests::InLevelTest {
 protected:
  void SetUp() override {
    InLevelTest::SetUp();
    // Has to come before Open: the scene is built without the panel when developer mode is off at
    // that moment.
    TolpaArrow::GameplayServices::SetDeveloperMode(true);
    // The config is reset first, then the win, lose and replay minimums go to 100, well above the
    // levels played here. An ad break therefore comes only in a test that lowers its own minimum.
    Tunables().interAdsConfig.value = {};
    Tunables().interAdsConfig.value.minWinLevel = Tunables().interAdsConfig.value.minLoseLevel =
        Tunables().interAdsConfig.value.minReplayLevel = 100;
    Tunables().noReturnToMenuLevel.value = 100;
    // With no interstitial ready the break still runs to its end and the request is still
    // recorded, which is what Asked looks for.
    ads.interstitialReady = false;
  }
  // The main scene in developer mode with the level in play, and the panel started; its event lines kept.
  void OpenLevel(int currentLevel = 0) {
    Open(currentLevel);
    debugger = Debugger::Instance();
    Step();
    // Hooked up after the scene has opened, so the first level's own start line is not collected
    // and a test can count just the lines it causes.
    manager->GetNode()->GetComponent<TolpaArrow::GameplayEventLog>()->output = [this](const std::string& line) {
      lines.push_back(line);
    };
  }
  static Platform::IPrefsStore& Store() { return Platform::Prefs::Store(); }
  // The player record's saved "currentLevel", from the save record in the preference store.
  static int SavedCurrentLevel() {
    // The save is JSON inside JSON: the outer record holds a list of strings, and each string is
    // parsed again as a record of its own. The first one with a "currentLevel" field answers.
    const auto save = Platform::Json::Parse(Store().GetString("SaveData"));
    // -999 stands for "nothing saved" and is not a level any test sets, so a missing save cannot
    // pass for a real one.
    if (!save) return -999;
    for (const auto& text : (*save)["serializableObjectDatas"]) {
      const auto record = Platform::Json::Parse(text.get<std::string>());
      if (record && record->contains("currentLevel")) return (*record)["currentLevel"].get<int>();
    }
    return -999;
  }

  Debugger* debugger = nullptr;
  std::vector<std::string> lines;
};

// Compares two lists against one table: the panel's own definitions and the options registered
// with DebugOptions. A new, moved or renamed option has to be entered in the table at the same
// place.
TEST_F(DebugOptionsPanelTest, TheOptionsComeInTheirOrderWithTheirCategoriesAndKinds) {
  OpenLevel();
  using Kind = DebugOption::Kind;
  struct Expected {
    const char* name;
    const char* category;
    Kind kind;
  };
  const std::vector<Expected> expected = {
      {"Installation Id", "Info", Kind::Text},
      {"Open Runtime Hierarchy and Inspector", "Debug", Kind::Action},
      {"Show FPS Counter", "Debug", Kind::Action},
      {"Toggle Skip All Ads", "Debug", Kind::Action},
      {"Open Ad Visualizer", "Debug", Kind::Action},
      {"User Attribution Index", "Debug", Kind::Integer},
      {"Current Level", "Level", Kind::Integer},
      {"Load Level", "Level", Kind::Action},
      {"Force Win", "Level", Kind::Action},
      {"Force Lose", "Level", Kind::Action},
      {"Toggle Load Level In Flip Horizontal", "Level", Kind::Action},
      {"Use Level Overrides", "Level", Kind::Action},
      {"Hide UI", "Creative", Kind::Action},
  };
  const auto& defined = debugger->OptionDefinitions();
  const auto shown = DebugOptions::Options();
  // Fatal checks, because the loop indexes both lists by the table's size and would read past the
  // end of a shorter one.
  ASSERT_EQ(defined.size(), expected.size());
  ASSERT_EQ(shown.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(defined[i].name, expected[i].name);
    EXPECT_EQ(defined[i].category, expected[i].category);
    EXPECT_EQ(defined[i].kind, expected[i].kind);
    // All priorities are equal, so the order shown cannot come from them.
    EXPECT_EQ(defined[i].sortPriority, 0);
    EXPECT_EQ(shown[i]->name, expected[i].name);
  }
  // Set after the options were defined, so the text has to be read when asked for and not copied
  // at definition.
  global->installationId = "inst-1";
  EXPECT_EQ(DebugOptions::TextOf("Installation Id"), "inst-1");
}

// The index is held to 0 through 3: -5 is stored as 0, 9 as 3, and 2 stays. The toast names the
// stored index, not the entered one.
TEST_F(DebugOptionsPanelTest, TheUserAttributionIndexIsClampedAndNamedInAToast) {
  OpenLevel();
  struct Case {
    int entered;
    int stored;
    const char* toast;
  };
  for (const Case& c : std::vector<Case>{{-5, 0, "User Attribution set to BlendedCampaign"},
                                         {9, 3, "User Attribution set to IAPCampaign"},
                                         {2, 2, "User Attribution set to PurchasedUsers"}}) {
    SCOPED_TRACE(c.entered);
    EXPECT_TRUE(DebugOptions::SetValue("User Attribution Index", c.entered));
    EXPECT_EQ(Player().userAttributionIndex, c.stored);
    EXPECT_EQ(DebugOptions::ValueOf("User Attribution Index"), c.stored);
    EXPECT_EQ(LastToast(), c.toast);
  }
}

TEST_F(DebugOptionsPanelTest, TheCurrentLevelSetChangesTheNextLevelPlayedAndTheNextSaveKeepsIt) {
  OpenLevel();
  DebugOptions::SetValue("Current Level", -3);  // any number, unchecked
  EXPECT_EQ(Player().currentLevel, -3);
  DebugOptions::SetValue("Current Level", 5);
  EXPECT_EQ(DebugOptions::ValueOf("Current Level"), 5);
  EXPECT_NE(SavedCurrentLevel(), 5);  // not saved by the option itself
  DebugOptions::Invoke("Load Level");
  PassLoadingPanel();
  ASSERT_TRUE(Attempt());
  EXPECT_EQ(Attempt()->levelIndex, 5);
  // levelIndex counts from 0 and the log's level from 1, so index 5 is written as level=6.
  EXPECT_EQ(lines.back(), "event: level_start level=6 pieces=" + std::to_string(Attempt()->CurrentArrowCount()));
  EXPECT_EQ(SavedCurrentLevel(), 5);  // the loading panel saved the game data
}

TEST_F(DebugOptionsPanelTest, AForcedWinGoesThroughTheSuccessFlowWithItsAdBreakAndIsMarkedForced) {
  OpenLevel(3);
  // Equal to the current level index, which is enough for the break to come: the minimum itself
  // counts.
  Tunables().interAdsConfig.value.minWinLevel = 3;
  DebugOptions::Invoke("Force Win");
  Step();
  ASSERT_EQ(lines.size(), 1u);
  // Searching from position 0 makes this a "starts with" check; the seconds that follow are left
  // open because they depend on the time played.
  EXPECT_EQ(lines[0].rfind("event: level_complete level=4 seconds=", 0), 0u) << lines[0];
  // " forced=1" is nine characters with its leading space, so this compares the very end of the
  // line.
  EXPECT_EQ(lines[0].substr(lines[0].size() - 9), " forced=1");
  EXPECT_TRUE(Success().GetNode()->ActiveInHierarchy());
  DebugOptions::Invoke("Force Win");  // the attempt is over: nothing more
  EXPECT_EQ(lines.size(), 1u);
  EXPECT_EQ(LastToast(), "No level is being played");

  // Cleared so that the request found below can only come from Continue.
  ads.calls.clear();
  Success().Continue();
  EXPECT_EQ(Player().currentLevel, 4);
  EXPECT_TRUE(AdBreakShown());
  // Slightly longer than the break, so that it has ended and the interstitial has been asked for.
  StepSeconds(TolpaArrow::AdBreak::BREAK_SECONDS + 0.05);
  EXPECT_TRUE(Asked("ShowInterstitial FA_END_LEVEL"));
  PassLoadingPanel();
  ASSERT_TRUE(Attempt());
  EXPECT_EQ(Attempt()->levelIndex, 4);
  EXPECT_FALSE(manager->IsResultForced());  // the next attempt is played, not forced
}

TEST_F(DebugOptionsPanelTest, AForcedLossOpensTheFailPanelAndARestartHasItsAdBreak) {
  OpenLevel(3);
  Tunables().interAdsConfig.value.minReplayLevel = 3;
  DebugOptions::Invoke("Force Lose");
  Step();
  // A fail line carries no seconds, so here the whole list can be compared at once.
  EXPECT_EQ(lines, std::vector<std::string>{"event: level_fail level=4 forced=1"});
  EXPECT_TRUE(Fail().GetNode()->ActiveInHierarchy());
  // A loss leaves the player on the same level, where a win moves on to the next.
  EXPECT_EQ(Player().currentLevel, 3);
  ads.calls.clear();
  Fail().RestartLevel();
  EXPECT_TRUE(AdBreakShown());
  StepSeconds(TolpaArrow::AdBreak::BREAK_SECONDS + 0.05);
  EXPECT_TRUE(Asked("ShowInterstitial FA_REPLAY"));
}

// Leaving for the menu ends the attempt, so both options must only answer with the toast: no panel
// opens and the level stays at 2.
TEST_F(DebugOptionsPanelTest, OnTheMenuThereIsNoResultToForce) {
  OpenLevel(2);
  screen->ExitToMenu();
  PassLoadingPanel();
  ASSERT_FALSE(Attempt());
  DebugOptions::Invoke("Force Win");
  DebugOptions::Invoke("Force Lose");
  Step();
  EXPECT_EQ(Player().currentLevel, 2);
  EXPECT_FALSE(Success().GetNode()->ActiveInHierarchy());
  EXPECT_FALSE(Fail().GetNode()->ActiveInHierarchy());
  EXPECT_EQ(LastToast(), "No level is being played");
}

TEST_F(DebugOptionsPanelTest, TheSwitchesFlipAndSayTheirNewStateAndHideUITogglesTheScreensParts) {
  OpenLevel();
  struct Case {
    const char* option;
    std::function<bool()> value;
    // The toast up to its last word; "Enabled" or "Disabled" is added for the new state, as in
    // "Skip all ads: Enabled".
    const char* toastOff;
  };
  const std::vector<Case> cases = {
      {"Toggle Skip All Ads", [] { return Player().skipAllAd; }, "Skip all ads: "},
      {"Toggle Load Level In Flip Horizontal", [this] { return global->loadLevelInFlipHorizontal; }, "Load level in flip horizontal: "},
      {"Use Level Overrides", [this] { return global->useLevelOverrides; }, "Use level overrides: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    // Taken from the live value, so the test holds whichever way a switch starts.
    const bool before = c.value();
    DebugOptions::Invoke(c.option);
    EXPECT_EQ(c.value(), !before);
    EXPECT_EQ(LastToast(), std::string(c.toastOff) + (before ? "Disabled" : "Enabled"));
    DebugOptions::Invoke(c.option);
    EXPECT_EQ(c.value(), before);
  }
  ASSERT_FALSE(screen->gameUI.empty());
  Engine::Node* part = screen->gameUI[0].Get();
  const bool shown = part->ActiveInHierarchy();
  DebugOptions::Invoke("Hide UI");
  EXPECT_EQ(part->ActiveInHierarchy(), !shown);
}

TEST_F(DebugOptionsPanelTest, TheCounterAndTheQuickOpenButtonRememberTheirStateAcrossStarts) {
  OpenLevel();
  Engine::Node* counter = debugger->fpsCounter.Get();
  Engine::Node* quickOpen = debugger->quickOpenButton.Get();
  EXPECT_FALSE(counter->ActiveSelf());
  EXPECT_FALSE(quickOpen->ActiveSelf());
  DebugOptions::Invoke("Show FPS Counter");
  EXPECT_TRUE(counter->ActiveSelf());
  // The -1 default tells a key that was never written from a stored 0.
  EXPECT_EQ(Store().GetInt(Debugger::FPS_COUNTER_ENABLED_KEY, -1), 1);
  DebugOptions::Invoke("Show FPS Counter");
  EXPECT_FALSE(counter->ActiveSelf());
  EXPECT_EQ(Store().GetInt(Debugger::FPS_COUNTER_ENABLED_KEY, -1), 0);

  // Opening the panel once is what brings up the quick-open button and stores that it should
  // return at the next start.
  debugger->OpenOptionsPanel();
  EXPECT_TRUE(DebugOptions::IsShown());
  EXPECT_TRUE(quickOpen->ActiveSelf());
  EXPECT_EQ(Store().GetInt(Debugger::DEBUG_ENABLED_KEY, -1), 1);

  DebugOptions::Invoke("Open Runtime Hierarchy and Inspector");
  EXPECT_FALSE(DebugOptions::IsShown());
  EXPECT_TRUE(debugger->runtimeHierarchyAndInspector->ActiveSelf());
}

TEST_F(DebugOptionsPanelTest, AtStartTheStoredSwitchesShowTheQuickOpenButtonAndTheCounter) {
  Store().SetInt(Debugger::DEBUG_ENABLED_KEY, 1);
  Store().SetInt(Debugger::FPS_COUNTER_ENABLED_KEY, 1);
  OpenLevel();
  EXPECT_TRUE(debugger->quickOpenButton->ActiveSelf());
  EXPECT_TRUE(debugger->fpsCounter->ActiveSelf());
}

TEST_F(DebugOptionsPanelTest, OutsideDeveloperModeNoOptionActs) {
  OpenLevel();
  // Turned off only after the panel was built, so the options exist and each has to check the mode
  // at the moment it is used.
  TolpaArrow::GameplayServices::SetDeveloperMode(false);
  const bool skip = Player().skipAllAd;
  DebugOptions::Invoke("Toggle Skip All Ads");
  DebugOptions::SetValue("Current Level", 40);
  DebugOptions::Invoke("Force Win");
  Step();
  EXPECT_EQ(Player().skipAllAd, skip);
  EXPECT_EQ(Player().currentLevel, 0);
  EXPECT_TRUE(lines.empty());
}

// A plain TEST, since the fixture would turn developer mode on. Both checks read static state, so
// they also need earlier tests in the same process to have left the mode off and the option list
// empty.
TEST(DebugOptionsPanelSceneTest, APlayersMainSceneHasNoDebugOptions) {
  // Built without developer mode (the default), as in InLevelTest, the scene adds no panel.
  EXPECT_FALSE(TolpaArrow::GameplayServices::DeveloperMode());
  EXPECT_TRUE(DebugOptions::Options().empty());
}

}  // namespace
