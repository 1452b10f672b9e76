// ObjectView: a read-only view of one value for object dumps: its kind, its type's simple name, its text
// when it is simple, and its fields, items or entries, each read only when asked for (so a view of an
// object that refers back to itself is finite).
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Platform::Reflection {

struct ObjectView;

struct FieldView {
  std::string name;
  std::function<ObjectView()> read;  // throws when the field cannot be read
};

struct ObjectView {
  enum class Kind { Null, Simple, Sequence, Dictionary, Object };

  Kind kind = Kind::Null;
  std::string typeName;            // simple name: "Int32", "String", "PlayerData"
  std::string text;                // Simple: the ordinary text; for a string its own characters
  bool isString = false;           // Simple: the value is text (dumps write it in double quotes)
  const void* identity = nullptr;  // Object: its address, by which a dump knows an object met before
  std::function<std::vector<FieldView>()> fields;                           // Object; may be null
  std::function<std::vector<ObjectView>()> items;                           // Sequence
  std::function<std::vector<std::pair<ObjectView, ObjectView>>()> entries;  // Dictionary

  static ObjectView Simple(std::string typeName, std::string text, bool isString = false) {
    ObjectView view;
    view.kind = Kind::Simple;
    view.typeName = std::move(typeName);
    view.text = std::move(text);
    view.isString = isString;
    return view;
  }
};

}  // namespace Platform::Reflection
