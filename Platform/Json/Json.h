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

#include <algorithm>
#include <array>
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
#include "Platform/Json/JsonCursor.h"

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
  static constexpr bool FROM_WORD = true;  // ReadText reads true and false directly
  static Value Encode(bool value, Flavour) { return value; }
  static bool Decode(const Value& json, bool& out, Flavour, ReadReport& report) {
    if (!json.is_boolean()) return report.Fail(Format("expected true or false, got {0}", KindName(json)));
    out = json.get<bool>();
    return true;
  }
};

template <typename M>
struct Codec<M, std::enable_if_t<std::is_integral_v<M> && !std::is_same_v<M, bool>>> {
  static constexpr bool FROM_WORD = true;  // ReadText reads small whole numbers directly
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
  static constexpr bool BY_PARTS = true;  // ReadText walks the elements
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
  static constexpr bool BY_PARTS = true;  // ReadText walks the fields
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

namespace detail {

// Reading straight from a text (ReadText). Records and lists are walked part by part and strings read in
// place; any other value is taken as its document and read by its Codec, so each reads as from the document.
template <typename M>
concept ReadByParts = requires { Codec<M>::BY_PARTS; };

template <typename M>
bool TakeAndDecode(Reader::Cursor& in, M& out, Flavour flavour, ReadReport& report) {
  Value value;
  return in.Take(value) && Codec<M>::Decode(value, out, flavour, report);
}

template <typename M, typename Enable = void>
struct TextCodec {
  static bool Decode(Reader::Cursor& in, M& out, Flavour flavour, ReadReport& report) {
    return TakeAndDecode(in, out, flavour, report);
  }
};

template <>
struct TextCodec<std::string> {
  static bool Decode(Reader::Cursor& in, std::string& out, Flavour flavour, ReadReport& report) {
    if (in.Next() == '"') return in.ReadString(out);
    return TakeAndDecode(in, out, flavour, report);
  }
};

// True and false, and whole numbers from 0 up to 18 digits that fit, straight from the text; anything else (a
// wrong type, a sign, a fault) through the document value, so the answers stay those of the Codec.
template <typename M>
struct TextCodec<M, std::enable_if_t<requires { Codec<M>::FROM_WORD; }>> {
  static bool Decode(Reader::Cursor& in, M& out, Flavour flavour, ReadReport& report) {
    if constexpr (std::is_same_v<M, bool>) {
      if (in.ReadBoolean(out)) return true;
    } else {
      std::uint64_t value = 0;
      if (in.ReadSmallWhole(value)) {
        if (value > static_cast<std::uint64_t>(std::numeric_limits<M>::max())) {
          return Codec<M>::Decode(Value(value), out, flavour, report);
        }
        out = static_cast<M>(value);
        return true;
      }
    }
    return TakeAndDecode(in, out, flavour, report);
  }
};

template <typename M>
struct TextCodec<std::vector<M>, std::enable_if_t<ReadByParts<std::vector<M>>>> {
  static bool Decode(Reader::Cursor& in, std::vector<M>& out, Flavour flavour, ReadReport& report) {
    if (in.Next() != '[') return TakeAndDecode(in, out, flavour, report);
    in.EnterArray();
    std::vector<M> items;
    bool ok = true;
    for (std::size_t i = 0; in.NextElement(); ++i) {
      if (!ok) {  // the list is not read; the rest is only checked
        if (!in.Skip()) return false;
        continue;
      }
      M item{};
      report.path.push_back({{}, i, true});
      ok = TextCodec<M>::Decode(in, item, flavour, report);
      report.path.pop_back();
      if (in.Stopped()) return false;
      if (ok) items.push_back(std::move(item));
    }
    if (in.Stopped()) return false;
    if (ok) out = std::move(items);
    return ok;
  }
};

struct FieldName {
  std::string_view name;
  bool field = false;  // false for a property, which reading ignores
};
template <typename C, typename M>
constexpr FieldName NameOf(const FieldMember<C, M>& field) {
  return {field.name, true};
}
template <typename C, typename R>
constexpr FieldName NameOf(const PropertyMember<C, R>& property) {
  return {property.name, false};
}
template <typename T>
inline constexpr auto FIELD_NAMES = std::apply(
    [](const auto&... member) { return std::array<FieldName, sizeof...(member)>{NameOf(member)...}; }, Schema<T>::members);

template <typename T>
std::size_t FieldIndex(std::string_view key) {
  for (std::size_t i = 0; i < FIELD_NAMES<T>.size(); ++i) {
    if (FIELD_NAMES<T>[i].field && FIELD_NAMES<T>[i].name == key) return i;
  }
  return FIELD_NAMES<T>.size();
}

// As DecodeMember, from the text.
template <typename T, typename C, typename M>
bool DecodeTextMember(Reader::Cursor& in, T& object, const FieldMember<C, M>& field, Flavour flavour, ReadReport& report) {
  report.path.push_back({field.name, 0});
  bool ok = false;
  if constexpr (std::is_copy_assignable_v<M>) {
    M value = object.*(field.member);
    ok = TextCodec<M>::Decode(in, value, flavour, report);
    if (ok && !in.Stopped()) object.*(field.member) = std::move(value);
  } else {
    ok = TextCodec<M>::Decode(in, object.*(field.member), flavour, report);
  }
  report.path.pop_back();
  return ok || report.lenient;
}
template <typename T, typename C, typename R>
bool DecodeTextMember(Reader::Cursor&, T&, const PropertyMember<C, R>&, Flavour, ReadReport&) {
  return true;
}

// A record's fields come in the text's order; the problems they note are put in the order of its fields, as
// the document read notes them.
class FieldProblems {
 public:
  explicit FieldProblems(ReadReport& report) : _report(report) {}
  void Note(std::size_t field, std::size_t from) {
    if (_report.problems.size() > from) _spans.push_back({field, from, _report.problems.size()});
  }
  void PutInFieldOrder() {
    const auto byField = [](const Span& a, const Span& b) { return a.field < b.field; };
    if (std::is_sorted(_spans.begin(), _spans.end(), byField)) return;
    std::stable_sort(_spans.begin(), _spans.end(), byField);
    std::vector<std::string> ordered;
    for (const Span& span : _spans) {
      for (std::size_t i = span.from; i < span.to; ++i) ordered.push_back(std::move(_report.problems[i]));
    }
    std::move(ordered.begin(), ordered.end(), _report.problems.end() - static_cast<std::ptrdiff_t>(ordered.size()));
  }

