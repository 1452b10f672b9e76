// A console row: a name and its value as text.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace Quarn {

struct DebuggerField {
  DebuggerField() = default;
  DebuggerField(std::string name, std::optional<std::string> value) : Name(std::move(name)), Value(std::move(value)) {}

  std::string Name;
  std::optional<std::string> Value;  // none: the value is not there
};

}  // namespace Quarn
