// DebugOptions: the in-game debug options package: named options in categories (actions, read-only
// texts, integer fields), ordered by category (as first added), then sort priority, then as added, and
// shown in the developer overlay's "Debug Options" panel (so only in developer mode).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct DebugOption {
  enum class Kind { Action, Text, Integer };

  std::string name;
  std::string category;
  int sortPriority = 0;
  Kind kind = Kind::Action;
  std::function<void()> action;            // Action
  std::function<std::string()> text;       // Text: read at every drawing
  std::function<int()> getValue;           // Integer: read at every drawing
  std::function<void(int)> setValue;       // Integer: a new value entered

  static DebugOption Action(std::string name, std::string category, std::function<void()> action, int sortPriority = 0);
  static DebugOption Text(std::string name, std::string category, std::function<std::string()> text, int sortPriority = 0);
  static DebugOption Integer(std::string name, std::string category, std::function<int()> get,
                             std::function<void(int)> set, int sortPriority = 0);
};

class DebugOptions {
 public:
  static constexpr const char* PANEL_NAME = "Debug Options";

  // A second option of a name already taken is refused with an error line.
  static bool AddOption(DebugOption option);
  static void RemoveOption(std::string_view name);
  // In display order.
  static std::vector<const DebugOption*> Options();
  static const DebugOption* Find(std::string_view name);

  // What pressing, reading or entering does, as the panel would; false for no option of that name and kind.
  // An action that throws is logged.
  static bool Invoke(std::string_view name);
  static std::optional<std::string> TextOf(std::string_view name);
  static std::optional<int> ValueOf(std::string_view name);
  static bool SetValue(std::string_view name, int value);

  // The package's panel.
  static void Show();
  static void Hide();
  static bool IsShown();
};

}  // namespace Engine
