// The "ad_track" record's parameter list, the opportunities, the provider property and the older record.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Crypto/Uuid.h"
#include "Platform/Device/DeviceInfo.h"
#include "Quarn/ArgumentException.h"
#include "Quarn/Tracking/AdProviderPropertyTracking.h"
#include "Quarn/Tracking/AdTrack.h"
#include "Quarn/Tracking/EAdFormatExtension.h"
#include "Quarn/Tracking/EventTracking_AdsTrack.h"
#include "Quarn/Tracking/TrackingScript_AdTrack.h"
#include "Platform/StaticState.h"
#include "Quarn/Advertisement/AdsTest.h"

namespace {

using Quarn::AdTrack;
using Quarn::EAdFormat;
using Quarn::TrackingScript_AdTrack;
using Action = TrackingScript_AdTrack::ACTION_NAME;

class AdTrackTest : public AdsTests::AdsTest {
 protected:
  // Renders a record's name and parameters without sending it, while AdTracks() shows what
  // actually reached the analytics service. Comparing both tells a wrong parameter list from a
  // wrong delivery.
  static std::string Text(const Quarn::ITrackingScript& record) {
    return AdsTests::EventText(record.EventName(), record.Parameters());
  }
};

TEST_F(AdTrackTest, ABareRecordSendsFormatConnectionValueAndBidPriceOnly) {
  TrackingScript_AdTrack record;
  // The two numbers are sent even when they are 0, whereas texts that were not set leave no trace.
  // A default record is an interstitial "opportunity".
  EXPECT_EQ(Text(record), "ad_track action_name=opportunity ad_format=interstitial status_internet=1 value=0 bid_price=0");
  record.placement = "";  // empty texts are left out, not sent empty
  record.Track();
  EXPECT_EQ(AdTracks(), (std::vector<std::string>{
                            "ad_track action_name=opportunity ad_format=interstitial status_internet=1 value=0 bid_price=0"}));
}

TEST_F(AdTrackTest, AFullRecordSendsEveryParameterInItsOrder) {
  TrackingScript_AdTrack record;
  record.action_name = Action::load_success;
  // One call fills five parameters. They come out in the record's fixed order, not in argument
  // order: the platform precedes the unit id, and the placement follows the network.
  record.AddAdInfo(EAdFormat::RewardedVideo, "unit-1", "RW_HINT", Quarn::EAdPlatform::Direct, "Test Net");
  record.opportunity_id = "opp";
  record.network_error_info = "net";
  record.mediation_error_info = "med";
  record.value = 0.0125;
  // The additional pairs follow the fixed parameters in the order they were added, so "b" stays
  // ahead of "a"; a sorted container would swap them.
  record.AddBidPrice(2.5).AddWaterfallName("Default Waterfall").AddAdditionalInfo("b", "1").AddAdditionalInfo("a", "2");
  EXPECT_EQ(Text(record),
            "ad_track action_name=load_success ad_format=rewarded_video ad_platform=Direct ad_unit_id=unit-1 "
            "ad_network=Test Net placement=RW_HINT opportunity_id=opp network_error_info=net mediation_error_info=med "
            "status_internet=1 value=0.0125 bid_price=2.5 waterfall_name=Default Waterfall b=1 a=2");
  const auto parameters = record.Parameters();
  for (const auto& parameter : parameters) {
    // Only these two travel as doubles. Everything else is a string, even status_internet, whose
    // "1" merely looks like a number in the rendered text.
    const bool number = parameter.name == "value" || parameter.name == "bid_price";
    EXPECT_EQ(std::holds_alternative<double>(parameter.value), number) << parameter.name;
    EXPECT_EQ(std::holds_alternative<std::string>(parameter.value), !number) << parameter.name;
  }
}

TEST_F(AdTrackTest, ARepeatedAdditionalKeyIsAnErrorAndKeepsItsPlaceWithTheLastValue) {
  TrackingScript_AdTrack record;
  record.AddAdditionalInfo("x", "1").AddAdditionalInfo("y", "2").AddAdditionalInfo("x", "3");
  // The third call is reported as an error but still takes effect: "3" replaces "1" in the first
  // position, and "y" stays second.
  EXPECT_EQ(record.additional_info, (std::vector<std::pair<std::string, std::string>>{{"x", "3"}, {"y", "2"}}));
  EXPECT_TRUE(log.Has(Platform::LogKind::Error, "Additional info already contains key: x"));
}

TEST_F(AdTrackTest, TheConnectionFollowsTheDevice) {
  // Starting from the current device information changes the reachability alone and keeps the
  // other fields as the fixture left them.
  auto info = Platform::Device::Info();
  info.reachability = Platform::NetworkReachability::NotReachable;
  Platform::Device::SetInfo(info);
  EXPECT_EQ(TrackingScript_AdTrack::CheckInternet(), "0");
  // Mobile data counts as connected just as much as any other connection would need to for "1";
  // the result is text, ready to be sent as a parameter.
  info.reachability = Platform::NetworkReachability::ReachableViaCarrierDataNetwork;
  Platform::Device::SetInfo(info);
  EXPECT_EQ(TrackingScript_AdTrack::CheckInternet(), "1");
}

TEST_F(AdTrackTest, FormatsHaveTheirTrackingNames) {
  // The last case casts a number that has no enumerator here, to pin down that such a value falls
  // back to "unknown" like None instead of failing.
  const std::pair<EAdFormat, const char*> cases[] = {{EAdFormat::Interstitial, "interstitial"},
                                                     {EAdFormat::RewardedVideo, "rewarded_video"},
                                                     {EAdFormat::Banner, "banner"},
                                                     {EAdFormat::AppOpen, "open_ad"},
                                                     {EAdFormat::None, "unknown"},
                                                     {static_cast<EAdFormat>(9), "unknown"}};
  for (const auto& [format, name] : cases) EXPECT_EQ(Quarn::EAdFormatExtension::ToTrackingString(format), name);
}

TEST_F(AdTrackTest, EachOpportunityHasAFreshIdAndOneSdkSuccess) {
  // Neither call has an opportunity to refer to, so both must return without a record and without
  // inventing an id.
  AdTrack::OpportunitySuccess(EAdFormat::Interstitial);  // no opportunity yet: nothing
  AdTrack::TrackAdShowFailNotReadyEvent("FA_END_LEVEL", EAdFormat::Interstitial);
  EXPECT_TRUE(AdTracks().empty());

  AdTrack::StartOpportunity(EAdFormat::Interstitial);
  AdTrack::StartOpportunity(EAdFormat::RewardedVideo);
  // The id is copied into a string of its own, because the next StartOpportunity for the same
  // format replaces the one in the map. The at() call throws if the format was never started.
  const std::string first = AdTrack::OptMap().at(EAdFormat::Interstitial).ID;
  const std::string rewarded = AdTrack::OptMap().at(EAdFormat::RewardedVideo).ID;
  EXPECT_TRUE(Platform::Crypto::IsUuid(first));
  EXPECT_EQ(first.find_first_of("ABCDEF"), std::string::npos);  // lower case
  EXPECT_NE(first, rewarded);
  AdTrack::OpportunitySuccess(EAdFormat::Interstitial);
  // The repeat finds the status already at LoadSuccess and sends nothing, so the list below holds
  // a single sdk_success for the first id.
  AdTrack::OpportunitySuccess(EAdFormat::Interstitial);
  EXPECT_EQ(AdTrack::OptMap().at(EAdFormat::Interstitial).Status, Quarn::EOptStatus::LoadSuccess);
  AdTrack::StartOpportunity(EAdFormat::Interstitial);
  const std::string second = AdTrack::OptMap().at(EAdFormat::Interstitial).ID;
  EXPECT_NE(second, first);
  // The new opportunity may succeed again, which shows that StartOpportunity resets the status
  // along with the id.
  AdTrack::OpportunitySuccess(EAdFormat::Interstitial);
  AdTrack::TrackAdShowFailNotReadyEvent("FA_END_LEVEL", EAdFormat::Interstitial);

  const std::string tail = " status_internet=1 value=0 bid_price=0";
  // The list is in call order. The interstitial's second id appears from its second start onwards,
  // and the rewarded one's id is untouched by what happens to the interstitial.
  EXPECT_EQ(AdTracks(), (std::vector<std::string>{
                            "ad_track action_name=opportunity ad_format=interstitial opportunity_id=" + first + tail,
                            "ad_track action_name=opportunity ad_format=rewarded_video opportunity_id=" + rewarded + tail,
                            "ad_track action_name=sdk_success ad_format=interstitial opportunity_id=" + first + tail,
                            "ad_track action_name=opportunity ad_format=interstitial opportunity_id=" + second + tail,
                            "ad_track action_name=sdk_success ad_format=interstitial opportunity_id=" + second + tail,
                            "ad_track action_name=show_fail ad_format=interstitial placement=FA_END_LEVEL opportunity_id=" +
                                second + " network_error_info=not_ready mediation_error_info=not_ready" + tail}));
  EXPECT_EQ(AdTrack::OptMap().at(EAdFormat::Interstitial).ID, second);  // a not-ready report leaves it as it was
}

TEST_F(AdTrackTest, ManyOpportunitiesNeverRepeatAnId) {
  std::set<std::string> ids;
  for (int i = 0; i < 500; ++i) {
    // The remainder cycles through the format values 0, 1 and 2, so ids are compared across
    // formats as well as within one.
    AdTrack::StartOpportunity(static_cast<EAdFormat>(i % 3));
    // Each id is collected straight after its start, since the map keeps one entry per format;
    // after the loop only three would be left to compare.
    ids.insert(AdTrack::OptMap().at(static_cast<EAdFormat>(i % 3)).ID);
  }
  EXPECT_EQ(ids.size(), 500u);
}

TEST_F(AdTrackTest, TheProviderPropertyIsItsNameInSnakeCase) {
  // The providers are listed in the order of the expected properties. An underscore goes before
  // each inner capital, so MediationBidfloorSuper gives three words and "bidfloor" stays one.
  for (auto provider : {Quarn::EAdProvider::Default, Quarn::EAdProvider::MediationDefault, Quarn::EAdProvider::MediationBidfloor,
                        Quarn::EAdProvider::Direct, Quarn::EAdProvider::MediationBidfloorSuper}) {
    Quarn::AdProviderPropertyTracking::TrackAdProvider(provider);
  }
  EXPECT_EQ(analytics.properties,
            (std::vector<std::string>{"ad_provider=default", "ad_provider=mediation_default", "ad_provider=mediation_bidfloor",
                                      "ad_provider=direct", "ad_provider=mediation_bidfloor_super"}));
}

TEST_F(AdTrackTest, WithoutAnAnalyticsServiceARecordIsNotSentAndTheLookupSaysSo) {
  Platform::StaticState::ResetAll();  // a world where no analytics service registered
  // The reset drops the fixture's registration, so Track() finds no service, and the error comes
  // from that lookup. The fixture's recorder must then stay empty.
  TrackingScript_AdTrack().Track();
  EXPECT_TRUE(log.Has(Platform::LogKind::Error, "IAnalyticsTracking is null!"));
  EXPECT_TRUE(analytics.events.empty());
}

TEST_F(AdTrackTest, TheOlderRecordAndItsConverter) {
  Quarn::EventTracking_AdsTrack record;
  record.action_name = Quarn::EventTracking_AdsTrack::ACTION_NAME::load_fail;
  // The older record has format names of its own: RewardedVideo becomes reward_ads here, not the
  // rewarded_video of the newer record.
  record.ad_format = Quarn::AdTrackConverter::ToAdFormat(EAdFormat::RewardedVideo);
  record.ad_platform = Quarn::EventTracking_AdsTrack::Ad_Platform::Mediation;
  record.placement = "RW_HINT";
  record.request_attempts = "2";
  // Unlike the newer record, this one adds no connection, value or bid price by itself; only the
  // fields set above appear.
  EXPECT_EQ(Text(record), "ad_track action_name=load_fail ad_format=reward_ads ad_platform=Mediation placement=RW_HINT request_attempts=2");
  EXPECT_EQ(Quarn::AdTrackConverter::ToAdFormat(EAdFormat::Banner), Quarn::EventTracking_AdsTrack::Ad_Format::banner);
  try {
    // App-open ads have no counterpart in the older format, so the converter throws and names the
    // offending parameter. FAIL() covers the case in which it returns normally.
    Quarn::AdTrackConverter::ToAdFormat(EAdFormat::AppOpen);
    FAIL() << "no failure";
  } catch (const Quarn::ArgumentException& e) {
    EXPECT_EQ(e.ParamName(), "format");
  }
}

}  // namespace
