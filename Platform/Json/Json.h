// JSON on nlohmann's ordered_json: bounded parsing, and the two record flavours driven by one
// field list per type.
//
// A record type lists its members once:
//
//   template <> struct Platform::Json::Schema<LevelData> {
//     static constexpr auto members = std::make_tuple(
//         Platform::Json::Field("XSize", &LevelData::XSize),
//         Platform::Json::Field("Arrows", &LevelData::Arrows));
//   };
//
// Flavour::FieldBased: the fields in declaration order under their field names; reading goes into an
// existing object, matches names exactly, ignores unknown keys and leaves missing fields as they are.
// Flavour::General: the fields under their JSON names (Field's third argument), then the readable
// properties (Property members); names match exactly, then without regard to case; properties are
// ignored on reading. In both, a value of the wrong type for a known key fails the read, unless the
// read is lenient, which skips that one field with a message and goes on.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "Platform/Format.h"

namespace Platform::Json {

using Value = nlohmann::ordered_json;

struct Limits {
  std::size_t maxBytes = 8u << 20;
  int maxDepth = 64;
};

// Parses text from outside; nullopt with a message when it is not JSON or breaks the limits.
std::optional<Value> Parse(std::string_view text, std::string* error = nullptr, Limits limits = {});
// Writes compact text (indent < 0) or indented text; invalid UTF-8 in strings is replaced, never thrown.
std::string Dump(const Value& value, int indent = -1);

enum class Flavour { FieldBased, General };

template <typename T>
struct Schema;  // specialised per record type

template <typename C, typename M>
struct FieldMember {
  std::string_view name;
  M C::*member;
  std::string_view jsonName;
};

template <typename C, typename R>
struct PropertyMember {
  std::string_view name;
  R (C::*getter)() const;
};

template <typename C, typename M>
constexpr FieldMember<C, M> Field(std::string_view name, M C::*member, std::string_view jsonName = {}) {
  return {name, member, jsonName.empty() ? name : jsonName};
}

template <typename C, typename R>
constexpr PropertyMember<C, R> Property(std::string_view name, R (C::*getter)() const) {
  return {name, getter};
}

template <typename T>
concept Described = requires { Schema<T>::members; };

// What a read found wrong; `lenient` reads skip a bad field and go on.
struct ReadReport {
  // One step from the read's root to the value being read: a member's name (viewing the schema or the
  // document, which outlive the read) or an array position. Text is made only when a problem is noted.
  struct Step {
    std::string_view name;
    std::size_t index = 0;
    bool isIndex = false;
  };

  bool lenient = false;
  std::vector<std::string> problems;
  std::vector<Step> path;

  bool Fail(std::string_view what);
  std::string Where() const;
};

// Encoding and decoding of one value; specialise Codec<M> for types with a text form of their own.
template <typename M, typename Enable = void>
struct Codec;

template <typename M>
Value Encode(const M& value, Flavour flavour) {
  return Codec<M>::Encode(value, flavour);
}

template <typename M>
bool Decode(const Value& json, M& out, Flavour flavour, ReadReport& report) {
  return Codec<M>::Decode(json, out, flavour, report);
}

std::string_view KindName(const Value& json);
// Floats are written by their shortest single-precision text ("0.1", not 0.10000000149011612).
double FloatForJson(float value);
// NaN and infinities have no JSON number: they are written as the strings "NaN", "Infinity", "-Infinity".
Value EncodeDouble(double value);
bool DecodeDouble(const Value& json, double& out);
// Whether a finite double stays finite as a float (it rounds to at most the largest float); NaN and the
// infinities have floats of their own.
inline bool FitsFloat(double value) {
  constexpr double OVERFLOW_AT = 0x1.ffffffp127;  // the largest float plus half its last step
  return !std::isfinite(value) || std::abs(value) < OVERFLOW_AT;
}

template <>
struct Codec<bool> {
  static Value Encode(bool value, Flavour) { return value; }
  static bool Decode(const Value& json, bool& out, Flavour, ReadReport& report) {
    if (!json.is_boolean()) return report.Fail(Format("expected true or false, got {0}", KindName(json)));
    out = json.get<bool>();
    return true;
  }
};

template <typename M>
struct Codec<M, std::enable_if_t<std::is_integral_v<M> && !std::is_same_v<M, bool>>> {
  static Value Encode(M value, Flavour) { return value; }
  static bool Decode(const Value& json, M& out, Flavour, ReadReport& report) {
    if (json.is_number_unsigned()) {
      auto v = json.get<std::uint64_t>();
      if (v > static_cast<std::uint64_t>(std::numeric_limits<M>::max())) return report.Fail("integer out of range");
      out = static_cast<M>(v);
      return true;
    }
    if (json.is_number_integer()) {
      auto v = json.get<std::int64_t>();
      if constexpr (std::is_unsigned_v<M>) {
        if (v < 0) return report.Fail("integer out of range");
        if (static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<M>::max())) {
          return report.Fail("integer out of range");
        }
      } else {
        if (v < static_cast<std::int64_t>(std::numeric_limits<M>::min()) ||
            v > static_cast<std::int64_t>(std::numeric_limits<M>::max())) {
          return report.Fail("integer out of range");
        }
      }
      out = static_cast<M>(v);
      return true;
    }
    return report.Fail(Format("expected an integer, got {0}", KindName(json)));
  }
};

