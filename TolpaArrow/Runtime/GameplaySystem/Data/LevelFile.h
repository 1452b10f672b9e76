// A level file: a named text resource under assets/levels/, or a text already in hand under a name.
#pragma once

#include <optional>
#include <string>

#include "Platform/Json/Json.h"

namespace TolpaArrow {

class LevelFile {
 public:
  LevelFile() = default;
  // A packed resource; its text is read when asked for.
  explicit LevelFile(std::string name) : _name(std::move(name)) {}
  // A text already in hand (tests, a file picked from storage).
  LevelFile(std::string name, std::string text) : _name(std::move(name)), _text(std::move(text)) {}

  // The resource name without its extension; the board size may be written in it.
  const std::string& Name() const { return _name; }
  // An entry of a list with no file in it.
  bool IsPresent() const { return !_name.empty(); }
  // The file's text; nullopt when the resource cannot be read (the caller decides how to report it).
  std::optional<std::string> Text() const;

  // Two entries name the same file when their names match.
  bool operator==(const LevelFile& other) const { return _name == other._name; }

 private:
  std::string _name;
  std::optional<std::string> _text;
};

}  // namespace TolpaArrow

// Stored in assets as the resource name; null is an empty slot.
template <>
struct Platform::Json::Codec<TolpaArrow::LevelFile> {
  static Value Encode(const TolpaArrow::LevelFile& file, Flavour) {
    return file.IsPresent() ? Value(file.Name()) : Value(nullptr);
  }
  static bool Decode(const Value& json, TolpaArrow::LevelFile& out, Flavour, ReadReport& report) {
    if (json.is_null()) {
      out = TolpaArrow::LevelFile();
      return true;
    }
    if (!json.is_string()) return report.Fail(Format("expected a level file name, got {0}", KindName(json)));
    out = TolpaArrow::LevelFile(json.get<std::string>());
    return true;
  }
};
