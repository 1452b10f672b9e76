// The game's own "ad_track" record; declared for the event vocabulary, the ad events go through the SDK's record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "TolpaArrow/Runtime/CoreSystem/Analytics/TrackingField.h"
#include "TolpaArrow/Runtime/CoreSystem/Analytics/TrackingFlags.h"

namespace TolpaArrow::Analytics {

// Carries one ad event as optional texts and two enumerations, and Fields() flattens it into the
// list of names and texts that TrackerController::ToEvent turns into an SDK event. Every member
// starts unset, as an empty optional or as NONE, and ToEvent drops both, so only the members a
// caller fills become parameters.
struct Feature_AD_TRACK {
  static constexpr const char* EVENT_NAME = "ad_track";
  // The enumerator names themselves are sent as text, leading underscore included.
  enum class ActionName : std::int32_t { NONE = 0, _click = 1, _load = 2, _request = 3, _load_fail = 4, _show = 5 };

  std::optional<std::string> ad_format;
  std::optional<std::string> ad_unit_name;
  std::optional<std::string> network_error_info;
  std::optional<std::string> ad_platform;
  std::optional<std::string> placement;
  std::optional<std::string> ad_source;
  // Three states rather than a bool, so that unset is left out while no is still sent as "_0".
  TrackFlag status_internet = TrackFlag::NONE;
  std::optional<std::string> mediation_error_info;
  ActionName action_name = ActionName::NONE;

  // Defined below, once the names of its enumerations are declared.
  TrackingFields Fields() const;
};

}  // namespace TolpaArrow::Analytics

// TrackingField::Of takes only enumerations that have names, so this table must stand before the
// body of Fields().
TOLPA_ENUM_NAMES(TolpaArrow::Analytics::Feature_AD_TRACK::ActionName,
                 {TolpaArrow::Analytics::Feature_AD_TRACK::ActionName::NONE, "NONE"},
                 {TolpaArrow::Analytics::Feature_AD_TRACK::ActionName::_click, "_click"},
                 {TolpaArrow::Analytics::Feature_AD_TRACK::ActionName::_load, "_load"},
                 {TolpaArrow::Analytics::Feature_AD_TRACK::ActionName::_request, "_request"},
                 {TolpaArrow::Analytics::Feature_AD_TRACK::ActionName::_load_fail, "_load_fail"},
                 {TolpaArrow::Analytics::Feature_AD_TRACK::ActionName::_show, "_show"});

inline TolpaArrow::Analytics::TrackingFields TolpaArrow::Analytics::Feature_AD_TRACK::Fields() const {
  // "eventName" must stay first, because ToEvent takes the first value left as the event name.
  // With only placement "Home" and action_name _show set, the event is "ad_track" with
  // placement=Home, then action_name=_show.
  return {{"eventName", EVENT_NAME},
          TrackingField::Of("ad_format", ad_format),
          TrackingField::Of("ad_unit_name", ad_unit_name),
          TrackingField::Of("network_error_info", network_error_info),
          TrackingField::Of("ad_platform", ad_platform),
          TrackingField::Of("placement", placement),
          TrackingField::Of("ad_source", ad_source),
          TrackingField::Of("status_internet", status_internet),
          TrackingField::Of("mediation_error_info", mediation_error_info),
          TrackingField::Of("action_name", action_name)};
}
