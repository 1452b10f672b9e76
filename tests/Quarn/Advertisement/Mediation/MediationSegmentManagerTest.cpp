// The waterfall types and audience segments of the bid-floor mode: chosen from the eCPMs stored by the
// loads of an earlier run (or the remote default type), sent to the SDK, and pricing the units; and the
// stored eCPMs themselves, written by the wildcard loaded listener and read strictly.
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Sdk/Mediation/IMediationSdk.h"
#include "Platform/Storage/Prefs.h"
#include "Quarn/ArgumentException.h"
#include "Quarn/Advertisement/AdsTest.h"
#include "Quarn/Advertisement/Mediation/AdRevenueLoadedProvider.h"
#include "Quarn/Advertisement/Mediation/MediationSegmentManager.h"
#include "Quarn/Advertisement/Mediation/WaterfallManager.h"

namespace {

using namespace Quarn::Advertisement::Mediation;
using Platform::Sdk::Mediation::LoadStep;
using Platform::Sdk::Mediation::Segment;
using Quarn::EAdFormat;
using W = EWaterfallType;

// Prices ad units from a small floor table after choosing one waterfall type per format. An update
// reads the eCPM text stored by an earlier run, or the remote default type when none is usable,
// and compares it with the i-ref and r-ref rows. The chosen type selects the column that prices
// the other units and the segment sent to the SDK. Cells after the id are Default, Default1, Wf1,
// Wf2 and Wf3, so i-1 costs 2.5 under Default1 and 16 under Wf3. The last scenario covers the
// other half, in which loads write the stored eCPMs.
const char* const TABLE =
    "INTER_M,i-ref,0.5,1.5,3,6,9\n"
    "INTER_1,i-1,2,2.5,4,8,16\n"
    "REWARD_M,r-ref,1,2,10,20,40\n"
    "REWARD_1,r-1,8,9,12,24,48\n";

class MediationSegmentManagerTest : public AdsTests::AdsTest {
 protected:
  // Parsing the table directly means the scenarios need no floor text among the remote values,
  // only the permission and the default type.
  void SetUp() override {
    AdsTest::SetUp();
    Quarn::IRemoteConfig::Register(&remote);
    WaterfallManager::Parse(TABLE);
  }
  // Writes raw text rather than a number, so a scenario can also store something that no loaded ad
  // would have written.
  static void Store(const char* key, const std::string& text) { Platform::Prefs::Store().SetString(key, text); }
  static std::vector<Segment> Sent() { return Sdk().Segments().Segments(); }
  // A new run's static state (this run's types, the SDK, the store) for one more case of a table.
  void Fresh() {
    Platform::StaticState::ResetAll();
    // The fake is a member of the fixture, not static state, so its values outlive the reset and
    // must be cleared by hand.
    remote.values.clear();
    Quarn::IRemoteConfig::Register(&remote);
    WaterfallManager::Parse(TABLE);
  }

