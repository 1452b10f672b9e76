// One user property for the analytics SDK: which property (its member name is the property's name) and its text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "TolpaArrow/Runtime/CoreSystem/Analytics/TrackingField.h"

namespace TolpaArrow::Analytics {

// Names the user properties and pairs one of them with its text. TolpaArrowTracker builds a list
// of such pairs, and TrackerController reads each through Fields() and passes it to the SDK as a
// name and a value.
enum class USER_PROPERTIES_TYPE : std::int32_t {
  unlock_level = 0,
  hard_currency_current = 1,
  soft_currency_current = 2,
  status_internet = 3,
  device_ram = 4,
  device_chip = 5,
  device_capacity = 6,
  device_dpi = 7
};

struct USER_PROPERTIES {
  // There is no NONE among the properties: the default is a real one, so the creator has to
  // choose.
  USER_PROPERTIES_TYPE user_properties = USER_PROPERTIES_TYPE::unlock_level;
  std::optional<std::string> value;

  // Defined below, once the names of its enumerations are declared.
  TrackingFields Fields() const;
};

}  // namespace TolpaArrow::Analytics

// These texts are the property names the SDK receives, so changing one starts a different
// property.
TOLPA_ENUM_NAMES(TolpaArrow::Analytics::USER_PROPERTIES_TYPE,
                 {TolpaArrow::Analytics::USER_PROPERTIES_TYPE::unlock_level, "unlock_level"},
                 {TolpaArrow::Analytics::USER_PROPERTIES_TYPE::hard_currency_current, "hard_currency_current"},
                 {TolpaArrow::Analytics::USER_PROPERTIES_TYPE::soft_currency_current, "soft_currency_current"},
                 {TolpaArrow::Analytics::USER_PROPERTIES_TYPE::status_internet, "status_internet"},
                 {TolpaArrow::Analytics::USER_PROPERTIES_TYPE::device_ram, "device_ram"},
                 {TolpaArrow::Analytics::USER_PROPERTIES_TYPE::device_chip, "device_chip"},
                 {TolpaArrow::Analytics::USER_PROPERTIES_TYPE::device_capacity, "device_capacity"},
                 {TolpaArrow::Analytics::USER_PROPERTIES_TYPE::device_dpi, "device_dpi"});

inline TolpaArrow::Analytics::TrackingFields TolpaArrow::Analytics::USER_PROPERTIES::Fields() const {
  // Unlike the event records, this list has no "eventName". The order is fixed because
  // TrackerController::SetUserProperties reads the two entries by index, name first.
  return {TrackingField::Of("user_properties", user_properties), TrackingField::Of("value", value)};
}
