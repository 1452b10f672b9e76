// The collection of tunable values: the packaged asset and its keys, the one resolving pass, its callbacks,
// and what a failing entry or a missing service does to the pass.
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FakeRemoteConfig.h"
#include "Platform/Sdk/Analytics/RemoteValuesFile.h"
#include "Platform/Storage/Prefs.h"
#include "Platform/Storage/Resources.h"
#include "Quarn/ArgumentException.h"
#include "Support/EngineTest.h"
#include "TolpaArrow/Runtime/CoreSystem/BoosterConfigs.h"
#include "TolpaArrow/Runtime/CoreSystem/RemoteConfigCollection.h"

namespace {

using Platform::LogKind;
using RemoteTests::FakeRemoteConfig;
using TolpaArrow::Booster;
using TolpaArrow::RemoteConfigCollection;

// Every other preference and remote key of the game and its SDK.
const std::set<std::string> OTHER_KEYS = {
    "SaveData", "UserQualityLevelIndex", "quarn_attribution_force_sandbox_mode", "ad_provider_key",
    "last_interstitial_revenue_loaded", "last_rewarded_revenue_loaded", "Quarn_GameServer_UserId",
    "Quarn_GameServer_FbId", "Quarn_GameServer_Alias", "Quarn_GameServer_AppleId", "Quarn_GameServer_AccessToken",
    "Quarn_GameServer_RefreshToken", "DebugEnabled", "FPSCounterEnabled", "ad_mediation_data", "ad_unit_floor_table",
    "mediation_segment_permission", "default_waterfall_type", "compare_with_inter_when_show_rewarded_permission",
    "id_Direct_Bidding", "ad_unit_bidfloor_dictionary"};

// Accepts a lower-case letter followed by lower-case letters, digits and single underscores, with
// no underscore at the end. So "rate_us_show_level" passes, while "2nd_key", "key_" and "a__b"
// fail.
bool IsLowerSnakeCase(const std::string& key) {
  // The empty test has to come first, because front() on an empty string is undefined.
  if (key.empty() || !std::islower(static_cast<unsigned char>(key.front()))) return false;
  for (char c : key) {
    // The casts are needed because the character functions are undefined for negative values,
    // which a plain char can hold for bytes outside ASCII.
    if (!std::islower(static_cast<unsigned char>(c)) && !std::isdigit(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return key.back() != '_' && key.find("__") == std::string::npos;
}

// Runs the collection on the packaged assets with a fake service in place of the client. The fake
// is registered by address and lives in the fixture, so the registration is good only as long as
// the fixture is.
class RemoteConfigCollectionTest : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The resource root is set before a test first asks for the collection, here and again in the
    // test that resets the static state.
    Platform::Resources::SetRoot(TOLPA_BUILD_ASSETS);
    TolpaArrow::ITolpaArrowRemoteConfig::Register(&remote);
  }
  static RemoteConfigCollection& Collection() { return RemoteConfigCollection::Instance(); }

  FakeRemoteConfig remote;
};

TEST_F(RemoteConfigCollectionTest, TheAssetCarriesTheGamesDefaults) {
  auto& c = Collection();
  EXPECT_EQ(c.interAdsConfig.defaultValue.minWinLevel, 3);
  EXPECT_EQ(c.interAdsConfig.defaultValue.minLoseLevel, 3);
  EXPECT_EQ(c.interAdsConfig.defaultValue.minReplayLevel, 3);
  EXPECT_EQ(c.miniumLevelsForBanner.defaultValue, 5);
  EXPECT_EQ(c.rateUsShowLevel.defaultValue, 5);
  EXPECT_EQ(c.rateUsLevelCooldown.defaultValue, 10);
  EXPECT_EQ(c.freeToPlayLevel.defaultValue, 5);
  EXPECT_EQ(c.noReturnToMenuLevel.defaultValue, 10);
  EXPECT_EQ(c.handcraftedLevelActive.defaultValue, 0);
  EXPECT_TRUE(c.bannerEnable.defaultValue);
  // The booster table is stored as plain text inside its entry, so it has to be parsed before its
  // levels can be compared.
  const auto boosters = TolpaArrow::BoosterConfigs::FromText(c.boosterLevelShow.defaultValue);
  // A type without a row gives a null pointer; asserting here ends the test before the
  // dereferences below.
  ASSERT_NE(boosters.GetBoosterByType(Booster::BoosterType::Hint), nullptr);
  ASSERT_NE(boosters.GetBoosterByType(Booster::BoosterType::Grid), nullptr);
  EXPECT_EQ(boosters.GetBoosterByType(Booster::BoosterType::Hint)->levelUnlock, 5);
  EXPECT_EQ(boosters.GetBoosterByType(Booster::BoosterType::Grid)->levelUnlock, 10);
  // Before the pass consumers see the stored values, which are the defaults.
  EXPECT_EQ(c.miniumLevelsForBanner.value, 5);
  EXPECT_EQ(c.interAdsConfig.value, c.interAdsConfig.defaultValue);
  EXPECT_FALSE(c.HasNonFetchingFields());
}

TEST_F(RemoteConfigCollectionTest, KeysAreOurOwnDistinctLowerSnakeCaseNames) {
  std::set<std::string> seen;
  auto& c = Collection();
  const auto entries = c.Entries();
  // The count is fixed on purpose to this number: adding or removing a tunable fails here until
  // the test is updated with it.
  EXPECT_EQ(entries.size(), 11u);
  for (const auto& [name, entry] : entries) {
    // Entries() yields field names, not keys, so the key is looked up in the collection's JSON
    // form under the field's name.
    const std::string key = Platform::Json::ToValue(c, Platform::Json::Flavour::FieldBased)[std::string(name)]["key"];
    EXPECT_TRUE(IsLowerSnakeCase(key)) << key;
    // A key names the remote value and also the preference in which the result is cached, so
    // sharing one with another preference would overwrite foreign data.
    EXPECT_EQ(OTHER_KEYS.count(key), 0u) << key;
    EXPECT_TRUE(seen.insert(key).second) << "repeated key " << key;
  }
}

TEST_F(RemoteConfigCollectionTest, ThePackagedRemoteValuesServeEveryKeyWithAValueThatConverts) {
  Platform::Sdk::Analytics::RemoteValuesFile::SetPath(std::string(TOLPA_BUILD_ASSETS) + "/settings/RemoteValues.json");
  std::string error;
  const auto values = Platform::Sdk::Analytics::RemoteValuesFile::Load(&error);
  ASSERT_TRUE(values) << error;
  auto& c = Collection();
  // Copies the packaged texts into the fake, so that Init resolves the real values without an SDK.
  for (const auto& [key, text] : *values) remote.values[key] = text;
  c.Init();
  // A text that does not convert falls back quietly to the cache or default and shows only as an
  // Error line, so the log has to be checked as well as the values.
  EXPECT_EQ(log.Count(LogKind::Error), 0);
  EXPECT_EQ(log.Count(LogKind::Exception), 0);
  for (const auto& [name, entry] : c.Entries()) {
    const std::string key = Platform::Json::ToValue(c, Platform::Json::Flavour::FieldBased)[std::string(name)]["key"];
    EXPECT_EQ(values->count(key), 1u) << key;
  }
  EXPECT_EQ(c.userAttributionConfig.value.adsCampaign.campName, "ads");
}

TEST_F(RemoteConfigCollectionTest, ThePassResolvesEveryEntryOnceAndRunsItsCallbacksOnceInOrder) {
  auto& c = Collection();
  remote.values["minimum_level_for_banner"] = "8";
  remote.values["banner_enable"] = "false";
  std::vector<int> calls;
  c.RegisterOnFetchComplete([&] { calls.push_back(1); });
  // The throwing callback sits between two good ones to show that its exception is caught and
  // logged for it alone: 1 and 3 still run, in the order of registration.
  c.RegisterOnFetchComplete([&] { throw std::runtime_error("a listener failed"); });
  c.RegisterOnFetchComplete([&] { calls.push_back(3); });
  EXPECT_FALSE(c.Fetched());
  c.Init();
  EXPECT_TRUE(c.Fetched());
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
  EXPECT_EQ(log.Count(LogKind::Exception, "a listener failed"), 1);
  EXPECT_EQ(c.miniumLevelsForBanner.value, 8);
  EXPECT_FALSE(c.bannerEnable.value);
  // The pass also writes each result to the preferences as text: the remote "false" is stored as
  // "False", and the rate-us level, which has no remote value, is stored as its default 5.
  EXPECT_EQ(Platform::Prefs::Store().GetString("banner_enable"), "False");
  EXPECT_EQ(Platform::Prefs::Store().GetString("rate_us_show_level"), "5");

  // Late callbacks are dropped, not run at once, so a consumer that may arrive after the pass has
  // to look at Fetched() first.
  c.RegisterOnFetchComplete([&] { calls.push_back(4); });
  // A few frames give a postponed call the chance to show itself.
  StepFrames(3);
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));  // a callback registered after the pass never runs
}

