// One name and value row of a console category: the value in full when short, else "Click to show!";
// a click opens the console's text dialog with the full value.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Quarn {

class DebuggerElementField {
 public:
  static constexpr std::size_t MAX_SHOWN_LENGTH = 20;  // UTF-16 units, as the value's length is counted
  static constexpr const char* NULL_TEXT = "NULL";
  static constexpr const char* CLICK_TEXT = "Click to show!";

  void Set(std::string title, std::optional<std::string> value);
  // Opens the console's text dialog with the title and the full value.
  void OnClick() const;

  const std::string& TitleText() const { return _title; }
  // What the row shows as its value.
  const std::string& ValueText() const { return _shown; }
  const std::optional<std::string>& FullValue() const { return _value; }

  // Length in UTF-16 units of UTF-8 text (a character outside the basic plane counts two).
  static std::size_t Utf16Length(std::string_view text);

 private:
  std::string _title;
  std::optional<std::string> _value;
  std::string _shown;
};

}  // namespace Quarn
