// The simulated attribution SDK: what it records in attribution.jsonl, its answers on later pumps (never
// inside the call), the device id per data folder, the scripted attribution and event outcomes.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Json/Json.h"
#include "Platform/Sdk/Attribution/AttributionSdk.h"
#include "Platform/Storage/DataFolder.h"
#include "Platform/Storage/Resources.h"
#include "Platform/Storage/TempFolder.h"
#include "Platform/Time/WallClock.h"
#include "Support/EngineTest.h"
#include "Support/JsonLines.h"

namespace {

using namespace Platform::Sdk::Attribution;
using Platform::LogKind;
using StorageTests::ReadBytes;
using StorageTests::TempFolder;

// Drives the simulated SDK by hand: a test builds it on a temporary data folder with a script,
// calls it, then moves its time on with `Pump` and looks at what the callbacks received. Requests
// and events are answered from `Pump` once the scripted latency has passed, while the record file
// is written during the call itself. `Start` has to come before events are accepted, but ad
// revenue is recorded without it. The folder carries the device id from one instance to the next,
// so tests that need a fresh one use another folder.
class AttributionSdkTest : public TestSupport::EngineTest {
 protected:
  // With all four latencies at zero an answer is due at once but still waits for a pump, so
  // `Pump(0)` is enough to deliver it.
  static SimulationSettings Instant() {
    SimulationSettings script;
    script.adidLatency = script.attributionLatency = script.attributionRequestLatency = script.eventLatency = 0;
    return script;
  }
  // The Error level keeps the sandbox warning and the start message out of the log unless a test
  // chooses another level.
  static SdkConfig Config(AttributionEnvironment environment = AttributionEnvironment::Production) {
    SdkConfig config;
    config.appToken = "apptoken1234";
    config.environment = environment;
    config.logLevel = AttributionLogLevel::Error;
    return config;
  }
  static std::vector<Platform::Json::Value> Lines(const TempFolder& folder) {
    return TestSupport::ReadJsonLines(folder / AttributionSdk::LOG_FILE_NAME);
  }