TEST_F(RemoteConfigCollectionTest, OneFailingEntryDoesNotStopThePass) {
  auto& c = Collection();
  remote.failing.insert("inter_ads_config");
  remote.values["booster_level_show"] = R"({"boosters":[]})";
  c.Init();
  EXPECT_TRUE(c.Fetched());
  EXPECT_EQ(log.Count(LogKind::Exception, "Tunable value interAdsConfig could not be resolved"), 1);
  EXPECT_EQ(c.boosterLevelShow.value, R"({"boosters":[]})");
  // The failed entry keeps the value it had before the pass, which in the packaged asset equals
  // its default.
  EXPECT_EQ(c.interAdsConfig.value, c.interAdsConfig.defaultValue);
}

TEST_F(RemoteConfigCollectionTest, WithoutTheServiceThePassEndsBeforeAnythingIsFetched) {
  // The reset drops the service registered in SetUp, and the root is then set anew so the asset
  // can still be found.
  Platform::StaticState::ResetAll();
  Platform::Resources::SetRoot(TOLPA_BUILD_ASSETS);
  auto& c = Collection();
  bool called = false;
  c.RegisterOnFetchComplete([&] { called = true; });
  // A missing service is not handled like one failing entry: the exception leaves Init, Fetched()
  // stays false and the callbacks do not run.
  EXPECT_THROW(c.Init(), Quarn::ArgumentException);
  EXPECT_FALSE(c.Fetched());
  EXPECT_FALSE(called);
}

TEST_F(RemoteConfigCollectionTest, EntriesWithFetchOffAreNamedByTheAuthoringCheck) {
  auto& c = Collection();
  c.rateUsShowLevel.fetch = false;
  c.bannerEnable.fetch = false;
  EXPECT_TRUE(c.HasNonFetchingFields());
  // The message uses the field names, as an author sees them in the asset, and not the remote keys
  // such as rate_us_show_level.
  EXPECT_EQ(c.GetNonFetchingFieldsMessage(), "Fields not set to fetch: rateUsShowLevel, bannerEnable");
}

}  // namespace
