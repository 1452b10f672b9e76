// The mediation master's start-up on the stepped clock: the wait for remote configuration (in time, late,
// absent), the provider type from the preference store and the remote value, the remote ad data and its
// faults, the fallback ids of AdConfigMediation per platform, and "Failed to init ad".
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Node.h"
#include "Platform/Storage/Prefs.h"
#include "Quarn/Advertisement/AdStatic.h"
#include "Quarn/Advertisement/AdsTest.h"
#include "Quarn/Advertisement/Mediation/IDebuggerInterstitialProvider.h"
#include "Quarn/Advertisement/Mediation/AdUnit.h"
#include "Quarn/Advertisement/Mediation/QuarnAd_MediationMaster.h"
#include "Quarn/Advertisement/Mediation/WaterfallManager.h"

namespace {

using namespace Quarn::Advertisement::Mediation;
using Platform::LogKind;
using Quarn::EAdProvider;

// Each id names its source and platform, so an id read back from a started provider shows which
// branch supplied it: "fb-and-" and "fb-ios-" come from here, "rm-" and "bf-" from AD_DATA.
const char* const FALLBACK = R"({"fallbackAndroid": {"interstitialId": "fb-and-i", "rewardedVideoId": "fb-and-r", "bannerId": "fb-and-b"},
                                 "fallbackIos": {"interstitialId": "fb-ios-i", "rewardedVideoId": "fb-ios-r", "bannerId": "fb-ios-b"}})";
// Holds ids for both provider kinds at once, so the provider type alone decides between "rm-i" and
// "bf-i". Banner under BidfloorConfig is a plain string, while its two neighbours are objects.
const char* const AD_DATA = R"({"DefaultAdUnitData": {"interstitialId": "rm-i", "rewardedVideoId": "rm-r", "bannerId": "rm-b"},
                                "BidfloorConfig": {"Interstitial": {"DefaultId": "bf-i", "BidfloorIds": ["bf-i1"]},
                                                   "Rewarded": {"DefaultId": "bf-r"}, "Banner": "bf-b"}})";

// Remote values that, like the real service's, answer the caller's default until they are fetched.
class LateRemoteConfig : public AdsTests::FakeRemoteConfig {
 public:
  // A test can put values in the map up front and reveal them together by setting `fetched`. Until
  // then a key that is present reads just like one that is absent.
  std::string GetRemoteConfigData(std::string_view key, std::string_view defaultValue) override {
    return fetched ? FakeRemoteConfig::GetRemoteConfigData(key, defaultValue) : std::string(defaultValue);
  }
};

// Fixture for one master on the stepped clock. A test prepares settings, stored key and remote
// values first, then calls Start() and steps time, because Init() already reads the fallback
// configuration.
class MediationMasterTest : public AdsTests::AdsTest {
 protected:
  // Tests with several cases call this again after StaticState::ResetAll(). The fixture's own
  // members outlive that reset, so the event lines and remote values are cleared by hand, and the
  // settings and the registration are made anew.
  void SetUp() override {
    AdsTest::SetUp();
    eventLines.clear();
    remote.values.clear();
    remote.fetched = true;
    WriteSetting("AdConfigMediation", FALLBACK);
    remote.values["ad_mediation_data"] = AD_DATA;
    Quarn::IRemoteConfig::Register(&remote);
  }
  // Returns before a provider exists: even without a wait for remote values, a test has to step
  // the clock before it looks for one.
  QuarnAd_MediationMaster& Start() {
    master = Engine::Node::Create("Ads")->AddComponent<QuarnAd_MediationMaster>();
    master->Init();
    return *master;
  }
  // The ad unit id of the started provider's first interstitial unit, once the SDK has answered.
  static std::string InterstitialId() {
    // The two bracketed texts keep a missing provider and a provider without units apart in a
    // failed comparison. The ladder lists its default unit first, so with AD_DATA the answer is
    // "bf-i" and not the floor "bf-i1".
    if (!IDebuggerInterstitialProvider::Exist()) return "(no provider)";
    const auto units = IDebuggerInterstitialProvider::Global()->Ids();
    return units.empty() ? "(no units)" : units.front()->AdId();
  }
  // Comparing the whole list, and not just looking for a line, also proves that no second provider
  // was started.
  std::vector<std::string> ProviderLines() const {
    std::vector<std::string> lines;
    for (const auto& line : eventLines) {
      // rfind with position 0 matches at the start of the line alone, and the trailing space keeps
      // out events whose names merely begin with ad_provider.
      if (line.rfind("event: ad_provider ", 0) == 0) lines.push_back(line);
    }
    return lines;
  }