  // GoogleTest builds a new fixture for each test, so the record and the device id do not carry
  // over between tests.
  TempFolder data;
};

TEST_F(AttributionSdkTest, AnAdRevenueReportIsOneNumberedLineWithEveryField) {
  AttributionSdk sdk(data.Path());
  // No `Start` comes first: a revenue report is written and numbered all the same.
  sdk.TrackAdRevenue({"mediation_sdk", 0.0125, "USD", "Sim Network", "unit-1", "interstitial"});
  sdk.TrackAdRevenue({"mediation_sdk", 2.0, "USD", "Other", "unit-2", "banner"});

  // Read while `sdk` is still alive, which shows that the line reaches the disk without waiting
  // for a pump or the destructor.
  const std::string text = ReadBytes(data / AttributionSdk::LOG_FILE_NAME);
  const auto firstEnd = text.find('\n');
  ASSERT_NE(firstEnd, std::string::npos);
  // Compared as raw text because field order and number format are part of the record; a parsed
  // comparison would not notice a change in them.
  EXPECT_EQ(text.substr(0, firstEnd),
            R"({"seq":1,"kind":"ad_revenue","source":"mediation_sdk","revenue":0.0125,"currency":"USD",)"
            R"("network":"Sim Network","ad_unit":"unit-1","placement":"interstitial"})");
  const auto second = Platform::Json::Parse(std::string_view(text).substr(firstEnd + 1));
  ASSERT_TRUE(second);
  EXPECT_EQ((*second)["seq"], 2);
  EXPECT_EQ((*second)["placement"], "banner");
}

TEST_F(AttributionSdkTest, TheSharedInstanceWritesToTheDataFolderOfTheRun) {
  // Set before the shared instance is used, as that instance has no folder argument and takes the
  // folder of the run.
  Platform::DataFolder::Set(data.Path());
  AttributionSdk::Default().TrackAdRevenue(AdRevenue{"mediation_sdk", 1.0, "USD", "n", "u", "rewarded_video"});
  EXPECT_NE(ReadBytes(data / AttributionSdk::LOG_FILE_NAME).find("\"rewarded_video\""), std::string::npos);
  // Takes the folder setting back, so that later code does not write into a temporary folder that
  // is gone.
  Platform::DataFolder::Set({});
}

TEST_F(AttributionSdkTest, TheStartIsRecordedOnceAndNeedsAnAppToken) {
  AttributionSdk sdk(data.Path(), Instant());
  SdkConfig empty = Config();
  empty.appToken.clear();
  // A start without a token leaves the SDK unstarted and writes no line, so the proper start below
  // still works and gets number 1.
  sdk.Start(empty);
  EXPECT_FALSE(sdk.IsStarted());
  EXPECT_TRUE(log.Has(LogKind::Error, "Attribution SDK: no app token; the SDK does not start"));

  sdk.Start(Config(AttributionEnvironment::Sandbox));
  SdkConfig again = Config();
  again.logLevel = AttributionLogLevel::Warn;
  // The second start differs in environment and log level, so its effect would show: the single
  // line below still says "sandbox" and "error".
  sdk.Start(again);
  EXPECT_TRUE(sdk.IsStarted());
  EXPECT_EQ(ReadBytes(data / AttributionSdk::LOG_FILE_NAME),
            R"({"seq":1,"kind":"start","app_token":"apptoken1234","environment":"sandbox","log_level":"error"})"
            "\n");
}

// A message passes when it is at least as severe as the level. At Warn the sandbox warning gets
// through and the start message, an Info, does not; Error and Suppress stop both.
TEST_F(AttributionSdkTest, TheLogLevelLetsThroughItsLevelAndAbove) {
  struct Case {
    AttributionLogLevel level;
    bool sandboxWarning;
    bool startedInfo;
  };
  for (const Case& c : {Case{AttributionLogLevel::Verbose, true, true}, Case{AttributionLogLevel::Info, true, true},
                        Case{AttributionLogLevel::Warn, true, false}, Case{AttributionLogLevel::Error, false, false},
                        Case{AttributionLogLevel::Suppress, false, false}}) {
    log.Clear();
    TempFolder folder;
    // A new instance for each level, because a second `Start` on a running one is ignored and
    // would keep the first level.
    AttributionSdk sdk(folder.Path(), Instant());
    SdkConfig config = Config(AttributionEnvironment::Sandbox);
    config.logLevel = c.level;
    sdk.Start(config);
    EXPECT_EQ(log.Has(LogKind::Warning, "Attribution SDK: running in the sandbox environment"), c.sandboxWarning);
    EXPECT_EQ(log.Has(LogKind::Info, "Attribution SDK: started in the sandbox environment"), c.startedInfo);
  }
}

// Counted from the start, the device id is due at 0.1 s, the attribution answer at 0.2 s and the
// attribution itself at 1.0 s. The pumps bring the clock to 0.05, 0.1, 0.2 and 1.0.
TEST_F(AttributionSdkTest, AnswersComeOnLaterPumpsAfterTheirLatency) {
  SimulationSettings script;
  script.adidLatency = 0.1;
  script.attributionRequestLatency = 0.2;
  script.attributionLatency = 1.0;
  script.campaign = "summer_gg_us";
  script.network = "Sim Ads";
  AttributionSdk sdk(data.Path(), script);
  std::vector<std::string> seen;
  SdkConfig config = Config();
  config.onAttributionChanged = [&](const AttributionInfo& info) { seen.push_back("changed " + info.campaign); };
  sdk.Start(config);
  sdk.GetAdid([&](const std::string& id) { seen.push_back("adid " + std::to_string(id.size())); });
  sdk.GetAttribution([&](const std::optional<AttributionInfo>& info) {
    seen.push_back(info ? "attribution " + info->campaign : "attribution none");
  });
  EXPECT_TRUE(seen.empty());  // never inside the call
  sdk.Pump(0.05);
  EXPECT_TRUE(seen.empty());
  sdk.Pump(0.05);
  EXPECT_EQ(seen, (std::vector<std::string>{"adid 32"}));
  // The clock is now at 0.2. The request is answered on its own latency and does not wait for the
  // attribution, which arrives at 1.0.
  sdk.Pump(0.1);
  EXPECT_EQ(seen.back(), "attribution none");  // not known yet
  sdk.Pump(0.8);
  EXPECT_EQ(seen.back(), "changed summer_gg_us");

  std::optional<AttributionInfo> later;
  sdk.GetAttribution([&](const std::optional<AttributionInfo>& info) { later = info; });
  // A request made once the attribution is known still takes its 0.2 s, counted from the call.
  sdk.Pump(0.2);
  ASSERT_TRUE(later);
  EXPECT_EQ(later->campaign, "summer_gg_us");
  EXPECT_EQ(later->network, "Sim Ads");
  // With a campaign set, the tracker name is network and campaign joined by "::"; without one it
  // is the network alone.
  EXPECT_EQ(later->trackerName, "Sim Ads::summer_gg_us");
  EXPECT_EQ(later->adid.size(), 32u);
  // Each request was answered once and nothing is left waiting in the queue.
  EXPECT_EQ(sdk.PendingCount(), 0u);
}

TEST_F(AttributionSdkTest, AnInstallHasNoCampaignUnlessTheScriptGivesOne) {
  AttributionSdk sdk(data.Path(), Instant());
  std::optional<AttributionInfo> seen;
  SdkConfig config = Config();
  config.onAttributionChanged = [&](const AttributionInfo& info) { seen = info; };
  sdk.Start(config);
  // Nobody asked for the attribution: the change callback is delivered by the start alone.
  sdk.Pump(0);
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->campaign, "");
  EXPECT_EQ(seen->network, "Organic");
  EXPECT_EQ(seen->trackerName, "Organic");
}

