// The game's remote-configuration client on the simulated SDK: the 3 s wait, fetch and activation, typed
// look-ups, a missing SDK instance, and the installation id.
#include <string>

#include <gtest/gtest.h>

#include "Engine/Core/Node.h"
#include "Platform/Sdk/Analytics/InstallationId.h"
#include "Support/SimulatedSdkTest.h"
#include "TolpaArrow/Runtime/CoreSystem/InterAdsConfig.h"
#include "TolpaArrow/Runtime/CoreSystem/TolpaArrowRemoteConfigClient.h"

namespace {

using Platform::LogKind;
using Platform::Sdk::Analytics::ETaskStatus;
using TolpaArrow::InterAdsConfig;
using TolpaArrow::ITolpaArrowRemoteConfig;
using TolpaArrow::TolpaArrowRemoteConfigClient;

// Drives the remote-config client through game time against a scripted SDK. A test fills a Script
// with latencies and outcomes, Create puts it in force before the component exists, and the
// stepping helpers then advance the game until the client reports its data as fetched. Results are
// judged by the shared log and by typed look-ups on the values SetUp writes. The order matters: a
// script set after Create affects only what the client asks of the SDK from then on.
class RemoteConfigClientTest : public TestSupport::SimulatedSdkTest {
 protected:
  void SetUp() override {
    SimulatedSdkTest::SetUp();
    // The values cover the edges of conversion: "flag" has capitals and a trailing blank, "digit"
    // would do as an integer but not as a boolean, "fraction" is no integer, and "notRecord" is a
    // JSON array where a record needs an object.
    WriteSetting("RemoteValues", R"({"values": {
        "flag": "TRUE ", "digit": "1", "count": 5, "fraction": "2.5", "empty": "", "name": "tolpa",
        "ads": {"minWinLevel": 2, "minLoseLevel": 3, "minReplayLevel": 4}, "notRecord": "[1]"}})");
  }

  TolpaArrowRemoteConfigClient* Create(const Script& script) {
    Simulate(script);
    return Engine::Node::Create("RemoteConfig")->AddComponent<TolpaArrowRemoteConfigClient>();
  }
  // The condition is tested before each step, so one that already holds costs no step, and once
  // more at the end, so one met by the last step counts. The limit, 1200 steps by default, turns a
  // condition that never comes true into a failed test instead of a hang.
  template <typename Done>
  bool StepUntil(Done done, int limit = 60 * 20) {
    for (int i = 0; i < limit && !done(); ++i) Step();
    return done();
  }
};

TEST_F(RemoteConfigClientTest, RegistersWhenCreatedAndFetchesOnlyAfterThreeSecondsOfGameTime) {
  TolpaArrowRemoteConfigClient* client = Create(Instant());
  // No step has run yet, so registration has to happen during creation and not in a later frame.
  EXPECT_EQ(ITolpaArrowRemoteConfig::Global(), client);
  // Stops just short of the three seconds; the 30 steps allowed below are enough to cross the
  // mark.
  StepSeconds(2.9);
  EXPECT_FALSE(log.Has(LogKind::Info, "Fetch"));
  ASSERT_TRUE(StepUntil([&] { return client->IsDataFetched(); }, 30));
  EXPECT_EQ(log.Count(LogKind::Info, "Fetch completed successfully!"), 1);
  EXPECT_EQ(log.Count(LogKind::Info, "Activate completed successfully!"), 1);
}

TEST_F(RemoteConfigClientTest, TheWaitCountsGameTimeAndStandsStillAtTimeScaleZero) {
  TolpaArrowRemoteConfigClient* client = Create(Instant());
  Engine::Time::SetTimeScale(0);
  StepSeconds(10);
  EXPECT_FALSE(client->IsDataFetched());
  Engine::Time::SetTimeScale(1);
  // None of the ten stopped seconds may count, so the full wait still lies ahead and the limit has
  // to leave room for it.
  EXPECT_TRUE(StepUntil([&] { return client->IsDataFetched(); }, 60 * 4));
}

TEST_F(RemoteConfigClientTest, LookupsBeforeTheActivationAnswerTheDefaultEvenForDefinedKeys) {
  Script script = Instant();
  // Opens a gap between fetch and activation: the fetch starts at 3 s and activation takes 2 s
  // more, so at 4 s "count" is fetched but not yet in force, and the look-up gives 9 instead of 5.
  script.activateLatency = 2;
  TolpaArrowRemoteConfigClient* client = Create(script);
  StepSeconds(4);
  ASSERT_TRUE(log.Has(LogKind::Info, "Fetch completed successfully!"));
  EXPECT_EQ(client->GetRemoteConfigData<int>("count", 9), 9);
  ASSERT_TRUE(StepUntil([&] { return client->IsDataFetched(); }));
  EXPECT_EQ(client->GetRemoteConfigData<int>("count", 9), 5);
}

TEST_F(RemoteConfigClientTest, TypedLookupsConvertTheRemoteText) {
  TolpaArrowRemoteConfigClient* client = Create(Instant());
  ASSERT_TRUE(StepUntil([&] { return client->IsDataFetched(); }));
  EXPECT_TRUE(client->GetRemoteConfigData<bool>("flag", false));
  EXPECT_EQ(client->GetRemoteConfigData<std::string>("name", "x"), "tolpa");
  // An empty remote text counts as no value, just like the missing key below, so the default is
  // given and no exception is logged.
  EXPECT_EQ(client->GetRemoteConfigData<std::string>("empty", "x"), "x");
  EXPECT_EQ(client->GetRemoteConfigData<int>("missing", 9), 9);
  InterAdsConfig ads = client->GetRemoteConfigData<InterAdsConfig>("ads", InterAdsConfig{});
  EXPECT_EQ(ads.minWinLevel, 2);
  EXPECT_EQ(ads.minReplayLevel, 4);
  EXPECT_EQ(log.Count(LogKind::Exception), 0);

  // Texts that do not convert give the zero value, not the caller's default.
  EXPECT_FALSE(client->GetRemoteConfigData<bool>("digit", true));
  EXPECT_EQ(client->GetRemoteConfigData<int>("fraction", 9), 0);
  // Passing the filled ads (2, 3, 4) as the default tells the two outcomes apart: a blank result
  // can only be the zero value.
  EXPECT_EQ(client->GetRemoteConfigData<InterAdsConfig>("notRecord", ads), InterAdsConfig{});
  EXPECT_EQ(log.Count(LogKind::Exception), 3);
}

