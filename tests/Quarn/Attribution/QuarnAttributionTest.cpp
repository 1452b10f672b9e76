// The attribution client on the simulated SDK: registration, the start from its settings asset, the device
// id and campaign as the SDK answers, the sandbox preference and its switch, event callbacks, answers
// after the component is gone, and the callback record.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AttributionTest.h"
#include "Platform/Device/DeviceInfo.h"
#include "Platform/Storage/Prefs.h"
#include "Platform/Storage/SqlitePrefsStore.h"
#include "Quarn/Attribution/AttributionCallbackTracking.h"
#include "Quarn/Tracking/IAnalyticsTracking.h"

namespace {

using Platform::LogKind;
using Quarn::Attribution::AttributionConfig;
using Quarn::Attribution::AttributionEnvironment;
using Quarn::Attribution::ECampaignType;
using Quarn::Attribution::IAttributionEventCallbackListProvider;
using Quarn::Attribution::IAttributionService;

// Runs the attribution client against the simulated SDK and checks its getters, log lines, stored
// preference and the records written to the data folder. A test sets a script for the SDK, creates
// the client and steps frames: the client starts the SDK on its first frame, and the answers
// arrive through the frame hook on later ones. The SDK, the preference store and the service
// registrations are shared static state, so a test that needs several starts resets it and boots
// again each time. The sandbox switch takes effect only at the next start, which is why it ends in
// a quit.
class QuitProbe : public Engine::Component {
 public:
  // A count and not a flag, so that a second quit message would show.
  int quits = 0;

 protected:
  void OnApplicationQuit() override { ++quits; }
};

class QuarnAttributionTest : public AttributionTests::AttributionTest {
 protected:
  // The fallback keeps a preference that was never written apart from one stored as "false".
  static std::string StoredSandboxFlag() {
    return Platform::Prefs::Store().GetString(QuarnAttribution::FORCE_SANDBOX_MODE_KEY, "<none>");
  }
};

TEST_F(QuarnAttributionTest, RegistersUnderItsThreeNamesWhenCreated) {
  EXPECT_FALSE(IAttributionService::Exist());
  // No frame is stepped before the checks below, so the registration has to happen during creation
  // itself.
  QuarnAttribution* client = Create();
  EXPECT_EQ(IAttributionService::Global(), client);
  EXPECT_EQ(Quarn::IGlobalService<QuarnAttribution>::Global(), client);
  EXPECT_EQ(IAttributionEventCallbackListProvider::Global(), client);
}

TEST_F(QuarnAttributionTest, StartsTheSdkWithTheAssetsTokenThenReadsTheDeviceIdAndTheCampaign) {
  Script script = Instant();
  // Only the campaign is delayed, so the device id arrives frames earlier and the state between
  // the two can be checked.
  script.attributionLatency = 0.5;
  script.campaign = "summer_gg_us";
  Sdk::Default().SetSimulation(script);
  QuarnAttribution* client = Create();
  EXPECT_FALSE(client->AppToken());  // set at the start, not at creation
  Step();
  EXPECT_EQ(client->AppToken(), "androidtoken");
  EXPECT_EQ(client->Environment(), AttributionEnvironment::Production);
  EXPECT_FALSE(client->GetAdid());  // the SDK answers on a later frame
  Step();
  ASSERT_TRUE(client->GetAdid());
  const std::string adid = *client->GetAdid();
  EXPECT_EQ(adid.size(), 32u);
  EXPECT_EQ(client->AttributionId(), adid);
  EXPECT_FALSE(client->GetCampaign());
  EXPECT_EQ(client->GetCampaignType(), ECampaignType::Organic);  // no campaign yet

  // 0.6 seconds passes the 0.5 second latency set above.
  StepSeconds(0.6);
  EXPECT_EQ(client->GetCampaign(), "summer_gg_us");
  EXPECT_EQ(client->GetCampaignType(), ECampaignType::Google);
  // The whole sequence is compared, so an added, missing or moved line fails the test. The id
  // comes from the client because the test does not know it beforehand.
  EXPECT_EQ(TaggedLines(), (std::vector<std::string>{
                               "Init Attribution: androidtoken-Production",
                               "Attribution AdId: " + adid,
                               "Attribution Changed",  // asked at the start: not known yet
                               "Attribution Changed: summer_gg_us",
                               "Attribution Changed",
                               "Attribution Changed: summer_gg_us",
                               "Attribution Campaign: summer_gg_us",
                           }));
  const auto records = Records();
  // Only the start is recorded; the id and campaign answers add no line. The record writes the
  // environment in lower case, unlike the log line.
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(Platform::Json::Dump(records[0]),
            R"({"seq":1,"kind":"start","app_token":"androidtoken","environment":"production","log_level":"error"})");
}

TEST_F(QuarnAttributionTest, AnOrganicInstallKeepsNoCampaign) {
  QuarnAttribution* client = Started();
  EXPECT_TRUE(client->GetAdid());
  EXPECT_FALSE(client->CampaignName());
  EXPECT_FALSE(client->GetCampaign());
  EXPECT_EQ(client->GetCampaignType(), ECampaignType::Organic);
  // The line ends in a colon and a blank: an answer has arrived, but without a campaign name.
  // Before an answer is known the line has no colon.
  EXPECT_EQ(TaggedLines().back(), "Attribution Changed: ");
}

TEST_F(QuarnAttributionTest, TheAppTokenFollowsTheBuildPlatform) {
  AttributionConfig config;
  config.appTokenAndroid = "android";
  config.appTokenIos = "ios";
  for (const auto& [platform, token] : std::vector<std::pair<std::string, std::string>>{
           {"Android", "android"}, {"Ios", "ios"}, {"Windows", ""}}) {
    // The same config object gives a different token after each rewrite, so the platform is looked
    // up on each call and not kept in the config. A platform without a token of its own, such as
    // Windows, gives an empty text.
    WriteSetting("DeviceSettings", R"({"platform": ")" + platform + "\"}");
    EXPECT_EQ(config.AppToken(), token) << platform;
  }
}