  LateRemoteConfig remote;
  QuarnAd_MediationMaster* master = nullptr;
};

TEST_F(MediationMasterTest, RemoteDataInTimeStartsTheProviderItNames) {
  remote.fetched = false;
  remote.values["ad_provider_key"] = "MediationBidfloorSuper";
  remote.values["ad_unit_floor_table"] = "INTER_1,bf-i1,4";
  QuarnAd_MediationMaster& ads = Start();
  // Looks at 1 s and 2 s have found nothing by now. The next falls at 3 s, which the later step of
  // 0.6 s passes by ending at 3.1 s.
  StepSeconds(2.5);
  EXPECT_TRUE(ProviderLines().empty());  // waiting: no provider yet, answers as without one
  EXPECT_FALSE(ads.IsInterstitialReady());
  bool closed = false;
  // A show that fails still runs the close callback, and before the call returns, so a caller
  // waiting for the close can go on. The ladder's own Show differs: with nothing ready it runs
  // nothing.
  EXPECT_FALSE(ads.ShowInterstitial("FA_END_LEVEL", [&] { closed = true; }));
  EXPECT_TRUE(closed);
  remote.fetched = true;
  StepSeconds(0.6);  // the wait looks again every real second
  EXPECT_EQ(ProviderLines(), (std::vector<std::string>{"event: ad_provider name=mediation_bidfloor_super"}));
  EXPECT_EQ(ads.AdProviderType(), EAdProvider::MediationBidfloorSuper);
  EXPECT_EQ(Quarn::AdStatic::CurrentAdProvider(), EAdProvider::MediationBidfloorSuper);
  EXPECT_EQ(ads.RemoteAdData().BidfloorConfig.Banner, "bf-b");
  EXPECT_EQ(WaterfallManager::GetFloor("bf-i1", EWaterfallType::Default), 4.0);  // the table was read before the provider
  // Leaves time for the SDK to start and to answer the first load, without which no interstitial
  // would be ready.
  StepSeconds(1.5);
  EXPECT_EQ(InterstitialId(), "bf-i");
  EXPECT_TRUE(ads.IsInterstitialReady());
}

