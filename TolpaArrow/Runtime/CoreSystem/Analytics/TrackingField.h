// One field of a game analytics record as the tracker reads it: its name and its value text, none when unset.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Reflection/EnumNames.h"

namespace TolpaArrow::Analytics {

struct TrackingField {
  std::string_view name;
  std::optional<std::string> text;

  // An enumeration field: the name of its value.
  template <Platform::Reflection::NamedEnum E>
  static TrackingField Of(std::string_view name, E value) {
    return {name, Platform::Reflection::EnumText(value)};
  }
  static TrackingField Of(std::string_view name, const std::optional<std::string>& text) { return {name, text}; }
};

// A record's fields in declaration order; the first is always "eventName".
using TrackingFields = std::vector<TrackingField>;

}  // namespace TolpaArrow::Analytics
