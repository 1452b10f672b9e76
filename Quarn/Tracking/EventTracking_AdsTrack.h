// The SDK core's older ad record and its format converter; kept in the core, though nothing creates or
// sends them any more (TrackingScript_AdTrack took their place).
#pragma once

#include <cstdint>
#include <string>

#include "Platform/Reflection/EnumNames.h"
#include "Platform/Reflection/TypeName.h"
#include "Quarn/AdTypes.h"
#include "Quarn/Tracking/ITrackingScript.h"

namespace Quarn {

// Carries one ad step as public fields that the caller fills in before handing the record over.
// Being an ITrackingScript, it can be passed to AnalyticsTrackingUtility::LogEvent, and its event
// name and parameters are built from the fields' values at the time of the call. The enum texts
// come from the name tables after the class, so those tables and the enums have to change
// together.
class EventTracking_AdsTrack : public ITrackingScript {
 public:
  enum class Event_Name : std::int32_t { ad_track = 0 };
  // These identifiers are themselves the texts sent as action_name, so renaming one changes the
  // analytics data.
  enum class ACTION_NAME : std::int32_t { request = 0, load = 1, load_fail = 2, show = 3, show_fail = 4, click = 5 };
  enum class Ad_Format : std::int32_t { inter = 0, reward_ads = 1, banner = 2, open_ads = 3 };
  // Sent exactly as written, including the mixed case.
  enum class Ad_Platform : std::int32_t { otherMediation = 0, direct = 1, Mediation = 2 };

  // The three enum fields are sent even when never assigned: an untouched record reports request,
  // inter and otherMediation.
  ACTION_NAME action_name = ACTION_NAME::request;
  Ad_Format ad_format = Ad_Format::inter;
  Ad_Platform ad_platform = Ad_Platform::otherMediation;
  // From here on an empty text means "not set" and the parameter is left out.
  std::string ad_source;
  std::string placement;
  std::string status_internet;
  std::string ad_unit_name;
  std::string mediation_error_info;
  std::string network_error_info;
  // Held as text, so a count of zero is sent as "0" while an empty string sends nothing.
  std::string request_attempts;

  std::string EventName() const override;
  // The three names, then each text that is set.
  AnalyticsParameters Parameters() const override;
};

// EAdFormat and Ad_Format are declared independently, so a value has to go through this mapping
// and not through a cast.
class AdTrackConverter {
 public:
  // Interstitial, RewardedVideo and Banner; any other format is an ArgumentException naming "format".
  static EventTracking_AdsTrack::Ad_Format ToAdFormat(EAdFormat format);
};

}  // namespace Quarn

TOLPA_TYPE_NAME(Quarn::EventTracking_AdsTrack, "Quarn", "EventTracking_AdsTrack");
TOLPA_ENUM_NAMES(Quarn::EventTracking_AdsTrack::Event_Name, {Quarn::EventTracking_AdsTrack::Event_Name::ad_track, "ad_track"});
// A new enumerator needs its own pair here, otherwise EnumText has no name for it and gives its
// number.
TOLPA_ENUM_NAMES(Quarn::EventTracking_AdsTrack::ACTION_NAME,
                 {Quarn::EventTracking_AdsTrack::ACTION_NAME::request, "request"},
                 {Quarn::EventTracking_AdsTrack::ACTION_NAME::load, "load"},
                 {Quarn::EventTracking_AdsTrack::ACTION_NAME::load_fail, "load_fail"},
                 {Quarn::EventTracking_AdsTrack::ACTION_NAME::show, "show"},
                 {Quarn::EventTracking_AdsTrack::ACTION_NAME::show_fail, "show_fail"},
                 {Quarn::EventTracking_AdsTrack::ACTION_NAME::click, "click"});
TOLPA_ENUM_NAMES(Quarn::EventTracking_AdsTrack::Ad_Format, {Quarn::EventTracking_AdsTrack::Ad_Format::inter, "inter"},
                 {Quarn::EventTracking_AdsTrack::Ad_Format::reward_ads, "reward_ads"},
                 {Quarn::EventTracking_AdsTrack::Ad_Format::banner, "banner"},
                 {Quarn::EventTracking_AdsTrack::Ad_Format::open_ads, "open_ads"});
TOLPA_ENUM_NAMES(Quarn::EventTracking_AdsTrack::Ad_Platform,
                 {Quarn::EventTracking_AdsTrack::Ad_Platform::otherMediation, "otherMediation"},
                 {Quarn::EventTracking_AdsTrack::Ad_Platform::direct, "direct"},
                 {Quarn::EventTracking_AdsTrack::Ad_Platform::Mediation, "Mediation"});
