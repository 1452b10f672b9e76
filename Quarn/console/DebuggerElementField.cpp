// The name and value row.
#include "Quarn/console/DebuggerElementField.h"

#include <utility>

#include "Quarn/console/CanvasSdkDebugger.h"

namespace Quarn {

// Keeps a row's full value beside the text it shows, choosing that text by length. Length is
// counted from the lead bytes of UTF-8: "é" is one unit, a four-byte emoji two, as UTF-16 needs a
// surrogate pair for it.
std::size_t DebuggerElementField::Utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) == 0x80) continue;  // inside a character
    units += byte >= 0xF0 ? 2 : 1;
  }
  return units;
}

void DebuggerElementField::Set(std::string title, std::optional<std::string> value) {
  _title = std::move(title);
  _value = std::move(value);
  if (!_value) {
    _shown = NULL_TEXT;
  } else {
    // Exactly 20 units are still shown in full; 21 give the click text.
    _shown = Utf16Length(*_value) <= MAX_SHOWN_LENGTH ? *_value : CLICK_TEXT;
  }
}

void DebuggerElementField::OnClick() const { CanvasSdkDebugger::ShowStringInfo(_title, _value.value_or("")); }

}  // namespace Quarn