// A missing asset is only an information line, while an unreadable one is an error. "Staging" is
// no known environment, and that one value rejects the whole asset although its token is fine.
TEST_F(QuarnAttributionTest, WithoutAReadableSettingsAssetTheSdkIsNotStarted) {
  struct Case {
    const char* asset;  // null: no asset
    const char* line;
  };
  for (const Case& c : {Case{nullptr, "Failed to get instance of AttributionConfig"},
                        Case{R"({"appTokenAndroid": "a", "environment": "Staging"})",
                             "Settings asset AttributionConfig is unreadable"}}) {
    // Drops the client registration and SDK state of the previous turn; Boot() then restores the
    // folders, the pump hook and the script that the reset cleared.
    Platform::StaticState::ResetAll();
    Boot();
    // SetUp() has already written a valid asset, which would otherwise be found in the case that
    // wants none.
    std::filesystem::remove(assets / "settings" / "AttributionConfig.json");
    if (c.asset) WriteSetting("AttributionConfig", c.asset);
    QuarnAttribution* client = Started();
    EXPECT_TRUE(log.Has(c.asset ? LogKind::Error : LogKind::Info, c.line)) << c.line;
    EXPECT_FALSE(Sdk::Default().IsStarted());
    EXPECT_FALSE(client->AppToken());
    EXPECT_FALSE(client->Environment());
    EXPECT_FALSE(client->GetAdid());
    EXPECT_EQ(client->GetCampaignType(), ECampaignType::Organic);
    // The start record would be the first line of this file, so without a start the file is never
    // made.
    EXPECT_FALSE(std::filesystem::exists(data / Sdk::LOG_FILE_NAME));
  }
}

// The preference can only turn the sandbox on. "true" overrides a Production asset, but "false"
// leaves a Sandbox asset in Sandbox.
TEST_F(QuarnAttributionTest, TheSandboxPreferenceForcesTheSandboxAtTheStart) {
  struct Case {
    const char* assetEnvironment;
    const char* stored;  // null: no preference
    AttributionEnvironment expected;
  };
  for (const Case& c : {Case{"Production", nullptr, AttributionEnvironment::Production},
                        Case{"Production", "false", AttributionEnvironment::Production},
                        Case{"Production", "true", AttributionEnvironment::Sandbox},
                        Case{"Sandbox", "false", AttributionEnvironment::Sandbox}}) {
    Platform::StaticState::ResetAll();
    Boot();
    // Asset and preference must both be in place before Started(), because the client reads them
    // when it starts.
    WriteSetting("AttributionConfig", std::string(R"({"appTokenAndroid": "androidtoken", "environment": ")") +
                                          c.assetEnvironment + "\"}");
    if (c.stored) Platform::Prefs::Store().SetString(QuarnAttribution::FORCE_SANDBOX_MODE_KEY, c.stored);
    // The null test comes first, since building a std::string from a null pointer is undefined.
    EXPECT_EQ(QuarnAttribution::IsForceSandboxMode(), c.stored && std::string(c.stored) == "true");
    EXPECT_EQ(Started()->Environment(), c.expected) << c.assetEnvironment << " " << (c.stored ? c.stored : "none");
  }
}

