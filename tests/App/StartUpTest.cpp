// The composition root's services on the stepped clock with the simulated SDK: the start-up order, the
// tunable values applied once after the fetch, one banner decision, analytics only after the dependency
// check (earlier reports dropped), and the teardown after the quit save.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Storage/Prefs.h"
#include "Platform/Sdk/Mediation/MediationSdk.h"
#include "Quarn/Advertisement/AdStatic.h"
#include "Quarn/Advertisement/IAdService.h"
#include "Quarn/AnalyticsModule/QuarnAnalytics.h"
#include "Quarn/Attribution/IAttributionService.h"
#include "Quarn/GameServer/IGameServerInfo.h"
#include "Quarn/QuarnModule.h"
#include "Support/SimulatedSdkTest.h"
#include "TolpaArrow/Remote/GameSettings.h"
#include "TolpaArrow/Runtime/CoreSystem/Analytics/TolpaArrowTracker.h"
#include "TolpaArrow/Runtime/CoreSystem/Configurations.h"
#include "TolpaArrow/Runtime/CoreSystem/DataManager.h"
#include "TolpaArrow/Runtime/CoreSystem/Database.h"
#include "TolpaArrow/Runtime/CoreSystem/GameServer.h"
#include "TolpaArrow/Runtime/CoreSystem/Global.h"
#include "TolpaArrow/Runtime/CoreSystem/GlobalLevelSwitches.h"
#include "TolpaArrow/Runtime/CoreSystem/ITolpaArrowRemoteConfig.h"
#include "TolpaArrow/Runtime/CoreSystem/RemoteConfigCollection.h"
#include "TolpaArrow/TolpaArrowModule.h"
#include "app/Services.h"

namespace {

using Platform::LogKind;
using TolpaArrow::Configurations;
using TolpaArrow::Global;

class StartUpTest : public TestSupport::SimulatedSdkTest {
 protected:
  void SetUp() override {
    SimulatedSdkTest::SetUp();
    Quarn::RegisterQuarnTypes();
    TolpaArrow::RegisterTolpaArrowTypes();
    RemoteTests::CopyGameSettings(assets.Path());
    std::filesystem::copy_file(std::filesystem::path(TOLPA_BUILD_ASSETS) / "settings" / "AdConfigMediation.json",
                               assets / "settings" / "AdConfigMediation.json");
    WriteSetting("RemoteValues", R"({"values": {"minimum_level_for_banner": 1, "rate_us_show_level": 7}})");
    Script script = Instant();
    script.dependencyLatency = 1;
    script.fetchLatency = 0.5;
    script.activateLatency = 0.1;
    Simulate(script);
  }
  void TearDown() override {
    services.Teardown();
    SimulatedSdkTest::TearDown();
  }
  void StepTo(double seconds) { StepSeconds(seconds - Engine::Time::RealtimeSinceStartup()); }
  std::vector<std::string> Events() const {
    std::vector<std::string> events;
    for (const auto& text : ReportTexts()) {
      if (text.rfind("event ", 0) == 0) events.push_back(text);
    }
    return events;
  }

