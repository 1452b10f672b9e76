// Echo text of an analytics event.
#include "Quarn/AnalyticsModule/AnalyticsEcho.h"

#include <variant>

#include "Platform/Format.h"

namespace Quarn::AnalyticsModule {
namespace {

// Turns an event and its parameters into readable text by walking the value's variant. Format
// writes a line per parameter through FormatValue, which hands maps to FormatMap, and FormatMap
// calls FormatValue again for each entry, so nested values come out at their full depth.
std::string FormatMap(const Platform::Sdk::Analytics::ParameterMap& map) {
  std::string text = "{ ";
  for (std::size_t i = 0; i < map.size(); ++i) {
    text += (i ? ", " : "") + map[i].first + ": " + AnalyticsEcho::FormatValue(map[i].second);
  }
  return text + " }";
}

}  // namespace

std::string AnalyticsEcho::FormatValue(const AnalyticsParameter::Value& value) {
  if (value.IsNone()) return "null";
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
  if (const auto* number = std::get_if<double>(&value)) return Platform::ToText(*number);
  if (const auto* map = std::get_if<Platform::Sdk::Analytics::ParameterMap>(&value)) return FormatMap(*map);
  // The last alternative is taken without a test, so std::get throws std::bad_variant_access for a
  // type not handled above; a new alternative needs its own branch before this line.
  const auto& maps = std::get<Platform::Sdk::Analytics::ParameterMapList>(value);
  std::string text = "[ ";
  // The comma goes before each map but the first: two maps with a = 1 and b = 2 give "[ { a: 1 },
  // { b: 2 } ]".
  for (std::size_t i = 0; i < maps.size(); ++i) text += (i ? ", " : "") + FormatMap(maps[i]);
  return text + " ]";
}

std::string AnalyticsEcho::Format(std::string_view eventName, const AnalyticsParameters& parameters) {
  std::string text = "[Analytics] LogEvent: " + std::string(eventName) + "\nParameters:";
  for (const auto& parameter : parameters) text += "\n  " + parameter.name + " : " + FormatValue(parameter.value);
  return text;
}

}  // namespace Quarn::AnalyticsModule
