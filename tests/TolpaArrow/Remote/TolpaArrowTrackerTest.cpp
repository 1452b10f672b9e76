// The game's analytics calls: the seven user properties before every event, and each call's parameters.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Node.h"
#include "GameSettings.h"
#include "Platform/Device/DeviceInfo.h"
#include "Support/SimulatedSdkTest.h"
#include "TolpaArrow/Runtime/CoreSystem/Analytics/TolpaArrowTracker.h"
#include "TolpaArrow/Runtime/CoreSystem/Analytics/TrackerController.h"
#include "TolpaArrow/Runtime/CoreSystem/PlayerData.h"

namespace {

using TolpaArrow::PlayerData;
using TolpaArrow::TolpaArrowTracker;
using TolpaArrow::Analytics::TrackerController;

// Runs the static tracking calls against a simulated SDK and compares the text of the reports that
// come out. SetUp fixes the device description and the player record first, which makes the values
// in PROPERTIES exact. CreateReadyController then has to run before a tracking call, because a
// call made without a ready controller leaves no report. Sent cuts the report log down to the part
// a test is about.
class TolpaArrowTrackerTest : public TestSupport::SimulatedSdkTest {
 protected:
  void SetUp() override {
    SimulatedSdkTest::SetUp();
    RemoteTests::CopyGameSettings(assets.Path());
    Platform::DeviceInfo device;
    device.systemMemoryMb = 7890;
    device.deviceModel = "Desktop Tolpa";
    device.screenDpi = 141.5f;
    device.reachability = Platform::NetworkReachability::ReachableViaCarrierDataNetwork;
    device.uniqueIdentifier = "0123456789abcdef0123456789abcdef";
    Platform::Device::SetInfo(device);
    // The reported unlock_level is one higher than the stored level: 6 here becomes the 7 in
    // PROPERTIES.
    PlayerData::Instance().currentLevel = 6;
    PlayerData::Instance().coinInfo.earnedCoin = 120;
    // Spent coins are kept as a negative number, so the balance is the sum of the two fields: 120
    // + (-20) gives soft_currency_current=100.
    PlayerData::Instance().coinInfo.spentCoin = -20;
  }
  // The check completes during a step and not at creation, hence the loop of up to five steps. It
  // stays a void function because ASSERT_TRUE can't be used in one that returns a value.
  void CreateReadyController() {
    Simulate(Instant());
    auto* controller = Engine::Node::Create("Tracker")->AddComponent<TrackerController>();
    for (int i = 0; i < 5 && !controller->AnalyticsIsReady(); ++i) Step();
    ASSERT_TRUE(controller->AnalyticsIsReady());
  }
  // The reports after the user id, user properties left out unless asked for.
  std::vector<std::string> Sent(bool withProperties = false) const {
    std::vector<std::string> sent;
    for (const auto& text : ReportTexts()) {
      // rfind with a start position of 0 can match only at the front of the text, so this is a
      // prefix test.
      if (text.rfind("user_id ", 0) == 0) continue;
      if (!withProperties && text.rfind("user_property ", 0) == 0) continue;
      sent.push_back(text);
    }
    return sent;
  }
};

// The order counts, since the whole vector is compared. The hard currency is expected to be 0
// although SetUp sets no value for it.
const std::vector<std::string> PROPERTIES = {
    "user_property unlock_level=7",         "user_property soft_currency_current=100",
    "user_property hard_currency_current=0", "user_property status_internet=ReachableViaCarrierDataNetwork",
    "user_property device_ram=7890",        "user_property device_chip=Desktop Tolpa",
    "user_property device_dpi=141.5"};

TEST_F(TolpaArrowTrackerTest, ALevelStartSendsTheSevenUserPropertiesThenItsEvent) {
  CreateReadyController();
  TolpaArrowTracker::TrackLevelStart(7);
  std::vector<std::string> expected = PROPERTIES;
  expected.push_back(R"(event level_track {"action_name":"_start","action_type":"_start","mode":"normal","level":"7"})");
  EXPECT_EQ(Sent(true), expected);
}

TEST_F(TolpaArrowTrackerTest, EachCallSendsItsParametersInOrder) {
  CreateReadyController();
  // The call is stored and not made here, so that the loop can count the reports before it runs.
  struct Case {
    std::function<void()> call;
    const char* expected;
  };
  // TrackEndLevel takes its last three flags as ads viewed, booster used and forced quit, while
  // the event lists the booster first. A win empties the lose reason ("ignored" is gone) and a
  // forced quit replaces "no hearts". A currency value of 0 counts as _in and only a negative one
  // as _out. The audience action is matched by case: "start" gives _start, "Start" gives _switch.
  const Case cases[] = {
      {[] { TolpaArrowTracker::TrackLevelContinue("hearts", 3, "ad"); },
       R"(event level_track {"action_name":"_revive","action_type":"_action","mode":"normal","level":"3","revive_reason":"hearts","revive_type":"ad"})"},
      {[] { TolpaArrowTracker::TrackEndLevel(3, 12.5f, true, "ignored", false, true, false); },
       R"(event level_track {"action_name":"_end","action_type":"_end","mode":"normal","level":"3","duration":"12.5","result":"_win","is_use_booster":"_1","lose_reason":"","is_view_ads":"_0"})"},
      {[] { TolpaArrowTracker::TrackEndLevel(4, 30, false, "no hearts", true, false, false); },
       R"(event level_track {"action_name":"_end","action_type":"_end","mode":"normal","level":"4","duration":"30","result":"_lose","is_use_booster":"_0","lose_reason":"no hearts","is_view_ads":"_1"})"},
      {[] { TolpaArrowTracker::TrackEndLevel(4, 2, false, "no hearts", false, false, true); },
       R"(event level_track {"action_name":"_end","action_type":"_end","mode":"normal","level":"4","duration":"2","result":"_lose","is_use_booster":"_0","lose_reason":"Force Quit","is_view_ads":"_0"})"},
      {[] { TolpaArrowTracker::TrackBooster("Hint", 1, false, true); },
       R"(event booster_track {"placement":"In Game","action_name":"_out","action_type":"_action","booster_name":"Hint","value":"1"})"},
      {[] { TolpaArrowTracker::TrackBooster("Grid", 2, true, false); },
       R"(event booster_track {"placement":"Shop","action_name":"_in","action_type":"_action","booster_name":"Grid","value":"2"})"},
      {[] { TolpaArrowTracker::TrackBooster("NONE", 2, true, false); },
       R"(event booster_track {"placement":"Shop","action_name":"_in","action_type":"_action","value":"2"})"},
      {[] { TolpaArrowTracker::TrackSoftCurrency(0, "level"); },
       R"(event soft_currency {"value":"0","placement":"level","action_type":"_action","currency":"Coin","action_name":"_in"})"},
      {[] { TolpaArrowTracker::TrackSoftCurrency(-5, "shop"); },
       R"(event soft_currency {"value":"-5","placement":"shop","action_type":"_action","currency":"Coin","action_name":"_out"})"},
      {[] { TolpaArrowTracker::TrackLoading(); }, R"(event loading_screen {"action_name":"_end","duration":"6"})"},
      {[] { TolpaArrowTracker::TrackAudience("start", "new", "spring"); },
       R"(event audience_track {"campaign_name":"spring","audience_name":"new","action_name":"_start"})"},
      {[] { TolpaArrowTracker::TrackAudience("Start", "new", "spring"); },
       R"(event audience_track {"campaign_name":"spring","audience_name":"new","action_name":"_switch"})"},
  };
  for (const auto& c : cases) {
    // Reports pile up over the cases, so each call is measured by growth. Exactly one more event
    // also ensures that sent.back() is this call's event and not the previous one.
    const auto before = Sent().size();
    c.call();
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), before + 1);
    EXPECT_EQ(sent.back(), c.expected);
  }
}

TEST_F(TolpaArrowTrackerTest, WithoutAControllerEveryCallReturnsWithoutEffect) {
  TolpaArrowTracker::TrackLevelStart(1);
  TolpaArrowTracker::TrackLoading();
  // The unfiltered reports are checked, so neither a user id nor a user property may slip out.
  EXPECT_TRUE(ReportTexts().empty());
}

TEST_F(TolpaArrowTrackerTest, BeforeTheDependencyCheckPassesCallsAreDroppedNotQueued) {
  Script script = Instant();
  // The check takes one second. The call for level 1 falls inside it, and the 1.1 seconds stepped
  // afterwards carry the clock past it.
  script.dependencyLatency = 1;
  Simulate(script);
  auto* controller = Engine::Node::Create("Tracker")->AddComponent<TrackerController>();
  Step();
  TolpaArrowTracker::TrackLevelStart(1);
  StepSeconds(1.1);
  ASSERT_TRUE(controller->AnalyticsIsReady());
  EXPECT_TRUE(Sent(true).empty());
  TolpaArrowTracker::TrackLevelStart(2);
  // Seven properties plus the event of level 2. A late delivery of level 1 would raise the count.
  EXPECT_EQ(Sent(true).size(), 8u);
}

}  // namespace