  App::Services services;
};

TEST_F(StartUpTest, ValuesAreAppliedOnceAfterTheFetchAndTheBannerIsDecidedOnce) {
  services.Create();
  int applied = 0;
  Configurations::RegisterOnInitComplete([&] { ++applied; });
  StepTo(2.9);
  EXPECT_TRUE(TolpaArrow::DataManager::Instance().Loaded());  // the globals loaded the save data at their start
  EXPECT_FALSE(Configurations::IsInitialized());
  EXPECT_EQ(Configurations::BANNER_MINIMUM_LEVEL(), 5);  // the asset's value until the pass
  EXPECT_FALSE(log.Has(LogKind::Warning, "Ad provider is not initialized."));

  StepTo(30);
  EXPECT_TRUE(Configurations::IsInitialized());
  EXPECT_EQ(applied, 1);
  EXPECT_EQ(Configurations::BANNER_MINIMUM_LEVEL(), 1);
  EXPECT_EQ(Configurations::remoteConfig().rateUsShowLevel.value, 7);
  EXPECT_EQ(Platform::Prefs::Store().GetString("minimum_level_for_banner"), "1");
  EXPECT_TRUE(Global::Existing()->bannerIsShowing);  // level number 1 reaches the remote minimum
  // The one banner decision reached the default ad provider, which the ad service had started with its
  // fallback ids (no remote ad data here) once the SDK's wrapper had its remote values.
  EXPECT_FALSE(log.Has(LogKind::Warning, "Ad provider is not initialized."));
  ASSERT_EQ(Platform::Sdk::Mediation::MediationSdk::Default().Banners().size(), 1u);
  EXPECT_TRUE(Platform::Sdk::Mediation::MediationSdk::Default().Banners()[0].visible);
  EXPECT_EQ(log.Count(LogKind::Info, "Fetch completed successfully!"), 2);  // the game's client and the SDK's wrapper
  EXPECT_FALSE(Global::Existing()->installationId.empty());
  EXPECT_EQ(Quarn::AdStatic::CurrentAdProvider(), Quarn::EAdProvider::MediationDefault);
}

TEST_F(StartUpTest, AnalyticsStartsOnlyOnceTheDependencyCheckPassedEarlierReportsAreDropped) {
  WriteSetting("MediationSimulation", R"({"initLatency": 5})");  // no ad records in the first seconds
  services.Create();
  StepTo(0.5);
  TolpaArrow::TolpaArrowTracker::TrackLevelStart(1);
  auto* wrapper = dynamic_cast<Quarn::AnalyticsModule::QuarnAnalytics*>(Quarn::IAnalyticsTracking::Global());
  ASSERT_NE(wrapper, nullptr);
  wrapper->LogEvent("early_ad_event", {});
  StepTo(1.2);
  TolpaArrow::TolpaArrowTracker::TrackLevelStart(2);
  wrapper->LogEvent("late_ad_event", {});

  const auto reports = ReportTexts();
  ASSERT_EQ(reports.size(), 1u + 1u + 7u + 2u);
  EXPECT_EQ(reports[0].rfind("user_id ", 0), 0u);
  // The ad service starts its provider once the remote values are in, after the check: its property counts.
  EXPECT_EQ(reports[1], "user_property ad_provider=mediation_default");
  for (std::size_t i = 2; i <= 8; ++i) EXPECT_EQ(reports[i].rfind("user_property ", 0), 0u) << reports[i];
  EXPECT_EQ(Events(), (std::vector<std::string>{
                          R"(event level_track {"action_name":"_start","action_type":"_start","mode":"normal","level":"2"})",
                          "event late_ad_event {}"}));
}

TEST_F(StartUpTest, EveryServiceIsRegisteredBeforeTheGlobalsStartAndGoneAfterTheQuitSave) {
  services.Create();
  EXPECT_TRUE(Quarn::IAdService::Exist());
  EXPECT_TRUE(Quarn::IAnalyticsTracking::Exist());
  EXPECT_TRUE(Quarn::IRemoteConfig::Exist());
  EXPECT_TRUE(TolpaArrow::ITolpaArrowRemoteConfig::Exist());
  EXPECT_TRUE(Quarn::Attribution::IAttributionService::Exist());
  EXPECT_TRUE(Quarn::GameServer::IGameServerInfo::Exist());
  EXPECT_NE(TolpaArrow::GameServer::Instance(), nullptr);
  EXPECT_EQ(Engine::Time::TargetFrameRate(), 60);
  EXPECT_FALSE(TolpaArrow::DataManager::Instance().Loaded());  // the globals have not started yet
  const auto& switches = TolpaArrow::Database::Instance().LevelSwitches();
  EXPECT_NE(dynamic_cast<const TolpaArrow::GlobalLevelSwitches*>(&switches), nullptr);
  StepTo(1);
  Platform::Prefs::Store().DeleteKey("SaveData");
  World().Quit();
  EXPECT_TRUE(Platform::Prefs::Store().HasKey("SaveData"));
  services.Teardown();
  EXPECT_FALSE(Quarn::IAdService::Exist());
  EXPECT_EQ(Global::Existing(), nullptr);
  const int before = log.Total();
  StepFrames(3);  // nothing pumps or ticks for the gone services
  EXPECT_EQ(log.Total(), before);
}

TEST_F(StartUpTest, TheAttributionClientStartsWithTheServicesAndReadsTheDeviceId) {
  std::filesystem::copy_file(std::filesystem::path(TOLPA_BUILD_ASSETS) / "settings" / "AttributionConfig.json",
                             assets / "settings" / "AttributionConfig.json");
  services.Create();
  EXPECT_FALSE(Quarn::Attribution::IAttributionService::Global()->GetAdid());
  StepTo(0.5);
  const auto adid = Quarn::Attribution::IAttributionService::Global()->GetAdid();
  ASSERT_TRUE(adid);
  EXPECT_EQ(adid->size(), 32u);
  EXPECT_TRUE(log.Has(LogKind::Info, "[Attribution] Init Attribution: tolpa4ndr01d-Production"));
}

}  // namespace
