// JSON parsing limits, writing, and the shared codec helpers.
#include "Platform/Json/Json.h"

#include <cctype>

#include "Platform/Json/JsonReader.h"

namespace Platform::Json {
namespace {

// Records look fields up member by member in objects up to this size, through an index in larger ones.
constexpr std::size_t LINEAR_MEMBERS = 16;

}  // namespace

// The size check comes before any reading, so oversized text costs no parsing; text of exactly
// maxBytes still passes. The depth limit is left to the reader.
std::optional<Value> Parse(std::string_view text, std::string* error, Limits limits) {
  if (text.size() > limits.maxBytes) {
    if (error) *error = Format("JSON text of {0} bytes exceeds the limit of {1} bytes", text.size(), limits.maxBytes);
    return std::nullopt;
  }
  return Reader::Read(text, limits.maxDepth, error);
}

std::string Dump(const Value& value, int indent) {
  return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Returns false in every case, so a codec can note the problem and fail in one return statement.
// It must run while the value's step is still on the path, or the message names the wrong place.
bool ReadReport::Fail(std::string_view what) {
  problems.push_back(Where().empty() ? std::string(what) : Where() + ": " + std::string(what));
  return false;
}

// Steps Arrows, index 2, XSize give "Arrows[2].XSize"; a read failing at its root gives an empty
// text, and Fail then leaves out the prefix.
std::string ReadReport::Where() const {
  std::string where;
  for (const auto& step : path) {
    if (step.isIndex) {
      where += "[" + std::to_string(step.index) + "]";
    } else {
      if (!where.empty()) where += '.';
      where += step.name;
    }
  }
  return where;
}

std::string_view KindName(const Value& json) {
  switch (json.type()) {
    case Value::value_t::null: return "null";
    case Value::value_t::object: return "an object";
    case Value::value_t::array: return "an array";
    case Value::value_t::string: return "a string";
    case Value::value_t::boolean: return "a boolean";
    case Value::value_t::number_integer:
    case Value::value_t::number_unsigned: return "an integer";
    case Value::value_t::number_float: return "a number";
    default: return "something else";
  }
}

// The short text is parsed back as a double, so the writer prints that double's digits, not those
// of the widened float. The float codec sends only finite values here.
double FloatForJson(float value) { return std::stod(ToText(value)); }

Value EncodeDouble(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return value;
}

// Integers are accepted as well as fractions, but of strings only the three exact spellings
// EncodeDouble writes; "1.5" in quotes is refused. On false, out is untouched.
bool DecodeDouble(const Value& json, double& out) {
  if (json.is_number()) {
    out = json.get<double>();
    return true;
  }
  if (json.is_string()) {
    const auto& text = json.get_ref<const std::string&>();
    if (text == "NaN") {
      out = std::numeric_limits<double>::quiet_NaN();
      return true;
    }
    if (text == "Infinity") {
      out = std::numeric_limits<double>::infinity();
      return true;
    }
    if (text == "-Infinity") {
      out = -std::numeric_limits<double>::infinity();
      return true;
    }
  }
  return false;
}

namespace detail {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // ASCII only: the system locale never changes how keys match.
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

namespace {

// Must fold just as EqualsIgnoreCase compares, or a key's match would depend on whether the object
// is large enough to be indexed.
std::string Folded(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

}  // namespace

// The index holds views of the keys and pointers to the values, so the object must outlive the
// lookup and stay unchanged.
MemberLookup::MemberLookup(const Value& object, Flavour flavour) : _object(object), _flavour(flavour) {
  // With 16 members the maps stay empty, which tells Find to scan; with 17 they are filled.
  if (!object.is_object() || object.size() <= LINEAR_MEMBERS) return;
  _exact.reserve(object.size());
  if (flavour == Flavour::General) _folded.reserve(object.size());
  for (auto it = object.begin(); it != object.end(); ++it) {
    _exact.emplace(it.key(), &it.value());
    // emplace keeps the first entry: of "Name" and "NAME", "name" leads to whichever comes first,
    // as in the scan.
    if (flavour == Flavour::General) _folded.emplace(Folded(it.key()), &it.value());
  }
}

const Value* MemberLookup::Find(std::string_view name) const {
  if (!_exact.empty()) {
    if (const auto exact = _exact.find(name); exact != _exact.end()) return exact->second;
    if (_flavour != Flavour::General) return nullptr;
    const auto folded = _folded.find(Folded(name));
    return folded == _folded.end() ? nullptr : folded->second;
  }
  if (!_object.is_object()) return nullptr;
  for (auto it = _object.begin(); it != _object.end(); ++it) {
    if (it.key() == name) return &it.value();
  }
  if (_flavour != Flavour::General) return nullptr;
  // A second pass, so an exact match late in the object wins over an earlier one differing in
  // case.
  for (auto it = _object.begin(); it != _object.end(); ++it) {
    if (EqualsIgnoreCase(it.key(), name)) return &it.value();
  }
  return nullptr;
}

}  // namespace detail
}  // namespace Platform::Json
