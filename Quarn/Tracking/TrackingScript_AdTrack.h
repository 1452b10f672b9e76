// The "ad_track" analytics record: one step in the life of an ad (opportunity, request, load, show,
// click ...), filled by the ad module and sent once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Platform/Reflection/EnumNames.h"
#include "Platform/Reflection/TypeName.h"
#include "Quarn/AdTypes.h"
#include "Quarn/Tracking/EAdPlatform.h"
#include "Quarn/Tracking/TrackingScriptBase.h"

namespace Quarn {

class TrackingScript_AdTrack : public TrackingScriptBase {
 public:
  static constexpr std::string_view EVENT_NAME = "ad_track";

  // The vocabulary of "action_name".
  enum class ACTION_NAME : std::int32_t {
    opportunity = 0,
    request = 1,
    load_fail = 2,
    sdk_success = 3,
    load_success = 4,
    show = 5,
    show_fail = 6,
    show_success = 7,
    show_end = 8,
    click = 9
  };

  ACTION_NAME action_name = ACTION_NAME::opportunity;
  EAdFormat ad_format = EAdFormat::Interstitial;
  EAdPlatform ad_platform = EAdPlatform::Mediation;
  std::string ad_unit_id;
  std::string ad_network;
  std::string placement;
  std::string opportunity_id;
  std::string network_error_info;
  std::string mediation_error_info;
  double value = 0;
  double bid_price = 0;
  std::string waterfall_name;
  // In the order the keys were first added.
  std::vector<std::pair<std::string, std::string>> additional_info;

  void AddAdInfo(EAdFormat adFormat, std::string_view adUnitId, std::string_view placementName, EAdPlatform adPlatform,
                 std::string_view adNetwork);
  TrackingScript_AdTrack& AddBidPrice(double bidPrice);
  TrackingScript_AdTrack& AddWaterfallName(std::string_view waterfallName);
  // A key already present: an error line, and the new value replaces the old in its place.
  TrackingScript_AdTrack& AddAdditionalInfo(std::string_view key, std::string_view infoValue);

  std::string EventName() const override { return std::string(EVENT_NAME); }
  // Built fresh at each call: action, format, platform (only Direct), the texts that are set, the
  // connection, value and bid price, waterfall, then the additional entries.
  AnalyticsParameters Parameters() const override;
  // "1" when the device reports any network reachability, "0" when none.
  static std::string CheckInternet();
};

}  // namespace Quarn

TOLPA_TYPE_NAME(Quarn::TrackingScript_AdTrack, "Quarn", "TrackingScript_AdTrack");
TOLPA_ENUM_NAMES(Quarn::TrackingScript_AdTrack::ACTION_NAME,
                 {Quarn::TrackingScript_AdTrack::ACTION_NAME::opportunity, "opportunity"},
                 {Quarn::TrackingScript_AdTrack::ACTION_NAME::request, "request"},
                 {Quarn::TrackingScript_AdTrack::ACTION_NAME::load_fail, "load_fail"},
                 {Quarn::TrackingScript_AdTrack::ACTION_NAME::sdk_success, "sdk_success"},
                 {Quarn::TrackingScript_AdTrack::ACTION_NAME::load_success, "load_success"},
                 {Quarn::TrackingScript_AdTrack::ACTION_NAME::show, "show"},
                 {Quarn::TrackingScript_AdTrack::ACTION_NAME::show_fail, "show_fail"},
                 {Quarn::TrackingScript_AdTrack::ACTION_NAME::show_success, "show_success"},
                 {Quarn::TrackingScript_AdTrack::ACTION_NAME::show_end, "show_end"},
                 {Quarn::TrackingScript_AdTrack::ACTION_NAME::click, "click"});
