// The "loading_screen" record: how long the loading screen took.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "TolpaArrow/Runtime/CoreSystem/Analytics/TrackingField.h"

namespace TolpaArrow::Analytics {

struct Feature_LOADING_SCREEN {
  static constexpr const char* EVENT_NAME = "loading_screen";
  // _end is numbered before _start in the event vocabulary.
  enum class ActionName : std::int32_t { NONE = 0, _end = 1, _start = 2 };

  ActionName action_name = ActionName::NONE;
  std::optional<std::string> duration;

  // Defined below, once the names of its enumerations are declared.
  TrackingFields Fields() const;
};

}  // namespace TolpaArrow::Analytics

TOLPA_ENUM_NAMES(TolpaArrow::Analytics::Feature_LOADING_SCREEN::ActionName,
                 {TolpaArrow::Analytics::Feature_LOADING_SCREEN::ActionName::NONE, "NONE"},
                 {TolpaArrow::Analytics::Feature_LOADING_SCREEN::ActionName::_end, "_end"},
                 {TolpaArrow::Analytics::Feature_LOADING_SCREEN::ActionName::_start, "_start"});

inline TolpaArrow::Analytics::TrackingFields TolpaArrow::Analytics::Feature_LOADING_SCREEN::Fields() const {
  return {{"eventName", EVENT_NAME}, TrackingField::Of("action_name", action_name),
          TrackingField::Of("duration", duration)};
}