TEST_F(RemoteConfigClientTest, AFailingLookupAnswersTheDefaultSilently) {
  TolpaArrowRemoteConfigClient* client = Create(Instant());
  ASSERT_TRUE(StepUntil([&] { return client->IsDataFetched(); }));
  // The script is swapped only after a good fetch, so the look-up itself is what fails. Clearing
  // the log then lets the total of zero speak for that one call.
  Script script = Instant();
  script.lookupError = "locked";
  Simulate(script);
  log.Clear();
  EXPECT_EQ(client->GetRemoteConfigData<int>("count", 9), 9);
  EXPECT_EQ(log.Total(), 0);
}

TEST_F(RemoteConfigClientTest, AFailedFetchAndActivationStillEndFetchedSoNobodyWaitsForever) {
  Script script = Instant();
  script.fetchOutcome = ETaskStatus::Cancelled;
  script.activateOutcome = ETaskStatus::Faulted;
  TolpaArrowRemoteConfigClient* client = Create(script);
  // The flag says that the start-up sequence has ended, not that values arrived; after a failure
  // the look-ups simply keep giving defaults.
  ASSERT_TRUE(StepUntil([&] { return client->IsDataFetched(); }));
  EXPECT_TRUE(log.Has(LogKind::Info, "Fetch canceled."));
  EXPECT_EQ(client->GetRemoteConfigData<int>("count", 9), 9);  // nothing was put in force
}

TEST_F(RemoteConfigClientTest, AMissingSdkInstanceIsWaitedForOnceMore) {
  Script script = Instant();
  // The check after the first 3 s finds no instance and logs the error. A second wait follows, so
  // at 3.1 + 2.8 = 5.9 s nothing is fetched yet, and the next check, at about 6 s, succeeds.
  script.remoteConfigAvailableAfter = 4;
  TolpaArrowRemoteConfigClient* client = Create(script);
  StepSeconds(3.1);
  EXPECT_EQ(log.Count(LogKind::Error, "RemoteConfig is not initialized."), 1);
  StepSeconds(2.8);
  EXPECT_FALSE(client->IsDataFetched());
  EXPECT_TRUE(StepUntil([&] { return client->IsDataFetched(); }, 30));
  EXPECT_EQ(log.Count(LogKind::Error, "RemoteConfig is not initialized."), 1);
}

TEST_F(RemoteConfigClientTest, AnSdkInstanceThatNeverComesEndsTheStartUpUnfetched) {
  Script script = Instant();
  script.remoteConfigAvailableAfter = -1;
  TolpaArrowRemoteConfigClient* client = Create(script);
  StepSeconds(20);
  // Unlike a failed fetch, a missing instance leaves the flag false for good, so code waiting on
  // it needs its own way out.
  EXPECT_FALSE(client->IsDataFetched());
  EXPECT_EQ(log.Count(LogKind::Exception, "RemoteConfig is not initialized"), 1);
  EXPECT_EQ(client->GetRemoteConfigData<int>("count", 9), 9);
}

TEST_F(RemoteConfigClientTest, TheInstallationIdIsLoggedAfterTheFetch) {
  TolpaArrowRemoteConfigClient* client = Create(Instant());
  ASSERT_TRUE(StepUntil([&] { return log.Has(LogKind::Info, "Installation ID: "); }));
  EXPECT_TRUE(client->IsDataFetched());
  // StepUntil stops as soon as the id line appears, so it is still the newest Info line. The id
  // starts two characters after the first colon, past the colon and the blank.
  const std::string line = log.Messages(LogKind::Info).back();
  EXPECT_TRUE(Platform::Sdk::Analytics::InstallationId::IsValid(line.substr(line.find(": ") + 2))) << line;
}

TEST_F(RemoteConfigClientTest, AFailedInstallationIdRequestIsLoggedAndStoresNothing) {
  for (ETaskStatus outcome : {ETaskStatus::Faulted, ETaskStatus::Cancelled}) {
    // Each outcome gets a fresh environment, so a log line or state left by the faulted round
    // cannot satisfy the cancelled one.
    SetUp();
    log.Clear();
    Script script = Instant();
    script.installationIdOutcome = outcome;
    script.installationIdError = outcome == ETaskStatus::Faulted ? "offline" : "";
    Create(script);
    ASSERT_TRUE(StepUntil([&] { return log.Has(LogKind::Error, "Failed to get Installation ID: "); }));
    EXPECT_FALSE(log.Has(LogKind::Info, "Installation ID: "));
    TearDown();
  }
}

TEST_F(RemoteConfigClientTest, NoSecondFetchLaterInTheRun) {
  TolpaArrowRemoteConfigClient* client = Create(Instant());
  ASSERT_TRUE(StepUntil([&] { return client->IsDataFetched(); }));
  // Long enough for a repeating three-second wait to show up several times over.
  StepSeconds(30);
  EXPECT_EQ(log.Count(LogKind::Info, "Fetch "), 1);
}

}  // namespace
