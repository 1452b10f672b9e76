// JSON parsing limits, writing, and the shared codec helpers.
#include "Platform/Json/Json.h"

#include <cctype>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Platform::Json {
namespace {

// Objects up to this size are searched member by member; larger ones get a hash index.
constexpr std::size_t LINEAR_MEMBERS = 16;

std::size_t HashKey(std::string_view key) { return std::hash<std::string_view>{}(key); }

// Builds the document from the parser's events in one pass. nlohmann's own builder is quadratic here:
// an ordered object finds each new key by a linear search, and its depth callback rescans the parent
// container whenever an object ends. This one appends members and indexes the keys of large objects,
// so a repeated key still replaces the earlier value in place (as nlohmann does) in linear time.
class DocumentBuilder final : public nlohmann::json_sax<Value> {
 public:
  explicit DocumentBuilder(int maxDepth) : _maxDepth(maxDepth) {}

  Value root;
  bool tooDeep = false;
  std::string syntaxError;

  bool null() override { return Put(Value(nullptr)); }
  bool boolean(bool value) override { return Put(Value(value)); }
  bool number_integer(number_integer_t value) override { return Put(Value(value)); }
  bool number_unsigned(number_unsigned_t value) override { return Put(Value(value)); }
  bool number_float(number_float_t value, const string_t&) override { return Put(Value(value)); }
  bool string(string_t& value) override { return Put(Value(std::move(value))); }
  bool binary(binary_t& value) override { return Put(Value::binary(std::move(value))); }

  bool start_object(std::size_t) override { return Open(Value::value_t::object); }
  bool start_array(std::size_t) override { return Open(Value::value_t::array); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }

  bool key(string_t& name) override {
    Level& level = _stack.back();
    auto& members = static_cast<Value::object_t::Container&>(*level.node->get_ptr<Value::object_t*>());
    const std::size_t hash = HashKey(name);
    if (const auto found = level.Find(members, name, hash)) {
      _slot = &members[*found].second;
      *_slot = nullptr;  // a repeated key: the later value wins, in the first one's place
      return true;
    }
    members.emplace_back(std::move(name), nullptr);
    level.Added(members, hash);
    _slot = &members.back().second;
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
    syntaxError = error.what();
    return false;
  }

 private:
  struct Level {
    Value* node;
    std::unordered_multimap<std::size_t, std::size_t> index;  // key hash to member position, large objects only

    std::optional<std::size_t> Find(const Value::object_t::Container& members, std::string_view name,
                                    std::size_t hash) const {
      if (members.size() <= LINEAR_MEMBERS) {
        for (std::size_t i = 0; i < members.size(); ++i) {
          if (members[i].first == name) return i;
        }
        return std::nullopt;
      }
      const auto [first, last] = index.equal_range(hash);
      for (auto it = first; it != last; ++it) {
        if (members[it->second].first == name) return it->second;
      }
      return std::nullopt;
    }
    void Added(const Value::object_t::Container& members, std::size_t hash) {
      if (members.size() <= LINEAR_MEMBERS) return;
      if (index.empty()) {
        index.reserve(members.size() * 2);
        for (std::size_t i = 0; i + 1 < members.size(); ++i) index.emplace(HashKey(members[i].first), i);
      }
      index.emplace(hash, members.size() - 1);
    }
  };

  Value* Place(Value&& value) {
    if (_stack.empty()) {
      root = std::move(value);
      return &root;
    }
    Value* parent = _stack.back().node;
    if (parent->is_array()) {
      auto& items = *parent->get_ptr<Value::array_t*>();
      items.push_back(std::move(value));
      return &items.back();
    }
    *_slot = std::move(value);
    return _slot;
  }
  bool Put(Value&& value) {
    Place(std::move(value));
    return true;
  }
  bool Open(Value::value_t kind) {
    if (static_cast<int>(_stack.size()) >= _maxDepth) {
      tooDeep = true;
      return false;
    }
    // A container's address holds while it is open: its parent grows only after it closes.
    _stack.push_back({Place(Value(kind)), {}});
    return true;
  }
  bool Close() {
    _stack.pop_back();
    return true;
  }

  int _maxDepth;
  std::vector<Level> _stack;
  Value* _slot = nullptr;  // the member the next value of the open object goes to
};

}  // namespace

std::optional<Value> Parse(std::string_view text, std::string* error, Limits limits) {
  if (text.size() > limits.maxBytes) {
    if (error) *error = Format("JSON text of {0} bytes exceeds the limit of {1} bytes", text.size(), limits.maxBytes);
    return std::nullopt;
  }
  DocumentBuilder builder(limits.maxDepth);
  bool parsed = false;
  try {
    parsed = Value::sax_parse(text.begin(), text.end(), &builder);
  } catch (const nlohmann::json::exception& e) {
    builder.syntaxError = e.what();
  }
  if (parsed) return std::move(builder.root);
  if (error) {
    // The parser's message quotes the text it stopped at, which may be any bytes.
    *error = builder.tooDeep ? Format("JSON nesting deeper than {0}", limits.maxDepth)
                             : EscapedText(builder.syntaxError, 300);
  }
  return std::nullopt;
}

std::string Dump(const Value& value, int indent) {
  return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool ReadReport::Fail(std::string_view what) {
  problems.push_back(Where().empty() ? std::string(what) : Where() + ": " + std::string(what));
  return false;
}

std::string ReadReport::Where() const {
  std::string where;
  for (const auto& part : path) {
    if (!where.empty() && part.front() != '[') where += '.';
    where += part;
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

double FloatForJson(float value) { return std::stod(ToText(value)); }

Value EncodeDouble(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return value;
}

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

std::string Folded(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

}  // namespace

MemberLookup::MemberLookup(const Value& object, Flavour flavour) : _object(object), _flavour(flavour) {
  if (!object.is_object() || object.size() <= LINEAR_MEMBERS) return;
  _exact.reserve(object.size());
  if (flavour == Flavour::General) _folded.reserve(object.size());
  for (auto it = object.begin(); it != object.end(); ++it) {
    _exact.emplace(it.key(), &it.value());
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
  for (auto it = _object.begin(); it != _object.end(); ++it) {
    if (EqualsIgnoreCase(it.key(), name)) return &it.value();
  }
  return nullptr;
}

}  // namespace detail
}  // namespace Platform::Json
