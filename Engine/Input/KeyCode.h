// KeyCode: the keys the game can ask about, and their names (the names SDL gives its keys, so a
// script can say "Space" or "Escape").
#pragma once

#include <optional>
#include <string_view>

namespace Engine {

enum class KeyCode {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Escape, Return, Backspace, Tab, Delete,
  LeftArrow, RightArrow, UpArrow, DownArrow,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Minus, Equals, Comma, Period, Slash, BackQuote,
  Home, End,
  Count
};

// The key's name as SDL writes it ("Space", "A", "Left Shift"); "" for None.
std::string_view KeyName(KeyCode key);
// The key with that name, without regard to case; none for an unknown name.
std::optional<KeyCode> KeyFromName(std::string_view name);

}  // namespace Engine