TEST_F(AttributionSdkTest, TheDeviceIdIsKeptPerDataFolderAndEmptyBeforeTheStart) {
  // `before` starts as "unset" so that an answer with an empty id can be told from a callback that
  // did not run.
  std::string first, before = "unset";
  {
    // The inner scope destroys this instance before the next one opens the same folder, so the id
    // has to come from disk and not from memory.
    AttributionSdk sdk(data.Path(), Instant());
    // Before the start the request is still answered, with an empty text, so a caller is not left
    // waiting.
    sdk.GetAdid([&](const std::string& id) { before = id; });
    sdk.Pump(0);
    sdk.Start(Config());
    sdk.GetAdid([&](const std::string& id) { first = id; });
    sdk.Pump(0);
  }
  EXPECT_EQ(before, "");
  EXPECT_EQ(first.size(), 32u);
  EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);

  std::string again, elsewhere;
  AttributionSdk sameFolder(data.Path(), Instant());
  sameFolder.Start(Config());
  sameFolder.GetAdid([&](const std::string& id) { again = id; });
  sameFolder.Pump(0);
  TempFolder other;
  AttributionSdk otherFolder(other.Path(), Instant());
  otherFolder.Start(Config());
  otherFolder.GetAdid([&](const std::string& id) { elsewhere = id; });
  otherFolder.Pump(0);
  EXPECT_EQ(again, first);
  EXPECT_EQ(elsewhere.size(), 32u);
  EXPECT_NE(elsewhere, first);
}

