// The "ad_track" record's parameters.
#include "Quarn/Tracking/TrackingScript_AdTrack.h"

#include <algorithm>

#include "Platform/Device/DeviceInfo.h"
#include "Quarn/Debugger.h"
#include "Quarn/Tracking/EAdFormatExtension.h"

namespace Quarn {

// Fills an ad record and turns it into event parameters. The setters only store into the record's
// fields, and Parameters reads them when the record is sent, so whatever should be reported has to
// be set before Track. The later setters return the record and can be chained; this one returns
// nothing.
void TrackingScript_AdTrack::AddAdInfo(EAdFormat adFormat, std::string_view adUnitId, std::string_view placementName,
                                       EAdPlatform adPlatform, std::string_view adNetwork) {
  ad_format = adFormat;
  ad_unit_id = std::string(adUnitId);
  placement = std::string(placementName);
  ad_platform = adPlatform;
  ad_network = std::string(adNetwork);
}

TrackingScript_AdTrack& TrackingScript_AdTrack::AddBidPrice(double bidPrice) {
  bid_price = bidPrice;
  return *this;
}

TrackingScript_AdTrack& TrackingScript_AdTrack::AddWaterfallName(std::string_view waterfallName) {
  waterfall_name = std::string(waterfallName);
  return *this;
}

TrackingScript_AdTrack& TrackingScript_AdTrack::AddAdditionalInfo(std::string_view key, std::string_view infoValue) {
  // A linear search over a vector instead of a map, because the entries are sent in the order they
  // were added.
  auto found = std::find_if(additional_info.begin(), additional_info.end(), [&](const auto& entry) { return entry.first == key; });
  if (found != additional_info.end()) {
    Debugger::LogError("Additional info already contains key: " + std::string(key));
    // Overwritten in place, so the key keeps its position: adding a=1, b=2, a=3 sends a=3, then
    // b=2.
    found->second = std::string(infoValue);
  } else {
    additional_info.emplace_back(std::string(key), std::string(infoValue));
  }
  return *this;
}

AnalyticsParameters TrackingScript_AdTrack::Parameters() const {
  AnalyticsParameters parameters;
  // An empty text field sends no parameter at all. The additional entries do not pass through here
  // and are sent even when empty.
  const auto text = [&](std::string_view name, const std::string& field) {
    if (!field.empty()) parameters.emplace_back(name, field);
  };
  parameters.emplace_back("action_name", Platform::Reflection::EnumText(action_name));
  parameters.emplace_back("ad_format", EAdFormatExtension::ToTrackingString(ad_format));
  // Mediation is left out, so an event without this parameter means Mediation.
  if (ad_platform != EAdPlatform::Mediation) parameters.emplace_back("ad_platform", Platform::Reflection::EnumText(ad_platform));
  text("ad_unit_id", ad_unit_id);
  text("ad_network", ad_network);
  text("placement", placement);
  text("opportunity_id", opportunity_id);
  text("network_error_info", network_error_info);
  text("mediation_error_info", mediation_error_info);
  // Read while the parameters are built, so it tells the connection at sending time, not when the
  // ad step happened.
  parameters.emplace_back("status_internet", CheckInternet());
  // Numbers have no unset state here: an untouched value or bid price is sent as 0.
  parameters.emplace_back("value", value);
  parameters.emplace_back("bid_price", bid_price);
  text("waterfall_name", waterfall_name);
  for (const auto& [key, entry] : additional_info) parameters.emplace_back(key, entry);
  return parameters;
}

std::string TrackingScript_AdTrack::CheckInternet() {
  return Platform::Device::Info().reachability == Platform::NetworkReachability::NotReachable ? "0" : "1";
}

}  // namespace Quarn