TEST_F(MediationMasterTest, TheProviderTypeIsAnExactNameOrTheNumberOfOne) {
  // Blanks around the text are dropped, but case counts and a number must be a whole one that
  // belongs to a provider. "0" gives Default, while unusable text gives no value, so the two stay
  // distinguishable.
  const std::pair<const char*, std::optional<EAdProvider>> cases[] = {
      {"MediationBidfloorSuper", EAdProvider::MediationBidfloorSuper}, {" MediationDefault\t", EAdProvider::MediationDefault},
      {"4", EAdProvider::MediationBidfloorSuper}, {" 1 ", EAdProvider::MediationDefault}, {"0", EAdProvider::Default},
      {"Direct", EAdProvider::Direct}, {"mediationbidfloorsuper", std::nullopt}, {"7", std::nullopt}, {"-1", std::nullopt},
      {"4.0", std::nullopt}, {"", std::nullopt}, {"MediationBidfloorSuper,Direct", std::nullopt},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(QuarnAd_MediationMaster::ParseProviderType(text), want) << "'" << text << "'";
}

TEST_F(MediationMasterTest, TheStoredKeyStandsUnlessTheRemoteKeyNamesAProvider) {
  // Stored key, remote key, the provider started.
  const std::tuple<std::optional<const char*>, std::optional<const char*>, const char*> cases[] = {
      {"MediationBidfloorSuper", std::nullopt, "mediation_bidfloor_super"},
      {"MediationBidfloorSuper", "mediationbidfloorsuper", "mediation_bidfloor_super"},  // an unknown key is ignored
      {"4", "", "mediation_bidfloor_super"},
      {"MediationBidfloorSuper", "MediationDefault", "mediation_default"},  // read after the stored one
      {std::nullopt, "4", "mediation_bidfloor_super"},
      {std::nullopt, "Direct", "mediation_default"},  // other types take the default provider
      {std::nullopt, "banana", "mediation_default"},
  };
  for (const auto& [stored, remoteKey, want] : cases) {
    // Resetting comes before SetUp(), which would otherwise have its registration undone. The last
    // case depends on a clean store too: a ladder key left from an earlier case would start the
    // ladder instead of the default provider.
    Platform::StaticState::ResetAll();
    SetUp();
    if (stored) Platform::Prefs::Store().SetString("ad_provider_key", *stored);
    // An absent remote key and an empty one are separate cases, and both leave the stored key in
    // force.
    if (remoteKey) remote.values["ad_provider_key"] = *remoteKey;
    Start();
    StepSeconds(0.1);
    EXPECT_EQ(ProviderLines(), (std::vector<std::string>{std::string("event: ad_provider name=") + want}))
        << (stored ? *stored : "-") << " / " << (remoteKey ? *remoteKey : "-");
  }
}

TEST_F(MediationMasterTest, RemoteDataThatNeverArrivesEndsTheWaitAfterTwentySecondsWithTheFallbackIds) {
  remote.fetched = false;
  remote.values["ad_provider_key"] = "MediationBidfloorSuper";
  QuarnAd_MediationMaster& ads = Start();
  // Stops half a second short of the limit. The next 1.6 s lead to 21.1 s, which leaves room for a
  // look that comes up to a second after the limit.
  StepSeconds(19.5);
  EXPECT_TRUE(ProviderLines().empty());
  StepSeconds(1.6);
  // The ad data is as hidden as the key, so it reads as empty and the default provider starts on
  // the fallback ids.
  EXPECT_EQ(ProviderLines(), (std::vector<std::string>{"event: ad_provider name=mediation_default"}));
  EXPECT_TRUE(log.Has(LogKind::Error, "Raw data is empty or null."));
  EXPECT_EQ(ads.AdProviderType(), EAdProvider::Default);  // the remote key read as its default, ""
  StepSeconds(1.5);
  EXPECT_EQ(InterstitialId(), "fb-and-i");
}

TEST_F(MediationMasterTest, UnreadableAdDataFallsBackAndAWrongTypedMemberKeepsItsDefault) {
  const std::pair<const char*, const char*> unreadable[] = {
      {"{", "Failed to parse raw data: "}, {"[1, 2]", "Failed to parse raw data: expected an object, got an array"},
      {"\"text\"", "Failed to parse raw data: expected an object, got a string"}, {"", "Raw data is empty or null."},
  };
  for (const auto& [raw, error] : unreadable) {
    Platform::StaticState::ResetAll();
    SetUp();
    // The key asks for the ladder, yet the default provider is expected: the fallback asset has no
    // floor configuration, so unreadable ad data overrules the key.
    remote.values["ad_provider_key"] = "MediationBidfloorSuper";
    remote.values["ad_mediation_data"] = raw;
    Start();
    StepSeconds(1);
    EXPECT_EQ(log.Count(LogKind::Error, error), 1) << raw;
    EXPECT_EQ(ProviderLines(), (std::vector<std::string>{"event: ad_provider name=mediation_default"})) << raw;
    EXPECT_EQ(InterstitialId(), "fb-and-i") << raw;
  }

  Platform::StaticState::ResetAll();
  SetUp();
  // Three members have wrong types: a number for a string, a text for a number and a mixed list.
  // Valid members stand beside them to show that one fault does not discard the rest.
  remote.values["ad_mediation_data"] = R"({"DefaultAdUnitData": {"interstitialId": 7, "rewardedVideoId": "rm-r"},
                                            "BidfloorConfig": {"Interstitial": {"DefaultId": "bf-i", "BidFloorLoadCount": "3x", "BidfloorIds": ["a", 2]}},
                                            "Other": true})";
  QuarnAd_MediationMaster& ads = Start();
  StepSeconds(1);
  EXPECT_EQ(log.Count(LogKind::Error, "ad_mediation_data: DefaultAdUnitData.interstitialId: expected a string, got an integer"), 1);
  EXPECT_EQ(log.Count(LogKind::Error, "ad_mediation_data: BidfloorConfig.Interstitial.BidFloorLoadCount"), 1);
  EXPECT_EQ(log.Count(LogKind::Error, "ad_mediation_data: BidfloorConfig.Interstitial.BidfloorIds[1]"), 1);
  // Counting the bare prefix shows that there are no errors beyond the three above, so the unknown
  // member "Other" is passed over silently.
  EXPECT_EQ(log.Count(LogKind::Error, "ad_mediation_data:"), 3);
  EXPECT_EQ(ads.RemoteAdData().DefaultAdUnitData.interstitialId, "");
  EXPECT_EQ(ads.RemoteAdData().DefaultAdUnitData.rewardedVideoId, "rm-r");
  EXPECT_EQ(ads.RemoteAdData().BidfloorConfig.Interstitial.DefaultId, "bf-i");
  // The text "3x" is rejected as a whole, so this 3 is the member's default and not a digit read
  // from the text.
  EXPECT_EQ(ads.RemoteAdData().BidfloorConfig.Interstitial.BidFloorLoadCount, 3);
  // One bad element empties the whole list; the valid "a" before it is not kept.
  EXPECT_TRUE(ads.RemoteAdData().BidfloorConfig.Interstitial.BidfloorIds.empty());
  EXPECT_EQ(ProviderLines(), (std::vector<std::string>{"event: ad_provider name=mediation_default"}));  // remote ids
}