TEST_F(QuarnAttributionTest, SwitchingSandboxModeStoresTheNegationAndQuitsOnce) {
  auto* probe = Engine::Node::Create("Probe")->AddComponent<QuitProbe>();
  Started();
  QuarnAttribution::SwitchSandboxMode();
  EXPECT_EQ(StoredSandboxFlag(), "true");
  EXPECT_TRUE(World().IsQuitting());
  // No frame was stepped since the switch, so the quit message is sent within the call.
  EXPECT_EQ(probe->quits, 1);

  // Without the guard this press would negate "true" back to "false" and undo the first one.
  QuarnAttribution::SwitchSandboxMode();  // a second press before the quit took effect
  EXPECT_EQ(StoredSandboxFlag(), "true");
  EXPECT_EQ(probe->quits, 1);
  EXPECT_TRUE(log.Has(LogKind::Warning, "[Attribution] Sandbox mode switch ignored: the application is already quitting"));
}

// The first start finds no preference, runs in Production and stores "true"; the second runs in
// Sandbox and stores "false"; the third is back in Production.
TEST_F(QuarnAttributionTest, SwitchingTwiceAcrossTwoStartsReturnsToTheAssetsEnvironment) {
  const auto prefsFile = data / "prefs.sqlite";
  std::vector<std::string> environments;
  for (int start = 0; start < 3; ++start) {
    Platform::StaticState::ResetAll();
    Boot();
    // Opening the same file again after each reset means the flag can only survive on disk. It has
    // to happen before Started(), where the client reads the flag.
    Platform::Prefs::SetStore(Platform::SqlitePrefsStore::Open(prefsFile));
    QuarnAttribution* client = Started();
    environments.push_back(Platform::Reflection::EnumText(*client->Environment()));
    if (start < 2) QuarnAttribution::SwitchSandboxMode();
  }
  EXPECT_EQ(environments, (std::vector<std::string>{"Production", "Sandbox", "Production"}));
  std::vector<std::string> recorded;
  // The data folder outlives the resets and the file is appended to, so it holds one start record
  // for each of the three starts.
  for (const auto& record : Records()) recorded.push_back(record["environment"]);
  EXPECT_EQ(recorded, (std::vector<std::string>{"production", "sandbox", "production"}));
}

TEST_F(QuarnAttributionTest, EventCallbacksAreListedOldestFirstWithTheirLogLines) {
  Script script = Instant();
  Sdk::Default().SetSimulation(script);
  QuarnAttribution* client = Started();
  client->TrackEvent("abc123");
  script.eventOutcome = Platform::Sdk::Attribution::EEventOutcome::Failure;
  script.eventFailureMessage = "Server said no";
  // Both events are still unanswered when the step comes, yet only the second fails. The outcome
  // is therefore fixed when an event is tracked, not when its answer is delivered.
  Sdk::Default().SetSimulation(script);
  client->TrackEvent("def456");
  // Even with zero latency no callback runs inside TrackEvent(); the answers wait for the next
  // pump.
  EXPECT_TRUE(client->CallbackEventList().empty());
  Step();

  const auto& events = client->CallbackEventList();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].EventToken, "abc123");
  EXPECT_TRUE(events[0].IsSuccess);
  EXPECT_EQ(events[0].Message, "Event tracked");
  EXPECT_EQ(events[0].JsonResponse["adid"], *client->GetAdid());
  EXPECT_EQ(events[1].EventToken, "def456");
  EXPECT_FALSE(events[1].IsSuccess);
  EXPECT_EQ(events[1].Message, "Server said no");
  const auto infos = log.Messages(LogKind::Info);
  const auto at = std::find(infos.begin(), infos.end(), "Attribution Success Event: abc123");
  ASSERT_NE(at, infos.end());
  // Makes sure a line follows before it is read: the timestamp is logged directly after the token.
  ASSERT_NE(at + 1, infos.end());
  EXPECT_EQ(*(at + 1), events[0].Timestamp);
  EXPECT_TRUE(log.Has(LogKind::Info, "Attribution Failed Event: def456"));
  std::vector<std::string> tokens;
  for (const auto& record : Records()) {
    // The file also holds the start record, which has another kind. Failed events are recorded
    // just like successful ones.
    if (record["kind"] == "event") tokens.push_back(record["event_token"]);
  }
  EXPECT_EQ(tokens, (std::vector<std::string>{"abc123", "def456"}));
}

