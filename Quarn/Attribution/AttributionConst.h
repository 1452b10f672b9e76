// Constants of the attribution module.
#pragma once

#include <string_view>

namespace Quarn::Attribution {

struct AttributionConst {
  // The tag of this module's lines in the SDK logger.
  static constexpr std::string_view DEBUG_TAG = "Attribution";
};

}  // namespace Quarn::Attribution
