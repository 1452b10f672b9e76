// Echo text of an analytics event.
#include "Quarn/AnalyticsModule/AnalyticsEcho.h"

#include <variant>

#include "Platform/Format.h"

namespace Quarn::AnalyticsModule {

std::string AnalyticsEcho::FormatValue(const AnalyticsParameter::Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
  return Platform::ToText(std::get<double>(value));
}

std::string AnalyticsEcho::Format(std::string_view eventName, const AnalyticsParameters& parameters) {
  std::string text = "[Analytics] LogEvent: " + std::string(eventName) + "\nParameters:";
  for (const auto& parameter : parameters) text += "\n  " + parameter.name + " : " + FormatValue(parameter.value);
  return text;
}

}  // namespace Quarn::AnalyticsModule
