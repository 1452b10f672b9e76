// The console's JSON printer.
#include "Quarn/Attribution/JsonTextUtility.h"

#include "Platform/Format.h"

namespace Quarn::Attribution {
namespace {

using Platform::Json::Value;

// Turns a parsed JSON value into indented text. PrettyFormatJson starts the recursion at indent 0
// and depth 1; Write picks the text for a single value and hands maps and lists to WriteMembers,
// which calls Write again for each entry, two blanks further in and one level deeper. All of them
// append to the same string.
void Write(const Value& value, int indent, int depth, std::string& out);

void WriteMembers(const Value& value, int indent, int depth, std::string& out) {
  const bool isMap = value.is_object();
  // Tested before the bracket is written: the outermost container has depth 1, so 32 nested levels
  // are printed and one at depth 33 becomes "{...}" or "[...]".
  if (depth > JsonTextUtility::MAX_DEPTH) {
    out += isMap ? "{...}" : "[...]";
    return;
  }
  const std::string inner(static_cast<std::size_t>(indent + 2), ' ');
  out += isMap ? "{\n" : "[\n";
  std::size_t left = value.size();
  for (auto it = value.begin(); it != value.end(); ++it) {
    out += inner;
    if (isMap) out += "\"" + JsonTextUtility::EscapeJsonString(it.key()) + "\": ";
    Write(it.value(), indent + 2, depth + 1, out);
    // The count of entries left reaches 0 at the last one, which therefore gets no comma.
    if (--left > 0) out += ",";
    out += "\n";
  }
  out += std::string(static_cast<std::size_t>(indent), ' ');
  out += isMap ? "}" : "]";
}

void Write(const Value& value, int indent, int depth, std::string& out) {
  if (value.is_null()) {
    out += "null";
  } else if (value.is_string()) {
    out += "\"" + JsonTextUtility::EscapeJsonString(value.get_ref<const std::string&>()) + "\"";
  } else if (value.is_boolean()) {
    out += value.get<bool>() ? "true" : "false";
  } else if (value.is_object() || value.is_array()) {
    WriteMembers(value, indent, depth, out);
  } else if (value.is_number_float()) {
    out += Platform::ToText(value.get<double>());
  } else {
    out += Platform::Json::Dump(value);
  }
}

}  // namespace

std::string JsonTextUtility::PrettyFormatJson(const Value& map) {
  // Applies to the outermost value only; an empty list at the top still goes through Write and
  // gives "[", a line break and "]".
  if (map.is_null() || (map.is_object() && map.empty())) return "{}";
  std::string out;
  Write(map, 0, 1, out);
  return out;
}

std::string JsonTextUtility::EscapeJsonString(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace Quarn::Attribution
