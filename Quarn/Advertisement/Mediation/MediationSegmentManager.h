// The audience segments of the bid-floor mode: this run's waterfall type per full-screen format, chosen
// from the eCPM of the last ad each format loaded in an earlier run (or the remote default type), told
// to the mediation SDK as segments before it initialises, and pricing the ladders' units. Static state,
// reset with the static state.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Sdk/Mediation/SegmentCollection.h"
#include "Quarn/AdTypes.h"
#include "Quarn/Advertisement/Mediation/EWaterfallType.h"

namespace Quarn::Advertisement::Mediation {

class MediationSegmentManager {
 public:
  static constexpr int INTER_DEFAULT_SEGMENT_KEY = 8601;
  static constexpr int INTER_BIDFLOOR_SEGMENT_KEY = 8602;
  static constexpr int REWARDED_DEFAULT_SEGMENT_KEY = 8301;
  static constexpr int REWARDED_BIDFLOOR_SEGMENT_KEY = 8302;

  // The segment values of a type: Default1 and Wf1 [1], Wf2 [2] ... Wf6 [6]; none for None and Default.
  static const std::vector<int>* SegmentValues(EWaterfallType waterfallType);

  // With the remote "mediation_segment_permission" exactly "1": picks both types and, when one of them is
  // neither None nor Default, sends the segments to the SDK. Otherwise nothing changes.
  static void UpdateSegmentCollection();
  // One segment; another format than interstitial or rewarded, or a type without values, is a misuse
  // (ArgumentException).
  static Platform::Sdk::Mediation::Segment GetMediationSegment(EAdFormat adFormat, EWaterfallType waterfallType);
  // The unit's floor for this run's type of its format; -1 for other formats.
  static double GetFloor(std::string_view adUnitId, EAdFormat adFormat);
  // The console's segment report.
  static std::string GetDebugInfo();

  static EWaterfallType InterstitialWaterfallType() { return Data().interstitialWaterfallType; }
  static EWaterfallType RewardedWaterfallType() { return Data().rewardedWaterfallType; }
  // The collection last sent to the SDK; none before.
  static const std::optional<Platform::Sdk::Mediation::SegmentCollection>& SegmentCollection() { return Data().segmentCollection; }

 private:
  struct State {
    EWaterfallType interstitialWaterfallType = EWaterfallType::None;
    EWaterfallType rewardedWaterfallType = EWaterfallType::None;
    std::optional<Platform::Sdk::Mediation::SegmentCollection> segmentCollection;
  };
  static State& Data();
  static EWaterfallType ChooseType(EAdFormat format, EWaterfallType defaultType);
};

}  // namespace Quarn::Advertisement::Mediation
