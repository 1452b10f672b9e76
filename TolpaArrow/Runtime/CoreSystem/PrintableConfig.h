// Base of the tunable records that print themselves as compact field-by-field JSON.
#pragma once

#include <string>

#include "Platform/Json/Json.h"

namespace TolpaArrow {

// Self is the record itself (struct InterAdsConfig : PrintableConfig<InterAdsConfig>) and has a Json::Schema.
template <typename Self>
class PrintableConfig {
 public:
  std::string ToString() const {
    return Platform::Json::ToJson(static_cast<const Self&>(*this), Platform::Json::Flavour::FieldBased);
  }

  bool operator==(const PrintableConfig&) const = default;
};

}  // namespace TolpaArrow