 private:
  struct Span {
    std::size_t field, from, to;
  };
  ReadReport& _report;
  std::vector<Span> _spans;
};

template <Described T>
struct TextCodec<T, std::enable_if_t<ReadByParts<T>>> {
  static bool Decode(Reader::Cursor& in, T& object, Flavour flavour, ReadReport& report) {
    if (in.Next() != '{') return TakeAndDecode(in, object, flavour, report);
    in.EnterObject();
    std::array<bool, FIELD_NAMES<T>.size()> seen{};
    FieldProblems problems(report);
    std::string_view key;
    bool ok = true;
    while (in.NextMember(key)) {
      const std::size_t field = FieldIndex<T>(key);
      if (field == seen.size() || !ok) {
        if (!in.Skip()) return false;
        continue;
      }
      if (seen[field]) {  // only the last value counts: left to the document read
        in.Stop();
        return false;
      }
      seen[field] = true;
      const std::size_t from = report.problems.size();
      std::size_t at = 0;
      std::apply([&](const auto&... member) {
        ((at++ == field ? (ok = DecodeTextMember(in, object, member, flavour, report)) : false), ...);
      }, Schema<T>::members);
      if (in.Stopped()) return false;
      problems.Note(field, from);
    }
    if (in.Stopped()) return false;
    problems.PutInFieldOrder();
    return ok;
  }
};

}  // namespace detail

// Reads a record's text into `object` as ReadValue reads the text's document, without building the document:
// for large texts, a fraction of the time and memory. Answers nullopt, for the document read to take over,
// when the text is not JSON or breaks the limits, holds no object, gives a field twice (the last value
// counts), or is read strictly and fails (the document read then says why), and for the General flavour.
// After nullopt a strict read has left `object` as it was; a lenient one may have read some of its fields.
template <Described T>
std::optional<bool> ReadText(std::string_view text, T& object, Flavour flavour, ReadReport& report, Limits limits = {}) {
  if constexpr (!detail::ReadByParts<T>) {
    return std::nullopt;
  } else {
    if (flavour != Flavour::FieldBased || text.size() > limits.maxBytes) return std::nullopt;
    Reader::Cursor in(text, limits.maxDepth);
    if (in.Next() != '{') return std::nullopt;
    const std::size_t problems = report.problems.size();
    const auto declined = [&] {
      report.problems.resize(problems);
      return std::nullopt;
    };
    if (report.lenient) {
      const bool ok = detail::TextCodec<T>::Decode(in, object, flavour, report);
      if (!in.Finish()) return declined();
      return ok;
    }
    if constexpr (std::is_copy_constructible_v<T>) {
      T copy = object;
      if (!detail::TextCodec<T>::Decode(in, copy, flavour, report) || !in.Finish()) return declined();
      object = std::move(copy);
      return true;
    }
    return declined();
  }
}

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
  ReadReport report;
  if constexpr (Described<T>) {
    if (const auto read = ReadText(text, object, flavour, report, limits); read && *read) return true;
  }
  auto json = Parse(text, error, limits);
  if (!json) return false;
  if (!ReadValue(*json, object, flavour, report)) {
    if (error) *error = report.problems.empty() ? "unreadable" : report.problems.front();
    return false;
  }
  return true;
}

}  // namespace Platform::Json