template <typename M>
struct Codec<M, std::enable_if_t<std::is_floating_point_v<M>>> {
  static Value Encode(M value, Flavour) {
    if constexpr (std::is_same_v<M, float>) {
      return std::isfinite(value) ? Value(FloatForJson(value)) : EncodeDouble(value);
    } else {
      return EncodeDouble(value);
    }
  }
  static bool Decode(const Value& json, M& out, Flavour, ReadReport& report) {
    double v = 0;
    if (!DecodeDouble(json, v)) return report.Fail(Format("expected a number, got {0}", KindName(json)));
    if constexpr (std::is_same_v<M, float>) {
      if (!FitsFloat(v)) return report.Fail("number out of the range of a float");
    }
    out = static_cast<M>(v);
    return true;
  }
};

template <typename M>
struct Codec<M, std::enable_if_t<std::is_enum_v<M>>> {
  using Under = std::underlying_type_t<M>;
  static Value Encode(M value, Flavour) { return static_cast<Under>(value); }
  static bool Decode(const Value& json, M& out, Flavour flavour, ReadReport& report) {
    Under v{};
    if (!Codec<Under>::Decode(json, v, flavour, report)) return false;
    out = static_cast<M>(v);
    return true;
  }
};

template <>
struct Codec<std::string> {
  static Value Encode(const std::string& value, Flavour) { return value; }
  static bool Decode(const Value& json, std::string& out, Flavour, ReadReport& report) {
    if (json.is_null()) {
      out.clear();
      return true;
    }
    if (!json.is_string()) return report.Fail(Format("expected a string, got {0}", KindName(json)));
    out = json.get<std::string>();
    return true;
  }
};

template <>
struct Codec<Value> {
  static Value Encode(const Value& value, Flavour) { return value; }
  static bool Decode(const Value& json, Value& out, Flavour, ReadReport&) {
    out = json;
    return true;
  }
};

template <typename M>
struct Codec<std::vector<M>> {
  static Value Encode(const std::vector<M>& list, Flavour flavour) {
    Value out = Value::array();
    for (const auto& item : list) out.push_back(Codec<M>::Encode(item, flavour));
    return out;
  }
  static bool Decode(const Value& json, std::vector<M>& out, Flavour flavour, ReadReport& report) {
    if (json.is_null()) {
      out.clear();
      return true;
    }
    if (!json.is_array()) return report.Fail(Format("expected an array, got {0}", KindName(json)));
    std::vector<M> items;
    items.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
      M item{};
      report.path.push_back({{}, i, true});
      const bool ok = Codec<M>::Decode(json[i], item, flavour, report);
      report.path.pop_back();
      if (!ok) return false;
      items.push_back(std::move(item));
    }
    out = std::move(items);
    return true;
  }
};

template <typename M>
struct Codec<std::map<std::string, M>> {
  static Value Encode(const std::map<std::string, M>& map, Flavour flavour) {
    Value out = Value::object();
    for (const auto& [key, item] : map) out[key] = Codec<M>::Encode(item, flavour);
    return out;
  }
  static bool Decode(const Value& json, std::map<std::string, M>& out, Flavour flavour, ReadReport& report) {
    if (json.is_null()) {
      out.clear();
      return true;
    }
    if (!json.is_object()) return report.Fail(Format("expected an object, got {0}", KindName(json)));
    std::map<std::string, M> items;
    for (auto it = json.begin(); it != json.end(); ++it) {
      M item{};
      report.path.push_back({it.key(), 0});
      const bool ok = Codec<M>::Decode(it.value(), item, flavour, report);
      report.path.pop_back();
      if (!ok) return false;
      items.emplace(it.key(), std::move(item));
    }
    out = std::move(items);
    return true;
  }
};

template <typename M>
struct Codec<std::optional<M>> {
  static Value Encode(const std::optional<M>& value, Flavour flavour) {
    return value ? Codec<M>::Encode(*value, flavour) : Value(nullptr);
  }
  static bool Decode(const Value& json, std::optional<M>& out, Flavour flavour, ReadReport& report) {
    if (json.is_null()) {
      out.reset();
      return true;
    }
    M item{};
    if (!Codec<M>::Decode(json, item, flavour, report)) return false;
    out = std::move(item);
    return true;
  }
};