TEST_F(MediationMasterTest, WithoutRemoteDataOrFallbackAssetThereAreNoAdsForTheRun) {
  // Text that cannot be parsed leaves Config() null, which closes the last source of ids once the
  // remote data is erased as well.
  WriteSetting("AdConfigMediation", "not json");
  remote.values.erase("ad_mediation_data");
  QuarnAd_MediationMaster& ads = Start();
  EXPECT_EQ(ads.Config(), nullptr);
  // Runs well past the twenty-second limit, so the count of one also shows that the failed start
  // is not tried and reported again.
  StepSeconds(30);
  EXPECT_EQ(log.Count(LogKind::Error, "Failed to init ad"), 1);
  EXPECT_TRUE(ProviderLines().empty());
  EXPECT_FALSE(ads.IsInterstitialReady());
  EXPECT_FALSE(ads.IsRewardedVideoReady());
  bool closed = false;
  EXPECT_FALSE(ads.ShowInterstitial("FA_END_LEVEL", [&] { closed = true; }));
  EXPECT_TRUE(closed);
  ads.ShowBanner();
  EXPECT_TRUE(log.Has(LogKind::Warning, "Ad provider is not initialized."));
  EXPECT_TRUE(Sdk().Units().empty());
}

TEST_F(MediationMasterTest, WithoutARemoteConfigurationServiceTheStoredKeyAndTheFallbackIdsServe) {
  // Undoes the registration made by the fixture's SetUp(), which has already run. Calling the base
  // SetUp() directly leaves the service out, so the fallback asset has to be written again here.
  Platform::StaticState::ResetAll();
  AdsTest::SetUp();  // no remote-configuration service this time
  WriteSetting("AdConfigMediation", FALLBACK);
  // Selects the fallbackIos ids; the tests that do not write this setting get the Android ones.
  WriteSetting("DeviceSettings", R"({"platform": "Ios"})");
  Platform::Prefs::Store().SetString("ad_provider_key", "MediationBidfloorSuper");
  QuarnAd_MediationMaster& ads = Start();
  Step();  // no wait without the service
  EXPECT_EQ(ProviderLines(), (std::vector<std::string>{"event: ad_provider name=mediation_default"}));
  // The type reports what the key asked for, not what runs: here it names the ladder while the
  // default provider has been started.
  EXPECT_EQ(ads.AdProviderType(), EAdProvider::MediationBidfloorSuper);  // the stored key, but no remote data
  StepSeconds(1.5);
  EXPECT_EQ(InterstitialId(), "fb-ios-i");
}

}  // namespace
