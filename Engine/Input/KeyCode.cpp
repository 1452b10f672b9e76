// Key names.
#include "Engine/Input/KeyCode.h"

#include <array>
#include <cctype>

namespace Engine {
namespace {

// Maps key codes to names and back through one table indexed by the enum's value. The order of
// NAMES must match KeyCode entry for entry: a name put in the wrong place shifts those after it.
// KeyName reads the table by index and KeyFromName searches it.
constexpr std::array<std::string_view, static_cast<int>(KeyCode::Count)> NAMES = {
    "",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Space", "Escape", "Return", "Backspace", "Tab", "Delete",
    "Left", "Right", "Up", "Down",
    "Left Shift", "Right Shift", "Left Ctrl", "Right Ctrl", "Left Alt", "Right Alt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "-", "=", ",", ".", "/", "`",
    "Home", "End",
};

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The cast matters because tolower is undefined for negative values, which a plain char can
    // hold for non-ASCII bytes.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace

std::string_view KeyName(KeyCode key) {
  const auto index = static_cast<std::size_t>(key);
  return index < NAMES.size() ? NAMES[index] : std::string_view();
}

std::optional<KeyCode> KeyFromName(std::string_view name) {
  if (name.empty()) return std::nullopt;
  // Starts past None's empty name. The two other spellings accepted below are not in the table, so
  // KeyName does not return them.
  for (std::size_t i = 1; i < NAMES.size(); ++i) {
    if (SameText(NAMES[i], name)) return static_cast<KeyCode>(i);
  }
  if (SameText(name, "Enter")) return KeyCode::Return;
  if (SameText(name, "Esc")) return KeyCode::Escape;
  return std::nullopt;
}

}  // namespace Engine
