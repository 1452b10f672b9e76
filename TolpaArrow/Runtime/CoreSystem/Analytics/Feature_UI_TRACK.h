// The "ui_track" record; declared for the event vocabulary, nothing in the game sends it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "TolpaArrow/Runtime/CoreSystem/Analytics/TrackingField.h"
#include "TolpaArrow/Runtime/CoreSystem/Analytics/TrackingFlags.h"

namespace TolpaArrow::Analytics {

struct Feature_UI_TRACK {
  static constexpr const char* EVENT_NAME = "ui_track";
  enum class ActionName : std::int32_t { NONE = 0, _click = 1 };

  std::optional<std::string> button_name;
  TrackAction action_type = TrackAction::NONE;
  ActionName action_name = ActionName::NONE;
  std::optional<std::string> placement;

  // Defined below, once the names of its enumerations are declared.
  TrackingFields Fields() const;
};

}  // namespace TolpaArrow::Analytics

TOLPA_ENUM_NAMES(TolpaArrow::Analytics::Feature_UI_TRACK::ActionName,
                 {TolpaArrow::Analytics::Feature_UI_TRACK::ActionName::NONE, "NONE"},
                 {TolpaArrow::Analytics::Feature_UI_TRACK::ActionName::_click, "_click"});

inline TolpaArrow::Analytics::TrackingFields TolpaArrow::Analytics::Feature_UI_TRACK::Fields() const {
  return {{"eventName", EVENT_NAME}, TrackingField::Of("button_name", button_name),
          TrackingField::Of("action_type", action_type), TrackingField::Of("action_name", action_name),
          TrackingField::Of("placement", placement)};
}
