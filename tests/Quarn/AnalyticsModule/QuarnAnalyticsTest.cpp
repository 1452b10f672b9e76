// The SDK's analytics and remote-configuration wrapper on the simulated SDK: registration, the dependency
// gate, fetch and activation, look-ups, the event echo, and the guarded facades.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Node.h"
#include "Platform/Sdk/Analytics/EDependencyStatus.h"
#include "Quarn/AnalyticsModule/AnalyticsEcho.h"
#include "Quarn/AnalyticsModule/FetchCompletion.h"
#include "Quarn/AnalyticsModule/QuarnAnalytics.h"
#include "Quarn/ServiceLocator/ServiceLocator.h"
#include "Quarn/Tracking/AnalyticsTrackingUtility.h"
#include "Quarn/Tracking/AnalyticsTrackingValidator.h"
#include "Quarn/Tracking/ITestEnvironment.h"
#include "Quarn/Tracking/RemoteConfigUtility.h"
#include "Quarn/Tracking/RemoteConfigValidator.h"
#include "Quarn/Tracking/TrackingScriptBase.h"
#include "Support/SimulatedSdkTest.h"

namespace {

using Platform::LogKind;
using Platform::Sdk::Analytics::EDependencyStatus;
using Platform::Sdk::Analytics::EDeliveryThread;
using Platform::Sdk::Analytics::ETaskStatus;
using Quarn::AnalyticsModule::QuarnAnalytics;

// Drives the analytics component through its start: a dependency check, then a fetch, then an
// activation, each answered by a scripted SDK as frames are stepped. Events need only the passed
// check, while remote values also need the fetch and activation to end. The static facades reach
// the component through its registered interfaces, so they are tried both with and without it. An
// empty component like this one carries the routine that waits for remote data.
class RoutineHost : public Engine::Component {};

// Registering an instance switches the event echo on; with none registered, sent events are not
// echoed.
class TestEnvironmentOn : public Quarn::ITestEnvironment {
 public:
  bool IsTestEnvironment() const override { return true; }
};

// A minimal record with one fixed parameter, so the sent text can be compared exactly.
struct LevelRecord : Quarn::TrackingScriptBase {
  std::string EventName() const override { return "level_up"; }
  Quarn::AnalyticsParameters Parameters() const override { return {{"level", 4}}; }
};

class QuarnAnalyticsTest : public TestSupport::SimulatedSdkTest {
 protected:
  void SetUp() override {
    SimulatedSdkTest::SetUp();
    // Covers the kinds of value that look-ups treat differently: plain text, a defined but empty
    // value, and a number, which is read back as the text "3".
    WriteSetting("RemoteValues", R"({"values": {"greeting": "hello", "empty": "", "count": 3}})");
  }