TEST_F(AttributionSdkTest, EventsAreRecordedAndAnsweredBySuccessOrFailureAsScripted) {
  // The expected timestamp shows the unit: 17,000,000,000,000,000 ticks of 100 ns are
  // 1,700,000,000 s after the Unix epoch. The offset of 3600 s would make the local time 23:13:20.
  Platform::WallClock::UseFake(Platform::WallTime{17'000'000'000'000'000, 3600});
  SimulationSettings script = Instant();
  script.eventLatency = 0.3;
  AttributionSdk sdk(data.Path(), script);
  std::vector<EventResponse> successes, failures;
  SdkConfig config = Config();
  config.onEventSuccess = [&](const EventResponse& r) { successes.push_back(r); };
  config.onEventFailure = [&](const EventResponse& r) { failures.push_back(r); };
  sdk.Start(config);
  sdk.TrackEvent("abc123");
  script.eventOutcome = EEventOutcome::Failure;
  script.eventFailureMessage = "Server said no";
  // The outcome is settled when the event is tracked, not when it is answered: "abc123" still
  // succeeds although the script turns to Failure before any pump.
  sdk.SetSimulation(script);
  sdk.TrackEvent("def456");
  // The blank and the "!" break the token rule. The event is recorded and answered as a failure
  // like the others, but with `willRetry` false, since sending the same token again could not
  // help.
  sdk.TrackEvent("bad token!");
  sdk.Pump(0.2);
  EXPECT_TRUE(successes.empty() && failures.empty());
  sdk.Pump(0.1);

  ASSERT_EQ(successes.size(), 1u);
  const EventResponse& ok = successes[0];
  EXPECT_EQ(ok.eventToken, "abc123");
  EXPECT_EQ(ok.message, "Event tracked");
  EXPECT_EQ(ok.timestamp, "2023-11-14T22:13:20.0000000+00:00");  // UTC, whatever the local offset
  EXPECT_EQ(ok.adid.size(), 32u);
  // Dumped to text to hold the order of the members as well as their values.
  EXPECT_EQ(Platform::Json::Dump(ok.jsonResponse),
            R"({"message":"Event tracked","timestamp":"2023-11-14T22:13:20.0000000+00:00","adid":")" + ok.adid + "\"}");
  ASSERT_EQ(failures.size(), 2u);
  EXPECT_EQ(failures[0].eventToken, "def456");
  EXPECT_EQ(failures[0].message, "Server said no");
  EXPECT_TRUE(failures[0].willRetry);
  EXPECT_EQ(failures[0].jsonResponse["error"], "Server said no");
  EXPECT_EQ(failures[1].message, "Event token is malformed: use letters and digits");
  EXPECT_FALSE(failures[1].willRetry);

  // Four lines: the start and then the three events in call order, so the malformed token is at
  // index 3. The outcome leaves no mark in the record.
  const auto lines = Lines(data);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(Platform::Json::Dump(lines[1]), R"({"seq":2,"kind":"event","event_token":"abc123"})");
  EXPECT_EQ(lines[3]["event_token"], "bad token!");
}

TEST_F(AttributionSdkTest, AnEventBeforeTheStartIsDroppedWithAnError) {
  AttributionSdk sdk(data.Path(), Instant());
  sdk.TrackEvent("abc123");
  sdk.Pump(0);
  EXPECT_TRUE(log.Has(LogKind::Error, "Attribution SDK: not started; event \"abc123\" is dropped"));
  EXPECT_EQ(sdk.PendingCount(), 0u);
  // A dropped event leaves nothing behind: no answer is queued and the record file is not even
  // created.
  EXPECT_FALSE(std::filesystem::exists(data / AttributionSdk::LOG_FILE_NAME));
}

TEST_F(AttributionSdkTest, ATokenIsOneToSixtyFourLettersAndDigits) {
  EXPECT_TRUE(AttributionSdk::IsValidEventToken("a"));
  EXPECT_TRUE(AttributionSdk::IsValidEventToken("Abc123"));
  EXPECT_TRUE(AttributionSdk::IsValidEventToken(std::string(64, 'x')));
  // Covers both sides of the length limits, 0 and 65, and then characters outside letters and
  // digits, a line break among them.
  for (const std::string bad : {std::string(), std::string(65, 'x'), std::string("ab_c"), std::string("ab\nc")}) {
    EXPECT_FALSE(AttributionSdk::IsValidEventToken(bad)) << bad;
  }
}

TEST_F(AttributionSdkTest, TheScriptIsReadFromItsSettingsAssetWithDefaultsForTheRest) {
  std::string error;
  // Three treatments in one script: the unknown "other" is ignored, the negative latency becomes
  // 0, and the network not given keeps its default.
  const auto script = ParseSimulationSettings(
      R"({"campaign": "blended_us", "eventOutcome": "Failure", "eventLatency": -3, "other": 1})", &error);
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->campaign, "blended_us");
  EXPECT_EQ(script->eventOutcome, EEventOutcome::Failure);
  EXPECT_EQ(script->eventLatency, 0);
  EXPECT_EQ(script->network, "Organic");
  EXPECT_FALSE(ParseSimulationSettings(R"({"eventOutcome": "Sometimes"})", &error));
  EXPECT_NE(error.find("Sometimes"), std::string::npos);

  TempFolder assets;
  std::filesystem::create_directories(assets / "settings");
  Platform::Resources::SetRoot(assets.Path());
  EXPECT_EQ(LoadSimulationSettings(), SimulationSettings{});
  // The campaign must be a text, so the number 5 makes the whole asset unreadable and the defaults
  // are used, with an error in the log.
  StorageTests::WriteBytes(assets / "settings" / "AttributionSimulation.json", R"({"campaign": 5})");
  EXPECT_EQ(LoadSimulationSettings(), SimulationSettings{});
  EXPECT_TRUE(log.Has(LogKind::Error, "Settings asset AttributionSimulation is unreadable"));
  // Clears the root, which is shared by the process, before the temporary folder goes away.
  Platform::Resources::SetRoot({});
}

// Ties the packaged asset to the struct: a default changed in the code needs the same change in
// the asset.
TEST_F(AttributionSdkTest, ThePackagedScriptIsTheDefaultsWithNoCampaign) {
  Platform::Resources::SetRoot(TOLPA_BUILD_ASSETS);
  EXPECT_EQ(LoadSimulationSettings(), SimulationSettings{});
  Platform::Resources::SetRoot({});
}

}  // namespace