namespace detail {

bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// Finds an object's members by name as the flavour matches them. An object of more than a few members is
// indexed once, so reading a record costs the same per field however many members the object holds.
class MemberLookup {
 public:
  MemberLookup(const Value& object, Flavour flavour);
  const Value* Find(std::string_view name) const;

 private:
  const Value& _object;
  Flavour _flavour;
  std::unordered_map<std::string_view, const Value*> _exact;
  std::unordered_map<std::string, const Value*> _folded;  // General: the first member of each lower-cased name
};

template <typename T, typename C, typename M>
void EncodeMember(const T& object, const FieldMember<C, M>& field, Flavour flavour, Value& out) {
  const std::string key(flavour == Flavour::General ? field.jsonName : field.name);
  out[key] = Codec<M>::Encode(object.*(field.member), flavour);
}

template <typename T, typename C, typename R>
void EncodeMember(const T&, const PropertyMember<C, R>&, Flavour, Value&) {}  // written after the fields

template <typename T, typename C, typename M>
void EncodeProperty(const T&, const FieldMember<C, M>&, Flavour, Value&) {}

template <typename T, typename C, typename R>
void EncodeProperty(const T& object, const PropertyMember<C, R>& property, Flavour flavour, Value& out) {
  if (flavour != Flavour::General) return;
  using Plain = std::decay_t<R>;
  out[std::string(property.name)] = Codec<Plain>::Encode((object.*(property.getter))(), flavour);
}

template <typename T, typename C, typename M>
bool DecodeMember(const MemberLookup& members, T& object, const FieldMember<C, M>& field, Flavour flavour,
                  ReadReport& report) {
  const Value* found = members.Find(flavour == Flavour::General ? field.jsonName : field.name);
  if (!found) return true;
  report.path.push_back({flavour == Flavour::General ? field.jsonName : field.name, 0});
  bool ok = false;
  if constexpr (std::is_copy_assignable_v<M>) {
    M value = object.*(field.member);
    ok = Codec<M>::Decode(*found, value, flavour, report);
    if (ok) object.*(field.member) = std::move(value);
  } else {
    // A record that owns callbacks cannot be copied: it is read in place, each of its fields kept whole or replaced.
    ok = Codec<M>::Decode(*found, object.*(field.member), flavour, report);
  }
  report.path.pop_back();
  return ok || report.lenient;
}

template <typename T, typename C, typename R>
bool DecodeMember(const MemberLookup&, T&, const PropertyMember<C, R>&, Flavour, ReadReport&) {
  return true;
}

}  // namespace detail

template <Described T>
struct Codec<T> {
  static Value Encode(const T& object, Flavour flavour) {
    Value out = Value::object();
    std::apply([&](const auto&... member) { (detail::EncodeMember(object, member, flavour, out), ...); },
               Schema<T>::members);
    std::apply([&](const auto&... member) { (detail::EncodeProperty(object, member, flavour, out), ...); },
               Schema<T>::members);
    return out;
  }
  static bool Decode(const Value& json, T& object, Flavour flavour, ReadReport& report) {
    if (json.is_null()) return true;
    if (!json.is_object()) return report.Fail(Format("expected an object, got {0}", KindName(json)));
    const detail::MemberLookup members(json, flavour);
    bool ok = true;
    std::apply([&](const auto&... member) { ((ok = ok && detail::DecodeMember(members, object, member, flavour, report)), ...); },
               Schema<T>::members);
    return ok;
  }
};

template <typename T>
Value ToValue(const T& object, Flavour flavour) {
  return Codec<T>::Encode(object, flavour);
}

template <typename T>
std::string ToJson(const T& object, Flavour flavour, int indent = -1) {
  return Dump(Codec<T>::Encode(object, flavour), indent);
}

// Reads `json` into the existing `object`. Strict reads leave `object` unchanged when they fail.
template <typename T>
bool ReadValue(const Value& json, T& object, Flavour flavour, ReadReport& report) {
  if (report.lenient) return Codec<T>::Decode(json, object, flavour, report);
  T copy = object;
  if (!Codec<T>::Decode(json, copy, flavour, report)) return false;
  object = std::move(copy);
  return true;
}

// Parses and reads text into the existing `object`; on failure `error` says why and `object` is unchanged.
template <typename T>
bool FromJson(std::string_view text, T& object, Flavour flavour, std::string* error = nullptr, Limits limits = {}) {
  auto json = Parse(text, error, limits);
  if (!json) return false;
  ReadReport report;
  if (!ReadValue(*json, object, flavour, report)) {
    if (error) *error = report.problems.empty() ? "unreadable" : report.problems.front();
    return false;
  }
  return true;
}

}  // namespace Platform::Json
