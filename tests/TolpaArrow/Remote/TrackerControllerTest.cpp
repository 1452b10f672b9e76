// The game's analytics controller: records become events (unset and NONE fields left out), the dependency
// gate drops what comes before it, the user id is the device's id, and only the first controller counts.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Node.h"
#include "Platform/Device/DeviceInfo.h"
#include "Support/SimulatedSdkTest.h"
#include "TolpaArrow/Runtime/CoreSystem/Analytics/Feature_APP_REMOVE.h"
#include "TolpaArrow/Runtime/CoreSystem/Analytics/Feature_BOOSTER_TRACK.h"
#include "TolpaArrow/Runtime/CoreSystem/Analytics/Feature_LEVEL_TRACK.h"
#include "TolpaArrow/Runtime/CoreSystem/Analytics/Feature_LOADING_SCREEN.h"
#include "TolpaArrow/Runtime/CoreSystem/Analytics/TrackerController.h"

namespace {

using Platform::LogKind;
using Platform::Sdk::Analytics::EDependencyStatus;
using Platform::Sdk::Analytics::EDeliveryThread;
using namespace TolpaArrow::Analytics;

// Tests the controller from two sides: ToEvent as a plain conversion of a record's fields, with no
// controller created, and the live component on a simulated SDK whose script decides how the
// dependency check goes. Create installs the script before it adds the component, and a test then
// steps the clock until the check has answered. What got through is read from the report texts,
// where Events leaves out the user id but keeps user properties.
class TrackerControllerTest : public TestSupport::SimulatedSdkTest {
 protected:
  TrackerController* Create(const Script& script, const char* name = "TrackerController") {
    // The script has to be in place before the component exists, so that the controller meets it
    // from its first moment.
    Simulate(script);
    return Engine::Node::Create(name)->AddComponent<TrackerController>();
  }
  // Sets four fields and leaves the others, such as result and lose_reason, unset, so they must
  // not show up in the event.
  static Feature_LEVEL_TRACK LevelStart(const char* level) {
    Feature_LEVEL_TRACK record;
    record.action_name = Feature_LEVEL_TRACK::ActionName::_start;
    record.action_type = Feature_LEVEL_TRACK::ActionType::_start;
    record.mode = "normal";
    record.level = level;
    return record;
  }
  std::vector<std::string> Events() const {
    std::vector<std::string> events;
    for (const auto& text : ReportTexts()) {
      if (text.rfind("user_id ", 0) != 0) events.push_back(text);
    }
    return events;
  }
};

TEST_F(TrackerControllerTest, ALevelStartBecomesOneEventWithItsFourParametersInOrder) {
  const auto event = TrackerController::ToEvent(LevelStart("4").Fields());
  ASSERT_TRUE(event);
  EXPECT_EQ(event->name, "level_track");
  std::vector<std::string> names;
  // std::get throws if the parameter holds another type, so this also pins down that every value,
  // even the level, is sent as text.
  for (const auto& parameter : event->parameters) names.push_back(parameter.name + "=" + std::get<std::string>(parameter.value));
  EXPECT_EQ(names, (std::vector<std::string>{"action_name=_start", "action_type=_start", "mode=normal", "level=4"}));
}

TEST_F(TrackerControllerTest, UnsetAndNoneFieldsAreLeftOutButEmptyTextsAreSent) {
  Feature_LEVEL_TRACK won;
  won.result = Feature_LEVEL_TRACK::Result::_win;
  won.lose_reason = "";
  Feature_BOOSTER_TRACK booster;
  // Only the upper-case word marks a missing value: booster_name "NONE" disappears, while value
  // "none" below is sent as ordinary text.
  booster.booster_name = "NONE";
  booster.value = "none";
  Feature_LOADING_SCREEN loading;
  loading.action_name = Feature_LOADING_SCREEN::ActionName::_end;
  struct Case {
    TrackingFields fields;
    const char* expected;
  };
  const Case cases[] = {{won.Fields(), "level_track result=_win lose_reason="},
                        {booster.Fields(), "booster_track value=none"},
                        {loading.Fields(), "loading_screen action_name=_end"},
                        {Feature_APP_REMOVE().Fields(), "app_remove"}};
  for (const auto& c : cases) {
    const auto event = TrackerController::ToEvent(c.fields);
    ASSERT_TRUE(event);
    std::string text = event->name;
    for (const auto& parameter : event->parameters) text += " " + parameter.name + "=" + std::get<std::string>(parameter.value);
    EXPECT_EQ(text, c.expected);
  }
  // Without any fields there is not even an event name, so no event results. The app_remove record
  // above has no parameters but still gives an event, because its name is there.
  EXPECT_FALSE(TrackerController::ToEvent({}));
}

TEST_F(TrackerControllerTest, SetsTheDevicesOwnIdAsTheAnalyticsUserId) {
  // No step follows, so the id has to be reported while the component is being created.
  Create(Instant());
  const std::string id = Platform::Device::Info().uniqueIdentifier;
  // With an empty id the comparison below would not show whose id was sent.
  ASSERT_FALSE(id.empty());
  EXPECT_EQ(ReportTexts(), std::vector<std::string>{"user_id " + id});
}

TEST_F(TrackerControllerTest, WhatComesBeforeTheDependencyCheckPassedIsDroppedAndTheRestIsSent) {
  Script script = Instant();
  script.dependencyLatency = 0.5;
  TrackerController* tracker = Create(script);
  // One frame is well within the half second the check takes, so the property and the event that
  // follow both meet a closed gate. The 0.6 seconds after them open it.
  Step();
  tracker->SetUserProperties({USER_PROPERTIES_TYPE::unlock_level, "1"});
  tracker->LogEvent(LevelStart("1"));
  StepSeconds(0.6);
  ASSERT_TRUE(tracker->AnalyticsIsReady());
  tracker->SetUserProperties({USER_PROPERTIES_TYPE::device_dpi, "160"});
  tracker->LogEvent(LevelStart("2"));
  // The full list is compared, which shows that unlock_level and level 1 were dropped for good and
  // not sent once the gate opened.
  EXPECT_EQ(Events(), (std::vector<std::string>{
                          "user_property device_dpi=160",
                          R"(event level_track {"action_name":"_start","action_type":"_start","mode":"normal","level":"2"})"}));
}

TEST_F(TrackerControllerTest, AFailedCheckIsLoggedTwiceAndKeepsEverythingDropped) {
  Script script = Instant();
  script.dependencyStatus = EDependencyStatus::PermissionDenied;
  TrackerController* tracker = Create(script);
  StepSeconds(1);
  tracker->LogEvent(LevelStart("1"));
  // The error names the status, while the info line only says that the check failed. The gate
  // stays closed even after a full second.
  EXPECT_TRUE(log.Has(LogKind::Error, "Could not resolve all analytics dependencies: PermissionDenied"));
  EXPECT_TRUE(log.Has(LogKind::Info, "analytics rc failed"));
  EXPECT_FALSE(tracker->AnalyticsIsReady());
  EXPECT_TRUE(Events().empty());
}

TEST_F(TrackerControllerTest, ACheckCompletedOnAnotherThreadOpensTheGate) {
  Script script = Instant();
  script.dependencyThread = EDeliveryThread::Worker;
  TrackerController* tracker = Create(script);
  // The answer comes from a worker thread, so each round steps the game and then waits for the
  // background work. A result that arrives after one step can be noticed in the next; ten rounds
  // bound the wait.
  for (int i = 0; i < 10 && !tracker->AnalyticsIsReady(); ++i) {
    Step();
    Sdk::Default().WaitForBackgroundCompletions();
  }
  EXPECT_TRUE(tracker->AnalyticsIsReady());
}

TEST_F(TrackerControllerTest, OnlyTheFirstControllerCountsAndALaterOneRemovesItself) {
  TrackerController* first = Create(Instant());
  TrackerController* second = Create(Instant(), "Another");
  // The reference is taken while the second node still exists and turns false once it is
  // destroyed. A raw pointer could not be asked that afterwards.
  Engine::Ref<Engine::Node> secondNode(second->GetNode());
  EXPECT_EQ(TrackerController::Instance(), first);
  // The surplus controller is gone by the end of this step, not at the moment it is created.
  Step();
  EXPECT_FALSE(secondNode);
  EXPECT_EQ(ReportTexts().size(), 1u);  // one user id
  EXPECT_TRUE(first->GetNode()->GetScene()->IsPersistent());
}

TEST_F(TrackerControllerTest, WithoutAControllerThereIsNoInstance) {
  EXPECT_EQ(TrackerController::Instance(), nullptr);
  TrackerController* tracker = Create(Instant());
  Engine::Destroy(tracker->GetNode());
  // Destroy takes effect during the step, so the instance is asked for only after it. Asking must
  // not create a controller either, as the first check shows.
  Step();
  EXPECT_EQ(TrackerController::Instance(), nullptr);
}

}  // namespace
