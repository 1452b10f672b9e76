// A console button: its label and what pressing it does.
#pragma once

#include <functional>
#include <string>
#include <utility>

namespace Quarn {

struct DebuggerButton {
  DebuggerButton() = default;
  DebuggerButton(std::string name, std::function<void()> action) : Name(std::move(name)), Action(std::move(action)) {}

  std::string Name;
  std::function<void()> Action;  // may be empty
};

}  // namespace Quarn
