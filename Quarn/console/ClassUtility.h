// ClassUtility: the console's object dump: one line per field, one tab deeper per level, simple values
// inline, dictionaries and sequences as indented blocks, an object met again as "<circular-reference>", a
// chain deeper than MAX_DEPTH cut with DEPTH_MARK, and secret values redacted (SecretRedaction).
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "Platform/Reflection/ObjectViews.h"

namespace Quarn {

class ClassUtility {
 public:
  using ObjectView = Platform::Reflection::ObjectView;
  // The objects one dump opened, each by its address and its type: a record and its first field share
  // an address, and only the same object met again is a circular reference.
  using Visited = std::set<std::pair<const void*, std::string>>;

  // Objects nested deeper than this are not opened.
  static constexpr int MAX_DEPTH = 16;
  static constexpr std::string_view DEPTH_MARK = "<depth-limit>";

  // "null" for no object; else the dump without its trailing line breaks.
  static std::string GetStringDebugData(const ObjectView& target);
  template <typename T>
  static std::string GetStringDebugData(const T& target) {
    return GetStringDebugData(Platform::Reflection::View(target));
  }

  // Appends the dump of `target` at `depth` (tabs) to `out`; `visited` holds the objects this dump opened.
  static void AppendObjectFields(const ObjectView& target, int depth, Visited& visited, std::string& out);
  // Numbers, booleans, characters, enumerations, texts and the engine's own types.
  static bool IsSimpleType(const ObjectView& value) { return value.kind == ObjectView::Kind::Simple; }
  // "null", a text in double quotes, {key: value, ...}, [item, ...], or the value's ordinary text.
  static std::string FormatValue(const ObjectView& value);
};

}  // namespace Quarn
