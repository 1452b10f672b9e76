// Indented JSON text of an SDK's answer, as the developer console shows it.
#pragma once

#include <string>
#include <string_view>

#include "Platform/Json/Json.h"

namespace Quarn::Attribution {

struct JsonTextUtility {
  // Maps and lists nested deeper than this are written as "{...}" and "[...]".
  static constexpr int MAX_DEPTH = 32;

  // Two blanks more per level, one entry a line; a missing or empty map is "{}", while an empty map or list
  // inside it is its bracket, a line break and the closing bracket at its own indent.
  static std::string PrettyFormatJson(const Platform::Json::Value& map);
  // Backslash, double quote, line feed, carriage return and tab, in that order.
  static std::string EscapeJsonString(std::string_view text);
};

}  // namespace Quarn::Attribution
