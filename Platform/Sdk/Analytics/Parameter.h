// A named parameter of an analytics event: a text, an integer or a double.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace Platform::Sdk::Analytics {

struct Parameter {
  using Value = std::variant<std::string, std::int64_t, double>;

  Parameter(std::string_view name_, std::string_view text) : name(name_), value(std::string(text)) {}
  Parameter(std::string_view name_, const char* text) : name(name_), value(std::string(text ? text : "")) {}
  Parameter(std::string_view name_, std::int64_t number) : name(name_), value(number) {}
  Parameter(std::string_view name_, int number) : name(name_), value(static_cast<std::int64_t>(number)) {}
  Parameter(std::string_view name_, double number) : name(name_), value(number) {}

  std::string name;
  Value value;
};

}  // namespace Platform::Sdk::Analytics
