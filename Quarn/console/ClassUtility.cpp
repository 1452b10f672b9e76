// The object dump.
#include "Quarn/console/ClassUtility.h"

#include <exception>
#include <vector>

#include "Quarn/console/SecretRedaction.h"

namespace Quarn {
namespace {

using Kind = Platform::Reflection::ObjectView::Kind;
using ObjectView = Platform::Reflection::ObjectView;

std::string Tabs(int depth) { return std::string(static_cast<std::size_t>(depth), '\t'); }

// A secret's value as one inline text, never the value itself.
std::string RedactedValue(const ObjectView& value) {
  if (value.kind == Kind::Null) return "null";
  // The quotes stay around the redacted text, so the reader still sees that the value is a string.
  if (value.kind == Kind::Simple && value.isString) return "\"" + SecretRedaction::Redact(value.text) + "\"";
  // Other kinds are flattened to one line first and then redacted as a whole; an object
  // contributes just its type name.
  return SecretRedaction::Redact(ClassUtility::FormatValue(value));
}

ObjectView ReadField(const Platform::Reflection::FieldView& field) {
  try {
    return field.read();
  } catch (...) {
    // A field whose read throws spoils only its own line, and the dump goes on with the next one.
    return ObjectView::Simple("String", "<unreadable>", true);
  }
}

// Declared ahead because this function and AppendMember call each other.
void AppendValueBlock(const ObjectView& value, int depth, ClassUtility::Visited& visited, std::string& out);

// The part after "name: " (or "key: ", "[i]: ") of a field, entry or item at `depth`.
void AppendMember(const ObjectView& value, int depth, bool secret, ClassUtility::Visited& visited, std::string& out) {
  // Decided before any descent, so nothing nested under a secret name is written out field by
  // field.
  if (secret) {
    out += RedactedValue(value) + "\n";
    return;
  }
  AppendValueBlock(value, depth, visited, out);
}

// Continues the line that already holds the label. Closing brackets return to `depth`, members sit
// one level deeper: for a sequence at depth 1, "[0]: " is indented by two tabs and the closing
// bracket by one.
void AppendValueBlock(const ObjectView& value, int depth, ClassUtility::Visited& visited, std::string& out) {
  switch (value.kind) {
    case Kind::Null:
    case Kind::Simple:
      out += ClassUtility::FormatValue(value) + "\n";
      return;
    case Kind::Dictionary: {
      out += "{\n";
      for (const auto& [key, item] : value.entries()) {
        out += Tabs(depth + 1) + "key: " + ClassUtility::FormatValue(key) + "\n";
        out += Tabs(depth + 1) + "value: ";
        // Only a text key can mark its entry as secret; a number or object key never does.
        const bool secret = key.kind == Kind::Simple && key.isString && SecretRedaction::IsSecretName(key.text);
        if (secret || item.kind == Kind::Null || item.kind == Kind::Simple) {
          AppendMember(item, depth + 1, secret, visited, out);
        } else {
          out += "\n";
          // The "value: " label is at `depth` + 1, so the fields of its object go one level below
          // that.
          ClassUtility::AppendObjectFields(item, depth + 2, visited, out);
        }
      }
      out += Tabs(depth) + "}\n";
      return;
    }
    case Kind::Sequence: {
      out += "[\n";
      std::size_t index = 0;
      for (const auto& item : value.items()) {
        out += Tabs(depth + 1) + "[" + std::to_string(index++) + "]: ";
        if (item.kind == Kind::Null || item.kind == Kind::Simple) {
          out += ClassUtility::FormatValue(item) + "\n";
        } else {
          out += "\n";
          ClassUtility::AppendObjectFields(item, depth + 2, visited, out);
        }
      }
      out += Tabs(depth) + "]\n";
      return;
    }
    case Kind::Object:
      out += value.typeName + "\n";
      ClassUtility::AppendObjectFields(value, depth + 1, visited, out);
      return;
  }
}

}  // namespace

// Dumps one object as indented text, a line per field, by way of AppendObjectFields, which calls
// itself through the value helpers above. The set of visited objects starts empty for each dump
// and is shared by all its levels. The line break that ends the last line is trimmed.
std::string ClassUtility::GetStringDebugData(const ObjectView& target) {
  if (target.kind == Kind::Null) return "null";
  Visited visited;
  std::string out;
  AppendObjectFields(target, 0, visited, out);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

void ClassUtility::AppendObjectFields(const ObjectView& target, int depth, Visited& visited, std::string& out) {
  switch (target.kind) {
    case Kind::Null:
      return;
    case Kind::Simple:
    case Kind::Sequence:
    case Kind::Dictionary:
      // A sequence or dictionary where an object was expected (an item of a sequence) is written inline.
      out += Tabs(depth) + target.typeName + ": " + FormatValue(target) + "\n";
      return;
    case Kind::Object:
      break;
  }
  // Matches an object already written anywhere in this dump, not only one that encloses this one.
  // The type name is part of the key, so two views with equal identity but different types are
  // both written; an object without identity is never matched.
  if (target.identity && visited.count({target.identity, target.typeName}) > 0) {
    out += Tabs(depth) + target.typeName + ": <circular-reference>\n";
    return;
  }
  // Depth MAX_DEPTH itself is still written. Cutting before the insert below leaves the object
  // unmarked, so it can still be written in full if it is met again at a lesser depth.
  if (depth > MAX_DEPTH) {
    out += Tabs(depth) + target.typeName + ": " + std::string(DEPTH_MARK) + "\n";
    return;
  }
  // Marked before its fields are read: when a parent's child points back to the parent, the second
  // visit finds the mark and the recursion ends.
  if (target.identity) visited.insert({target.identity, target.typeName});
  if (!target.fields) return;
  for (const auto& field : target.fields()) {
    const ObjectView value = ReadField(field);
    out += Tabs(depth) + field.name + ": ";
    AppendMember(value, depth, SecretRedaction::IsSecretName(field.name), visited, out);
  }
}

// One-line form, used for keys, simple values and containers written inline. It descends through
// containers but not into objects, which give only their type name: a text key a holding the
// numbers 1 and 2 in a sequence becomes {"a": [1, 2]}.
std::string ClassUtility::FormatValue(const ObjectView& value) {
  switch (value.kind) {
    case Kind::Null:
      return "null";
    case Kind::Simple:
      return value.isString ? "\"" + value.text + "\"" : value.text;
    case Kind::Dictionary: {
      std::string text = "{";
      bool first = true;
      for (const auto& [key, item] : value.entries()) {
        text += (first ? "" : ", ") + FormatValue(key) + ": " + FormatValue(item);
        first = false;
      }
      return text + "}";
    }
    case Kind::Sequence: {
      std::string text = "[";
      bool first = true;
      for (const auto& item : value.items()) {
        text += (first ? "" : ", ") + FormatValue(item);
        first = false;
      }
      return text + "]";
    }
    case Kind::Object:
      return value.typeName;
  }
  // Reached only by a kind that has no case above.
  return {};
}

}  // namespace Quarn
