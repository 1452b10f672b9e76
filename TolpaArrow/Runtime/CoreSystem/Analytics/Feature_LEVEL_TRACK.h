// The "level_track" record: level start, revive and end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "TolpaArrow/Runtime/CoreSystem/Analytics/TrackingField.h"
#include "TolpaArrow/Runtime/CoreSystem/Analytics/TrackingFlags.h"

namespace TolpaArrow::Analytics {

// Carries one step in the life of a level, from its start through a revive to its end, in a single
// record shared by all of these. A caller fills only the members that fit its step, and Fields()
// lists every member after the event name. TrackerController::ToEvent then drops the unset ones,
// so a start event carries no result or duration.
struct Feature_LEVEL_TRACK {
  static constexpr const char* EVENT_NAME = "level_track";
  // The name says what happened and ActionType below says which phase it belongs to: a revive, for
  // example, is sent as _revive with type _action.
  enum class ActionName : std::int32_t { NONE = 0, _start = 1, _revive = 2, _end = 3, _surrender = 4 };
  enum class ActionType : std::int32_t { NONE = 0, _start = 1, _action = 2, _end = 3 };
  // NONE stands for a level still running, so start and revive events carry no result.
  enum class Result : std::int32_t { NONE = 0, _win = 1, _lose = 2 };

  ActionName action_name = ActionName::NONE;
  ActionType action_type = ActionType::NONE;
  std::optional<std::string> mode;
  std::optional<std::string> step;
  // The level number as text; the record neither shifts nor checks it.
  std::optional<std::string> level;
  std::optional<std::string> revive_reason;
  std::optional<std::string> revive_type;
  std::optional<std::string> duration;
  Result result = Result::NONE;
  // NONE keeps the flag out of events where it has no meaning; at the end of a level it is set to
  // _1 or _0, so a no is reported too.
  TrackFlag is_use_booster = TrackFlag::NONE;
  // An empty text differs from an unset one here: the empty text is sent as a parameter, the unset
  // one is not.
  std::optional<std::string> lose_reason;
  TrackFlag is_view_ads = TrackFlag::NONE;

  // Defined below, once the names of its enumerations are declared.
  TrackingFields Fields() const;
};

}  // namespace TolpaArrow::Analytics

// Each enumeration of the record needs its own table before Fields(), since TrackingField::Of
// finds the text of a value through it.
TOLPA_ENUM_NAMES(TolpaArrow::Analytics::Feature_LEVEL_TRACK::ActionName,
                 {TolpaArrow::Analytics::Feature_LEVEL_TRACK::ActionName::NONE, "NONE"},
                 {TolpaArrow::Analytics::Feature_LEVEL_TRACK::ActionName::_start, "_start"},
                 {TolpaArrow::Analytics::Feature_LEVEL_TRACK::ActionName::_revive, "_revive"},
                 {TolpaArrow::Analytics::Feature_LEVEL_TRACK::ActionName::_end, "_end"},
                 {TolpaArrow::Analytics::Feature_LEVEL_TRACK::ActionName::_surrender, "_surrender"});
TOLPA_ENUM_NAMES(TolpaArrow::Analytics::Feature_LEVEL_TRACK::ActionType,
                 {TolpaArrow::Analytics::Feature_LEVEL_TRACK::ActionType::NONE, "NONE"},
                 {TolpaArrow::Analytics::Feature_LEVEL_TRACK::ActionType::_start, "_start"},
                 {TolpaArrow::Analytics::Feature_LEVEL_TRACK::ActionType::_action, "_action"},
                 {TolpaArrow::Analytics::Feature_LEVEL_TRACK::ActionType::_end, "_end"});
TOLPA_ENUM_NAMES(TolpaArrow::Analytics::Feature_LEVEL_TRACK::Result,
                 {TolpaArrow::Analytics::Feature_LEVEL_TRACK::Result::NONE, "NONE"},
                 {TolpaArrow::Analytics::Feature_LEVEL_TRACK::Result::_win, "_win"},
                 {TolpaArrow::Analytics::Feature_LEVEL_TRACK::Result::_lose, "_lose"});

inline TolpaArrow::Analytics::TrackingFields TolpaArrow::Analytics::Feature_LEVEL_TRACK::Fields() const {
  // A new member must be added here as well, or it is never sent.
  return {{"eventName", EVENT_NAME},
          TrackingField::Of("action_name", action_name),
          TrackingField::Of("action_type", action_type),
          TrackingField::Of("mode", mode),
          TrackingField::Of("step", step),
          TrackingField::Of("level", level),
          TrackingField::Of("revive_reason", revive_reason),
          TrackingField::Of("revive_type", revive_type),
          TrackingField::Of("duration", duration),
          TrackingField::Of("result", result),
          TrackingField::Of("is_use_booster", is_use_booster),
          TrackingField::Of("lose_reason", lose_reason),
          TrackingField::Of("is_view_ads", is_view_ads)};
}