  AdsTests::FakeRemoteConfig remote;
};

// With nothing stored, the remote "1" gives both formats Default1. The interstitial segment comes
// before the rewarded one, and the units are priced from their second floor cell: 2.5 for i-1 and
// 9 for r-1.
TEST_F(MediationSegmentManagerTest, WithoutStoredEcpmsTheRemoteDefaultTypeApplies) {
  remote.values["mediation_segment_permission"] = "1";
  remote.values["default_waterfall_type"] = "1";
  MediationSegmentManager::UpdateSegmentCollection();
  EXPECT_EQ(MediationSegmentManager::InterstitialWaterfallType(), W::Default1);
  EXPECT_EQ(MediationSegmentManager::RewardedWaterfallType(), W::Default1);
  EXPECT_EQ(Sent(), (std::vector<Segment>{{8601, {1}}, {8301, {1}}}));
  ASSERT_TRUE(MediationSegmentManager::SegmentCollection().has_value());
  EXPECT_EQ(MediationSegmentManager::GetFloor("i-1", EAdFormat::Interstitial), 2.5);
  EXPECT_EQ(MediationSegmentManager::GetFloor("r-1", EAdFormat::RewardedVideo), 9.0);
  // A format with no waterfall type answers -1, which differs from the 0 given for an unknown unit
  // of a supported format.
  EXPECT_EQ(MediationSegmentManager::GetFloor("i-1", EAdFormat::Banner), -1.0);
  EXPECT_EQ(MediationSegmentManager::GetDebugInfo(),
            "Interstitial Waterfall Type: Default1\nRewarded Waterfall Type: Default1\nSegment Collection: _segments: [\n"
            "\t[0]: \n\t\tkey: 8601\n\t\tvalues: [\n\t\t\t[0]: 1\n\t\t]\n"
            "\t[1]: \n\t\tkey: 8301\n\t\tvalues: [\n\t\t\t[0]: 1\n\t\t]\n]");
}

TEST_F(MediationSegmentManagerTest, DefaultTypesSendNothingAndSegmentsOffLeaveEveryUnitOnItsDefaultColumn) {
  remote.values["mediation_segment_permission"] = "1";
  remote.values["default_waterfall_type"] = "0";
  MediationSegmentManager::UpdateSegmentCollection();
  EXPECT_EQ(MediationSegmentManager::InterstitialWaterfallType(), W::Default);
  EXPECT_EQ(MediationSegmentManager::RewardedWaterfallType(), W::Default);
  EXPECT_TRUE(Sent().empty());
  // No collection is built at all when neither format has a segment, which is why the report says
  // null rather than showing an empty list.
  EXPECT_FALSE(MediationSegmentManager::SegmentCollection().has_value());
  EXPECT_EQ(MediationSegmentManager::GetDebugInfo(),
            "Interstitial Waterfall Type: Default\nRewarded Waterfall Type: Default\nSegment Collection: null");

  // Off unless exactly "1"; stored eCPMs that would pick Wf types change nothing then.
  for (const char* permission : {"", "0", "true", " 1", "1.0"}) {
    Fresh();
    // With segments on, 4 would pick Wf1 and price i-1 at 4. The 2.0 expected below therefore
    // shows that the stored value was not used.
    Store(AdRevenueLoadedProvider::INTERSTITIAL_KEY, "4");
    remote.values["mediation_segment_permission"] = permission;
    MediationSegmentManager::UpdateSegmentCollection();
    EXPECT_EQ(MediationSegmentManager::InterstitialWaterfallType(), W::None) << permission;
    EXPECT_TRUE(Sent().empty()) << permission;
    // The type None still prices a unit, from its Default column.
    EXPECT_EQ(MediationSegmentManager::GetFloor("i-1", EAdFormat::Interstitial), 2.0) << permission;
  }
}

// Distances are measured to the identifier rows, but prices come from each unit's own row. For 4
// the gaps to i-ref are 1 at Wf1 (3), 2 at Wf2 (6) and 5 at Wf3 (9), so i-1 costs its Wf1 cell, 4.
// A value above the whole range, such as 100.5, takes the highest type, and r-1 then costs 48.
TEST_F(MediationSegmentManagerTest, StoredEcpmsOfAnEarlierRunPickTheNearestTypes) {
  remote.values["mediation_segment_permission"] = "1";
  Store(AdRevenueLoadedProvider::INTERSTITIAL_KEY, "4");    // nearest Wf1 (3)
  Store(AdRevenueLoadedProvider::REWARDED_KEY, "100.5");    // nearest Wf3 (40)
  MediationSegmentManager::UpdateSegmentCollection();
  EXPECT_EQ(MediationSegmentManager::InterstitialWaterfallType(), W::Wf1);
  EXPECT_EQ(MediationSegmentManager::RewardedWaterfallType(), W::Wf3);
  EXPECT_EQ(Sent(), (std::vector<Segment>{{8602, {1}}, {8302, {3}}}));
  EXPECT_EQ(MediationSegmentManager::GetFloor("i-1", EAdFormat::Interstitial), 4.0);
  EXPECT_EQ(MediationSegmentManager::GetFloor("r-1", EAdFormat::RewardedVideo), 48.0);
  EXPECT_EQ(MediationSegmentManager::GetFloor("nobody", EAdFormat::RewardedVideo), 0.0);
}

TEST_F(MediationSegmentManagerTest, AStoredValueThatIsNotAFiniteFloatCountsAsAbsent) {
  // Default1 is the remote fallback here, so it marks a rejected text. 1e39 and the large negative
  // number are finite as doubles but exceed the range of a float. 0x10 must not be read as
  // hexadecimal 16, which would lie nearest Wf3. The quotes around NaN and Infinity are part of
  // the stored text.
  const std::pair<const char*, W> cases[] = {
      {"4", W::Wf1}, {"8.5", W::Wf3}, {"\"NaN\"", W::Default1}, {"\"Infinity\"", W::Default1}, {"1e39", W::Default1},
      {"-1.7976931348623157e+308", W::Default1}, {"0x10", W::Default1}, {"abc", W::Default1},
  };
  for (const auto& [text, want] : cases) {
    Fresh();
    remote.values["mediation_segment_permission"] = "1";
    remote.values["default_waterfall_type"] = "1";
    Store(AdRevenueLoadedProvider::INTERSTITIAL_KEY, text);
    MediationSegmentManager::UpdateSegmentCollection();
    EXPECT_EQ(MediationSegmentManager::InterstitialWaterfallType(), want) << text;
  }
}

// Default1 has a key of its own in each format, with the value 1. The Wf types share a second key
// and differ by their number, so Wf6 of interstitials is 8602 with the value 6. A type or format
// without a segment throws instead of answering an empty one.
TEST_F(MediationSegmentManagerTest, EachFormatAndTypeHasItsSegment) {
  const std::tuple<EAdFormat, W, Segment> cases[] = {
      {EAdFormat::Interstitial, W::Default1, {8601, {1}}}, {EAdFormat::Interstitial, W::Wf1, {8602, {1}}},
      {EAdFormat::Interstitial, W::Wf6, {8602, {6}}},      {EAdFormat::RewardedVideo, W::Default1, {8301, {1}}},
      {EAdFormat::RewardedVideo, W::Wf2, {8302, {2}}},     {EAdFormat::RewardedVideo, W::Wf5, {8302, {5}}},
  };
  for (const auto& [format, type, want] : cases) EXPECT_EQ(MediationSegmentManager::GetMediationSegment(format, type), want);
  EXPECT_THROW(MediationSegmentManager::GetMediationSegment(EAdFormat::Banner, W::Wf1), Quarn::ArgumentException);
  EXPECT_THROW(MediationSegmentManager::GetMediationSegment(EAdFormat::Interstitial, W::Default), Quarn::ArgumentException);
  EXPECT_EQ(MediationSegmentManager::SegmentValues(W::None), nullptr);
}

TEST_F(MediationSegmentManagerTest, EveryLoadedFullScreenAdStoresItsEcpmForTheNextRun) {
  InitialiseSdk();
  AdRevenueLoadedProvider::Init();
  AdRevenueLoadedProvider::Init();  // once per run: a second call adds no second listener
  EXPECT_EQ(AdRevenueLoadedProvider::GetLastRevenueLoaded(EAdFormat::Interstitial), std::nullopt);
  EXPECT_EQ(AdRevenueLoadedProvider::GetDebugInfo(), "Interstitial: N/A\nRewarded: N/A\n");

  auto& sdk = Platform::Sdk::Mediation::IMediationSdk::Current();
  // The SDK reports revenue per impression and the store keeps it per thousand: 0.001953125
  // becomes 1.953125. Both are sums of powers of two, so the exact comparisons below are sound.
  Sdk().ScriptLoads("any-inter", {LoadStep::Fill(0.001953125, 0)});
  Sdk().ScriptLoads("any-banner", {LoadStep::Fill(0.5, 0)});
  sdk.LoadInterstitial("any-inter");  // no unit listens to this id: the wildcard still does
  sdk.CreateBanner("any-banner", Platform::Sdk::Mediation::EBannerPosition::BottomCenter);
  // Loads are answered while frames run, so nothing is stored before this step.
  StepSeconds(0.1);
  EXPECT_EQ(AdRevenueLoadedProvider::GetLastRevenueLoaded(EAdFormat::Interstitial), 1.953125);
  EXPECT_EQ(AdRevenueLoadedProvider::GetLastRevenueLoaded(EAdFormat::RewardedVideo), std::nullopt);  // banners store nothing
  EXPECT_EQ(AdRevenueLoadedProvider::GetLastRevenueLoaded(EAdFormat::Banner), std::nullopt);
  EXPECT_EQ(Platform::Prefs::Store().GetString(AdRevenueLoadedProvider::INTERSTITIAL_KEY), "1.953125");

  // The rewarded value goes to a key of its own. The interstitial value stored before it is still
  // there in the final report.
  Sdk().ScriptLoads("any-reward", {LoadStep::Fill(0.0078125, 0)});
  sdk.LoadRewardedAd("any-reward");
  StepSeconds(0.1);
  EXPECT_EQ(AdRevenueLoadedProvider::GetLastRevenueLoaded(EAdFormat::RewardedVideo), 7.8125);
  EXPECT_EQ(AdRevenueLoadedProvider::GetDebugInfo(), "Interstitial: 1.953125\nRewarded: 7.8125\n");
}

}  // namespace
