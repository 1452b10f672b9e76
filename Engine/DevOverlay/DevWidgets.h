// DevWidgets: the rows developer panels are made of (text, name and value, buttons, integer fields,
// category headers), for code drawing inside a panel. Texts are shown as given, never read as formats.
#pragma once

#include <string_view>

namespace Engine::DevWidgets {

void Text(std::string_view text);
// The name at the left, the value from the middle of the panel on.
void NameValue(std::string_view name, std::string_view value);
// True on the frame it is clicked.
bool Button(std::string_view label);
// True when a new value was entered (Enter, or a step button); only then is `value` changed.
bool IntField(std::string_view label, int& value);
// A collapsible category; true while open.
bool Header(std::string_view title, bool openAtFirst = true);
void Separator();
// Paints the current window's background opaque below its title bar, so nothing behind shows through.
void OpaqueBackground();

}  // namespace Engine::DevWidgets