  // The script is set before the component exists, because the dependency check begins without any
  // further call and must already meet the scripted outcome.
  QuarnAnalytics* Create(const Script& script) {
    Simulate(script);
    return Engine::Node::Create("QuarnAnalytics")->AddComponent<QuarnAnalytics>();
  }
  // Steps frames until `done`, at most `limit` frames; answers whether it came.
  template <typename Done>
  bool StepUntil(Done done, int limit = 600) {
    // The condition is tested before each step, so one that already holds uses no frame. It is
    // evaluated once more for the answer and must bear being called repeatedly.
    for (int i = 0; i < limit && !done(); ++i) Step();
    return done();
  }
  // Picks out the events and user properties in the order they were sent. Other report lines are
  // skipped, so a comparison with the full list also proves that nothing extra was sent.
  std::vector<std::string> Events() const {
    std::vector<std::string> events;
    for (const auto& text : ReportTexts()) {
      if (text.rfind("event ", 0) == 0 || text.rfind("user_property ", 0) == 0) events.push_back(text);
    }
    return events;
  }
};

// The validators look at the current registration at the moment they are asked: they fail before
// the component is created and pass right after, with no frame stepped.
TEST_F(QuarnAnalyticsTest, RegistersUnderBothInterfacesWhenCreated) {
  EXPECT_FALSE(Quarn::AnalyticsTrackingValidator().IsValid());
  EXPECT_FALSE(Quarn::RemoteConfigValidator().IsValid());
  QuarnAnalytics* analytics = Create(Instant());
  EXPECT_EQ(Quarn::IAnalyticsTracking::Global(), analytics);
  EXPECT_EQ(Quarn::IRemoteConfig::Global(), analytics);

  const Quarn::AnalyticsTrackingValidator tracking;
  const Quarn::RemoteConfigValidator remote;
  EXPECT_TRUE(tracking.IsValid());
  EXPECT_TRUE(remote.IsValid());
  EXPECT_EQ(tracking.Name(), "IAnalyticsTracking");
  EXPECT_EQ(remote.Name(), "IRemoteConfig");
  EXPECT_EQ(tracking.Level(), Quarn::EValidatorLevel::Error);
  EXPECT_EQ(remote.Level(), Quarn::EValidatorLevel::Error);
}

TEST_F(QuarnAnalyticsTest, ReportsAskedForBeforeTheDependencyCheckPassedAreDroppedSilently) {
  Script script = Instant();
  script.dependencyLatency = 0.5;
  QuarnAnalytics* analytics = Create(script);
  // One frame is far less than the half second of latency, so the check is still pending when the
  // early calls are made.
  Step();
  analytics->LogEvent("early", {{"n", 1}});
  analytics->SetUserProperty("early_property", "x");
  log.Clear();
  ASSERT_TRUE(StepUntil([&] { return analytics->IsAnalyticsReady(); }));
  analytics->LogEvent("late", {{"n", 2}});
  analytics->SetUserProperty("late_property", "y");

  // Early reports are dropped, not queued: only the late ones appear once the check has passed.
  EXPECT_EQ(Events(), (std::vector<std::string>{R"(event late {"n":2})", "user_property late_property=y"}));
  EXPECT_EQ(log.Count(LogKind::Error) + log.Count(LogKind::Warning), 0);
}

TEST_F(QuarnAnalyticsTest, AFailedDependencyCheckLeavesItNotReadyAndUnfetchedForTheRun) {
  for (EDependencyStatus status : {EDependencyStatus::Missing, EDependencyStatus::OutOfDate, EDependencyStatus::Unknown}) {
    SCOPED_TRACE(Platform::Sdk::Analytics::DependencyStatusName(status));
    // Each status gets a set-up of its own, so that one component and its log lines do not count
    // for the next.
    SetUp();
    log.Clear();
    Script script = Instant();
    script.dependencyStatus = status;
    QuarnAnalytics* analytics = Create(script);
    StepSeconds(3);
    analytics->LogEvent("lost", {});
    EXPECT_EQ(log.Count(LogKind::Error, std::string("Could not resolve all analytics dependencies: ") +
                                            Platform::Sdk::Analytics::DependencyStatusName(status)),
              1);
    EXPECT_FALSE(analytics->IsAnalyticsReady());
    EXPECT_FALSE(analytics->IsDataFetched());
    EXPECT_EQ(Quarn::RemoteConfigUtility::GetRemoteConfigData("greeting", "fallback"), "fallback");
    // No line about a fetch means that none was started, which is why look-ups keep answering
    // their fallback.
    EXPECT_FALSE(log.Has(LogKind::Info, "Fetch"));
    EXPECT_TRUE(Events().empty());
    TearDown();
  }
}

// The outcome of the fetch picks the logged line, and activation follows even a faulted or
// cancelled fetch. How the activation itself ends changes neither its log line nor the callback,
// so in the last two cases a faulted and a cancelled activation are reported like a completed one.
TEST_F(QuarnAnalyticsTest, EveryFetchOutcomeIsLoggedOnceAndTheActivationsEndCountsWhateverItsOwn) {
  struct Case {
    ETaskStatus fetch;
    ETaskStatus activate;
    const char* line;
  };
  const Case cases[] = {{ETaskStatus::Completed, ETaskStatus::Completed, "Fetch completed successfully!"},
                        {ETaskStatus::Faulted, ETaskStatus::Completed, "Fetch encountered an error."},
                        {ETaskStatus::Cancelled, ETaskStatus::Faulted, "Fetch canceled."},
                        {ETaskStatus::Completed, ETaskStatus::Cancelled, "Fetch completed successfully!"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    log.Clear();
    Script script = Instant();
    script.activateOutcome = c.activate;
    Simulate(script);
    // The fetch result is built by hand and handed over directly, so no component and no
    // dependency check take part.
    Platform::Sdk::Analytics::TaskResult fetch;
    fetch.status = c.fetch;
    int activated = 0;
    Quarn::AnalyticsModule::FetchCompletion::Complete(*Sdk::Default().RemoteConfig(), fetch, [&] { ++activated; });
    // The blank after the word matches each of the three outcome lines, so a count of one rules
    // out a second outcome being logged too.
    EXPECT_EQ(log.Count(LogKind::Info, "Fetch "), 1);
    EXPECT_TRUE(log.Has(LogKind::Info, c.line));
    EXPECT_EQ(activated, 0);  // never inside the call
    ASSERT_TRUE(StepUntil([&] { return activated > 0; }, 5));
    EXPECT_EQ(activated, 1);
    EXPECT_EQ(log.Count(LogKind::Info, "Activate completed successfully!"), 1);
  }
}

// Being fetched means that the attempt is over, not that new values arrived. Callers waiting for
// it therefore go on after a failed fetch as well.
TEST_F(QuarnAnalyticsTest, AFailedFetchStillEndsFetched) {
  Script script = Instant();
  script.fetchOutcome = ETaskStatus::Faulted;
  QuarnAnalytics* analytics = Create(script);
  ASSERT_TRUE(StepUntil([&] { return analytics->IsDataFetched(); }));
  EXPECT_TRUE(log.Has(LogKind::Info, "Fetch encountered an error."));
}

TEST_F(QuarnAnalyticsTest, LookupsAnswerTheDefaultUntilFetchedAndForEmptyOrUndefinedValues) {
  QuarnAnalytics* analytics = Create(Instant());
  // No frame has been stepped yet, so the fetch cannot have ended and even a defined key answers
  // the fallback.
  EXPECT_EQ(analytics->GetRemoteConfigData("greeting", "fallback"), "fallback");
  ASSERT_TRUE(StepUntil([&] { return analytics->IsDataFetched(); }));
  struct Case {
    const char* key;
    const char* expected;
  };
  // An empty value cannot be told from a missing one: both give the fallback.
  for (const auto& c : {Case{"greeting", "hello"}, Case{"count", "3"}, Case{"empty", "fallback"}, Case{"missing", "fallback"}}) {
    EXPECT_EQ(Quarn::RemoteConfigUtility::GetRemoteConfigData(c.key, "fallback"), c.expected) << c.key;
  }
}

TEST_F(QuarnAnalyticsTest, AFailingLookupIsLoggedAndAnswersTheDefault) {
  QuarnAnalytics* analytics = Create(Instant());
  // The fetch must end before the look-up is made to fail. Earlier, the default would be returned
  // anyway and the failure would not be reached.
  ASSERT_TRUE(StepUntil([&] { return analytics->IsDataFetched(); }));
  Script script = Instant();
  script.lookupError = "the store is locked";
  Simulate(script);
  EXPECT_EQ(analytics->GetRemoteConfigData("greeting", "fallback"), "fallback");
  EXPECT_TRUE(log.Has(LogKind::Error, "Error getting data: "));
}

TEST_F(QuarnAnalyticsTest, ADependencyCheckCompletedOnAnotherThreadIsTakenUpOnTheFrameThread) {
  Script script = Instant();
  script.dependencyThread = EDeliveryThread::Worker;
  QuarnAnalytics* analytics = Create(script);
  ASSERT_TRUE(StepUntil([&] {
    // Waiting here before each test of the condition lets the worker deliver its result, so the
    // outcome does not depend on how threads are scheduled against the stepped frames.
    Sdk::Default().WaitForBackgroundCompletions();
    return analytics->IsDataFetched();
  }));
  EXPECT_TRUE(analytics->IsAnalyticsReady());
  EXPECT_EQ(analytics->GetRemoteConfigData("greeting", "fallback"), "hello");
}

TEST_F(QuarnAnalyticsTest, SentEventsAreEchoedOnlyInATestEnvironment) {
  QuarnAnalytics* analytics = Create(Instant());
  ASSERT_TRUE(StepUntil([&] { return analytics->IsAnalyticsReady(); }));
  analytics->LogEvent("quiet", {{"a", "x"}});
  // The event has been sent, but without a registered test environment nothing is echoed.
  EXPECT_FALSE(log.Has(LogKind::Info, "[Analytics]"));

  TestEnvironmentOn environment;
  Quarn::ITestEnvironment::Register(&environment);
  analytics->LogEvent("loud", {{"placement", "menu"}, {"count", 3}, {"value", 0.25}});
  EXPECT_TRUE(log.Has(LogKind::Info, "[Analytics] LogEvent: loud\nParameters:\n  placement : menu\n  count : 3\n  value : 0.25"));
}

// An event without parameters still gets the heading line, with no line break after it. Whole
// numbers print plainly and large doubles in exponent form.
TEST_F(QuarnAnalyticsTest, TheEchoWritesTheNameThenOneLinePerParameter) {
  EXPECT_EQ(Quarn::AnalyticsModule::AnalyticsEcho::Format("bare", {}), "[Analytics] LogEvent: bare\nParameters:");
  EXPECT_EQ(Quarn::AnalyticsModule::AnalyticsEcho::FormatValue(std::int64_t{-7}), "-7");
  EXPECT_EQ(Quarn::AnalyticsModule::AnalyticsEcho::FormatValue(1e20), "1e+20");
}

// Values are written recursively, so a map inside a map or a list looks the same as one on its
// own. The same unit map is used at several depths to show this.
TEST_F(QuarnAnalyticsTest, TheEchoWritesNoneMapsAndListsOfMapsInTheirOwnForms) {
  using Platform::Sdk::Analytics::ParameterMap;
  using Platform::Sdk::Analytics::ParameterMapList;
  using Value = Quarn::AnalyticsParameter::Value;
  const ParameterMap unit{{"zone", "menu"}, {"count", 2}, {"extra", nullptr}};
  struct Case {
    Value value;
    std::string text;
  } cases[] = {
      {nullptr, "null"},
      {unit, "{ zone: menu, count: 2, extra: null }"},
      {ParameterMap{{"inner", unit}, {"price", 0.25}}, "{ inner: { zone: menu, count: 2, extra: null }, price: 0.25 }"},
      {ParameterMapList{unit, ParameterMap{{"zone", "end"}}}, "[ { zone: menu, count: 2, extra: null }, { zone: end } ]"},
      {ParameterMap{{"list", ParameterMapList{ParameterMap{{"a", 1}}}}}, "{ list: [ { a: 1 } ] }"},
      // The braces keep their blanks when nothing stands between them.
      {ParameterMap{}, "{  }"},
      {ParameterMapList{}, "[  ]"},
      {ParameterMapList{ParameterMap{}}, "[ {  } ]"},
  };
  for (const auto& c : cases) EXPECT_EQ(Quarn::AnalyticsModule::AnalyticsEcho::FormatValue(c.value), c.text);
  EXPECT_EQ(Quarn::AnalyticsModule::AnalyticsEcho::Format("ad_round", {{"unit", unit}, {"reward", nullptr}}),
            "[Analytics] LogEvent: ad_round\nParameters:\n  unit : { zone: menu, count: 2, extra: null }\n  reward : null");
}

// The first attempt finds no service, logs an error and is not kept for later. The two events
// expected at the end come from Track and from the utility call, which send the same text.
TEST_F(QuarnAnalyticsTest, ARecordSendsItselfThroughTheRegisteredService) {
  LevelRecord record;
  record.Track();
  EXPECT_TRUE(log.Has(LogKind::Error, "IAnalyticsTracking is null!"));

  QuarnAnalytics* analytics = Create(Instant());
  ASSERT_TRUE(StepUntil([&] { return analytics->IsAnalyticsReady(); }));
  record.Track();
  Quarn::AnalyticsTrackingUtility::LogEvent(record);
  EXPECT_EQ(Events(), (std::vector<std::string>{R"(event level_up {"level":4})", R"(event level_up {"level":4})"}));
}

TEST_F(QuarnAnalyticsTest, TheFacadesWithoutServicesLogAtEveryCallAndAnswerTheirDefaults) {
  LevelRecord record;
  Quarn::AnalyticsTrackingUtility::LogEvent(record);
  Quarn::AnalyticsTrackingUtility::SetUserProperty("p", "v");
  EXPECT_EQ(log.Count(LogKind::Error, "AnalyticsTracking is not initialized"), 2);

  EXPECT_FALSE(Quarn::RemoteConfigUtility::Exist());
  // The total is still the two errors from above, so asking whether the service exists logs
  // nothing, unlike a look-up without it.
  EXPECT_EQ(log.Total(), 2);
  EXPECT_EQ(Quarn::RemoteConfigUtility::GetRemoteConfigData("key", "fallback"), "fallback");
  EXPECT_EQ(log.Count(LogKind::Error, "RemoteConfig is not exist, please check if you have implemented IRemoteConfig."), 1);
}

TEST_F(QuarnAnalyticsTest, WaitingWithoutAServiceEndsAtOnceWithAnError) {
  auto* host = Engine::Node::Create("Host")->AddComponent<RoutineHost>();
  auto wait = host->StartRoutine(Quarn::RemoteConfigUtility::WaitForRemoteConfig());
  // No frame is stepped after the start, so the routine must have ended within the call that
  // started it.
  EXPECT_FALSE(wait.IsRunning());
  EXPECT_TRUE(log.Has(LogKind::Error, "RemoteConfig is not exist, please check if you have implemented IRemoteConfig."));
}

TEST_F(QuarnAnalyticsTest, WaitingForDataThatNeverComesTimesOutOnceAfterTwentySecondsOfRealTime) {
  Script script = Instant();
  // A failed dependency check starts no fetch, so the data can never arrive while the service
  // itself is registered. That leads to the timeout and not to the error for an absent service.
  script.dependencyStatus = EDependencyStatus::Missing;
  Create(script);
  auto* host = Engine::Node::Create("Host")->AddComponent<RoutineHost>();
  Engine::Time::SetTimeScale(0);  // real time still runs
  const double started = Engine::Time::RealtimeSinceStartup();
  auto wait = host->StartRoutine(Quarn::RemoteConfigUtility::WaitForRemoteConfig());
  // The limit of 1800 frames, 30 seconds at 60 frames a second, lies well above the expected 20,
  // so a missing timeout fails here instead of looping forever.
  ASSERT_TRUE(StepUntil([&] { return !wait.IsRunning(); }, 60 * 30));
  const double waited = Engine::Time::RealtimeSinceStartup() - started;
  EXPECT_GE(waited, 20.0);
  // The upper bound leaves room for one further check, about a second after the limit, and a few
  // frames.
  EXPECT_LE(waited, 21.1);
  EXPECT_EQ(log.Count(LogKind::Error, "RemoteConfig data fetch timeout."), 1);
}

// The first check comes before any wait, so data that is already there costs the caller no frame.
TEST_F(QuarnAnalyticsTest, WaitingForDataAlreadyFetchedEndsInTheSameFrame) {
  QuarnAnalytics* analytics = Create(Instant());
  ASSERT_TRUE(StepUntil([&] { return analytics->IsDataFetched(); }));
  auto* host = Engine::Node::Create("Host")->AddComponent<RoutineHost>();
  auto wait = host->StartRoutine(Quarn::RemoteConfigUtility::WaitForRemoteConfig());
  EXPECT_FALSE(wait.IsRunning());
  EXPECT_FALSE(log.Has(LogKind::Error, "timeout"));
}

TEST_F(QuarnAnalyticsTest, WaitingEndsAtTheFirstCheckAfterTheDataArrives) {
  Script script = Instant();
  script.fetchLatency = 2.5;
  QuarnAnalytics* analytics = Create(script);
  auto* host = Engine::Node::Create("Host")->AddComponent<RoutineHost>();
  auto wait = host->StartRoutine(Quarn::RemoteConfigUtility::WaitForRemoteConfig());
  ASSERT_TRUE(StepUntil([&] { return analytics->IsDataFetched(); }));
  // The data is there, but the routine looks only at intervals and has not seen it yet.
  EXPECT_TRUE(wait.IsRunning());
  // Slightly more than one second, enough to reach the next check wherever in the interval the
  // data arrived.
  StepSeconds(1.05);
  EXPECT_FALSE(wait.IsRunning());
  EXPECT_FALSE(log.Has(LogKind::Error, "timeout"));
}

}  // namespace