TEST_F(QuarnAttributionTest, AnswersArrivingAfterTheComponentIsGoneAreDropped) {
  Script script = Instant();
  // Half a second keeps every answer pending across the single step below, so that the client can
  // be destroyed first.
  script.adidLatency = script.attributionRequestLatency = script.attributionLatency = script.eventLatency = 0.5;
  script.campaign = "summer_gg_us";
  Sdk::Default().SetSimulation(script);
  QuarnAttribution* client = Create();
  Step();
  client->TrackEvent("abc123");
  Engine::DestroyImmediate(client->GetNode());
  // Removes the lines the client logged while it was alive, so that whatever is found later comes
  // from the late answers.
  log.Clear();
  StepSeconds(1);
  EXPECT_EQ(Sdk::Default().PendingCount(), 0u);  // every answer ran, into nothing
  EXPECT_TRUE(TaggedLines().empty());
  EXPECT_FALSE(log.Has(LogKind::Info, "Attribution Success Event"));
  EXPECT_EQ(log.Count(LogKind::Exception), 0);
  // Destroying the node also withdraws the client's registration.
  EXPECT_FALSE(IAttributionService::Exist());
}

TEST_F(QuarnAttributionTest, InTheEditorTheDeviceIdAndCampaignAreFixedTexts) {
  QuarnAttribution* client = Started();
  Platform::DeviceInfo editor;
  editor.isEditor = true;
  // The client already holds a real id from the SDK here, so the getters must check for the editor
  // on each call and not just at the start.
  Platform::Device::SetInfo(editor);
  EXPECT_EQ(client->GetAdid(), "editor_adid");
  EXPECT_EQ(client->GetCampaign(), "editor_campaign");
}

TEST_F(QuarnAttributionTest, AnAdRevenueReportIsForwardedToTheSdk) {
  QuarnAttribution* client = Started();
  client->TrackAdRevenue({"mediation_sdk", 0.5, "USD", "Net", "unit", "banner"});
  const auto records = Records();
  // The start record comes first, so the report is the second.
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1]["kind"], "ad_revenue");
  EXPECT_EQ(records[1]["placement"], "banner");
}

// Turns each event into one line of its name and "name=value" pairs, so that a single comparison
// covers names, values and order.
class RecordingAnalytics : public Quarn::IAnalyticsTracking {
 public:
  void LogEvent(std::string_view eventName, const Quarn::AnalyticsParameters& parameters) override {
    std::string text(eventName);
    // std::get throws if a parameter holds anything but a text, which fails the test.
    for (const auto& parameter : parameters) text += " " + parameter.name + "=" + std::get<std::string>(parameter.value);
    events.push_back(text);
  }
  void SetUserProperty(std::string_view, std::string_view) override {}
  std::vector<std::string> events;
};

TEST_F(QuarnAttributionTest, TheCallbackRecordSendsItsFourTextsInOrder) {
  RecordingAnalytics analytics;
  Quarn::IAnalyticsTracking::Register(&analytics);
  Quarn::Attribution::AttributionCallbackTracking::TrackEventAttributionCallback("network", "id1", "cpc", "group");
  // The parameter names are compared letter for letter, so their spelling is part of the check.
  // "cpc", the third argument, lands in the third pair.
  EXPECT_EQ(analytics.events, (std::vector<std::string>{
                                  "attribution_callback_track traffic_source_name=network adid=id1 "
                                  "trafic_source_medium=cpc ad_group=group"}));
}

}  // namespace
