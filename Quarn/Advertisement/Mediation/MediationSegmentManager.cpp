// Waterfall types and segments.
#include "Quarn/Advertisement/Mediation/MediationSegmentManager.h"

#include "Platform/Format.h"
#include "Platform/Sdk/Mediation/IMediationSdk.h"
#include "Platform/StaticState.h"
#include "Quarn/ArgumentException.h"
#include "Quarn/Advertisement/Mediation/AdRevenueLoadedProvider.h"
#include "Quarn/Advertisement/Mediation/AdText.h"
#include "Quarn/Advertisement/Mediation/OrderedMap.h"
#include "Quarn/Advertisement/Mediation/RemoteConfigHelper.h"
#include "Quarn/Advertisement/Mediation/WaterfallManager.h"
#include "Quarn/Tracking/RemoteConfigUtility.h"
#include "Quarn/Advertisement/Mediation/ClassUtility.h"

namespace Quarn::Advertisement::Mediation {
namespace {

using Platform::Sdk::Mediation::Segment;

// Turns each full-screen format's last loaded revenue into a waterfall type, and the types into
// segments for the SDK. UpdateSegmentCollection writes the shared State; GetFloor and GetDebugInfo
// only read it, so until an update has passed the permission switch they work with None for both
// formats. This table decides which types can become a segment at all: one without an entry has no
// values, and GetMediationSegment rejects it.
const OrderedMap<EWaterfallType, std::vector<int>>& SegmentValueMap() {
  static const auto map = [] {
    OrderedMap<EWaterfallType, std::vector<int>> values;
    values.Set(EWaterfallType::Default1, {1});
    values.Set(EWaterfallType::Wf1, {1});
    values.Set(EWaterfallType::Wf2, {2});
    values.Set(EWaterfallType::Wf3, {3});
    values.Set(EWaterfallType::Wf4, {4});
    values.Set(EWaterfallType::Wf5, {5});
    values.Set(EWaterfallType::Wf6, {6});
    return values;
  }();
  return map;
}

}  // namespace

MediationSegmentManager::State& MediationSegmentManager::Data() {
  static State state;
  // Registered once, after the state exists. The reset assigns in place, so references returned
  // earlier stay valid but see the cleared values.
  static Platform::StaticStateRegistration reset("Quarn.Advertisement.Mediation.MediationSegmentManager", [] { Data() = State{}; });
  return state;
}

const std::vector<int>* MediationSegmentManager::SegmentValues(EWaterfallType waterfallType) {
  return SegmentValueMap().Find(waterfallType);
}

EWaterfallType MediationSegmentManager::ChooseType(EAdFormat format, EWaterfallType defaultType) {
  // The test is for presence, not size: a stored 0 would still go through the floor table, and
  // only a missing value selects defaultType.
  const auto last = AdRevenueLoadedProvider::GetLastRevenueLoaded(format);
  // The stored value is finite and within float's range, or it counts as absent.
  return last ? WaterfallManager::GetWaterFall(format, static_cast<float>(*last)) : defaultType;
}

void MediationSegmentManager::UpdateSegmentCollection() {
  // A missing key reads as "0", which leaves the types and the last collection as they were.
  const std::string permission = RemoteConfigUtility::GetRemoteConfigData(RemoteConfigHelper::MEDIATION_SEGMENT_PERMISSION_KEY, "0");
  if (!AdText::ParseSwitch(RemoteConfigHelper::MEDIATION_SEGMENT_PERMISSION_KEY, permission)) return;
  const EWaterfallType defaultType = RemoteConfigHelper::GetDefaultWaterFallType();
  State& state = Data();
  Platform::Sdk::Mediation::SegmentCollection collection;
  const auto add = [&](EAdFormat format, EWaterfallType type) {
    // None and Default have no segment values, so passing them on would make GetMediationSegment
    // throw.
    if (type != EWaterfallType::None && type != EWaterfallType::Default) collection.AddSegment(GetMediationSegment(format, type));
  };
  // The types are stored even when no segment results, because GetFloor prices by them. With
  // interstitial Wf3 and rewarded Default, the collection holds one segment, key 8602 with [3].
  state.interstitialWaterfallType = ChooseType(EAdFormat::Interstitial, defaultType);
  add(EAdFormat::Interstitial, state.interstitialWaterfallType);
  state.rewardedWaterfallType = ChooseType(EAdFormat::RewardedVideo, defaultType);
  add(EAdFormat::RewardedVideo, state.rewardedWaterfallType);
  if (collection.Empty()) return;
  // Copied before the move below, so the state keeps its own collection for the debug report.
  state.segmentCollection = collection;
  Platform::Sdk::Mediation::IMediationSdk::Current().SetSegmentCollection(std::move(collection));
}

Segment MediationSegmentManager::GetMediationSegment(EAdFormat adFormat, EWaterfallType waterfallType) {
  const bool interstitial = adFormat == EAdFormat::Interstitial;
  if (!interstitial && adFormat != EAdFormat::RewardedVideo) {
    throw ArgumentException("Specified argument was out of the range of valid values.", "adFormat");
  }
  const std::vector<int>* values = SegmentValues(waterfallType);
  if (!values) throw ArgumentException("The waterfall type has no segment values.", "waterfallType");
  // Default1 and Wf1 both carry the value 1, so the key tells them apart: for rewarded, Default1
  // gives 8301 with [1] and Wf1 gives 8302 with [1].
  int key;
  if (waterfallType == EWaterfallType::Default1) {
    key = interstitial ? INTER_DEFAULT_SEGMENT_KEY : REWARDED_DEFAULT_SEGMENT_KEY;
  } else {
    key = interstitial ? INTER_BIDFLOOR_SEGMENT_KEY : REWARDED_BIDFLOOR_SEGMENT_KEY;
  }
  return Segment{key, *values};
}

double MediationSegmentManager::GetFloor(std::string_view adUnitId, EAdFormat adFormat) {
  if (adFormat == EAdFormat::Interstitial) return WaterfallManager::GetFloor(adUnitId, Data().interstitialWaterfallType);
  if (adFormat == EAdFormat::RewardedVideo) return WaterfallManager::GetFloor(adUnitId, Data().rewardedWaterfallType);
  return -1;
}

std::string MediationSegmentManager::GetDebugInfo() {
  const State& state = Data();
  return Platform::Format("Interstitial Waterfall Type: {0}", Platform::Reflection::EnumText(state.interstitialWaterfallType)) +
         Platform::Format("\nRewarded Waterfall Type: {0}", Platform::Reflection::EnumText(state.rewardedWaterfallType)) +
         "\nSegment Collection: " + (state.segmentCollection ? ClassUtility::GetStringDebugData(*state.segmentCollection) : std::string("null"));
}

}  // namespace Quarn::Advertisement::Mediation
