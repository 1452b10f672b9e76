// A named parameter of an analytics event: none, a text, an integer, a double, a map from text to value,
// or a list of such maps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Platform::Sdk::Analytics {

struct ParameterValue;
// Entries in the order given (keys are meant to be distinct; the report keeps the last of a repeated key).
using ParameterMap = std::vector<std::pair<std::string, ParameterValue>>;
using ParameterMapList = std::vector<ParameterMap>;

// std::monostate is "none".
struct ParameterValue : std::variant<std::monostate, std::string, std::int64_t, double, ParameterMap, ParameterMapList> {
  using variant::variant;
  ParameterValue(int number) : variant(static_cast<std::int64_t>(number)) {}
  ParameterValue(const char* text) : variant(std::string(text ? text : "")) {}
  ParameterValue(std::nullptr_t) : variant() {}
  bool IsNone() const { return std::holds_alternative<std::monostate>(*this); }
};

struct Parameter {
  using Value = ParameterValue;
  using Map = ParameterMap;
  using MapList = ParameterMapList;

  Parameter(std::string_view name_, std::string_view text) : name(name_), value(std::string(text)) {}
  Parameter(std::string_view name_, const char* text) : name(name_), value(std::string(text ? text : "")) {}
  Parameter(std::string_view name_, std::int64_t number) : name(name_), value(number) {}
  Parameter(std::string_view name_, int number) : name(name_), value(static_cast<std::int64_t>(number)) {}
  Parameter(std::string_view name_, double number) : name(name_), value(number) {}
  Parameter(std::string_view name_, Map map) : name(name_), value(std::move(map)) {}
  Parameter(std::string_view name_, MapList maps) : name(name_), value(std::move(maps)) {}
  Parameter(std::string_view name_, std::nullptr_t) : name(name_) {}

  std::string name;
  Value value;
};

}  // namespace Platform::Sdk::Analytics
