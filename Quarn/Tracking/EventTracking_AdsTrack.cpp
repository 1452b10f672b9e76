// The older ad record and its converter.
#include "Quarn/Tracking/EventTracking_AdsTrack.h"

#include "Quarn/ArgumentException.h"

namespace Quarn {

// Turns an ad record into an event name and a list of name and value texts, taking enum values by
// their registered names. The converter stands apart from the record's state: it only translates
// the SDK's ad format into the record's own enum. Its result is meant for the ad_format field that
// Parameters reads.
std::string EventTracking_AdsTrack::EventName() const { return Platform::Reflection::EnumText(Event_Name::ad_track); }

AnalyticsParameters EventTracking_AdsTrack::Parameters() const {
  using Platform::Reflection::EnumText;
  AnalyticsParameters parameters{{"action_name", EnumText(action_name)},
                                 {"ad_format", EnumText(ad_format)},
                                 {"ad_platform", EnumText(ad_platform)}};
  // The table holds pointers to the fields, so no text is copied until it is added. With only
  // placement set, the result has four parameters: the three names, then placement.
  for (const auto& [name, field] : {std::pair{"ad_source", &ad_source}, std::pair{"placement", &placement},
                                    std::pair{"status_internet", &status_internet}, std::pair{"ad_unit_name", &ad_unit_name},
                                    std::pair{"mediation_error_info", &mediation_error_info},
                                    std::pair{"network_error_info", &network_error_info},
                                    std::pair{"request_attempts", &request_attempts}}) {
    if (!field->empty()) parameters.emplace_back(name, *field);
  }
  return parameters;
}

EventTracking_AdsTrack::Ad_Format AdTrackConverter::ToAdFormat(EAdFormat format) {
  switch (format) {
    case EAdFormat::Interstitial: return EventTracking_AdsTrack::Ad_Format::inter;
    case EAdFormat::RewardedVideo: return EventTracking_AdsTrack::Ad_Format::reward_ads;
    case EAdFormat::Banner: return EventTracking_AdsTrack::Ad_Format::banner;
    // AppOpen and None come this way and reach the throw below.
    default: break;
  }
  throw ArgumentException("Specified argument was out of the range of valid values.", "format");
}

}  // namespace Quarn
