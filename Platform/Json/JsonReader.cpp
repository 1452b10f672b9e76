// The JSON reader: a loop over the text with an explicit stack of open containers (no recursion, so the
// depth limit is the caller's alone). Runs of plain string bytes are copied whole; an object's members are
// gathered with movable keys and become the ordered object once it closes, so no member is ever copied;
// large objects index their keys, so a repeated key is found in constant time.
#include "Platform/Json/JsonReader.h"

#include <array>
#include <charconv>
#include <deque>
#include <cstdint>
#include <functional>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Platform/Format.h"

namespace Platform::Json::Reader {
namespace {

// Objects up to this size are searched member by member for a repeated key; larger ones get a hash index.
constexpr std::size_t LINEAR_MEMBERS = 16;

std::size_t HashKey(std::string_view key) { return std::hash<std::string_view>{}(key); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The bytes a string copies as they are: printable ASCII but the quote and the backslash.
constexpr std::array<bool, 256> PLAIN_BYTES = [] {
  std::array<bool, 256> plain{};
  for (int b = 0x20; b < 0x80; ++b) plain[static_cast<std::size_t>(b)] = b != '"' && b != '\\';
  return plain;
}();

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The length of the well-formed UTF-8 sequence at `at` (RFC 3629: no overlong forms, no surrogates,
// nothing past U+10FFFF); 0 when there is none.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0u; };
  const auto tail = [&](std::size_t i) { return byte(i) >= 0x80 && byte(i) <= 0xBF; };
  const unsigned lead = byte(0);
  if (lead >= 0xC2 && lead <= 0xDF) return tail(1) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    const unsigned low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
    return byte(1) >= low && byte(1) <= high && tail(2) ? 3 : 0;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    const unsigned low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
    return byte(1) >= low && byte(1) <= high && tail(2) && tail(3) ? 4 : 0;
  }
  return 0;
}

class Document {
 public:
  Document(std::string_view text, int maxDepth) : _text(text), _maxDepth(maxDepth) {}

  std::optional<Value> Read(std::string* error) {
    if (_text.substr(0, 3) == "\xEF\xBB\xBF") _at = 3;
    Value root;
    const bool read = ReadValue(root) && ReadNested() && AtEnd();
    if (read) return root;
    if (error) *error = _tooDeep ? Format("JSON nesting deeper than {0}", _maxDepth) : Where() + ": " + _problem;
    return std::nullopt;
  }

 private:
  // One open container. The stack's entries are kept and reused, so a member list keeps its room; it is a
  // deque, so a new entry never moves the others (values being read point into their member lists).
  struct Level {
    Value* node = nullptr;
    bool object = false;
    bool empty = true;  // nothing read into it yet
    std::vector<std::pair<std::string, Value>> members;
    std::unordered_multimap<std::size_t, std::size_t> index;  // key hash to member position, large objects only
  };

  bool Fail(std::string problem) {
    if (_problem.empty()) _problem = std::move(problem);
    return false;
  }
  std::string Where() const {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < _at && i < _text.size(); ++i) {
      if (_text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    return Format("syntax error at line {0}, column {1}", line, column);
  }
  std::string Unexpected() const {
    if (_at >= _text.size()) return "unexpected end of the text";
    return "unexpected " + QuotedText(_text.substr(_at, 1), 1);
  }

  void SkipSpace() {
    while (_at < _text.size()) {
      const char c = _text[_at];
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
      ++_at;
    }
  }
  bool Peek(char& c) {
    SkipSpace();
    if (_at >= _text.size()) return false;
    c = _text[_at];
    return true;
  }
  bool AtEnd() {
    SkipSpace();
    return _at == _text.size() || Fail("text after the value: " + Unexpected());
  }

  // A scalar is read in place; a container is opened on the stack and filled by ReadNested.
  bool ReadValue(Value& slot) {
    char c = 0;
    if (!Peek(c)) return Fail(Unexpected());
    switch (c) {
      case '{': return Open(slot, true);
      case '[': return Open(slot, false);
      case '"': {
        ++_at;
        std::string text;
        if (!ReadString(text)) return false;
        slot = std::move(text);
        return true;
      }
      case 't': return ReadWord("true", slot, Value(true));
      case 'f': return ReadWord("false", slot, Value(false));
      case 'n': return ReadWord("null", slot, Value(nullptr));
      default:
        if (c == '-' || IsDigit(c)) return ReadNumber(slot);
        return Fail(Unexpected());
    }
  }

  bool ReadWord(std::string_view word, Value& slot, Value value) {
    if (_text.substr(_at, word.size()) != word) return Fail(Unexpected());
    _at += word.size();
    slot = std::move(value);
    return true;
  }

  bool Open(Value& slot, bool object) {
    if (_depth >= static_cast<std::size_t>(_maxDepth)) {
      _tooDeep = true;
      return false;
    }
    ++_at;
    slot = object ? Value::object() : Value::array();
    if (_depth == _levels.size()) _levels.emplace_back();
    Level& level = _levels[_depth++];
    level.node = &slot;
    level.object = object;
    level.empty = true;
    level.members.clear();
    level.index.clear();
    return true;
  }

  // Fills the open containers, innermost first, until every one has closed.
  bool ReadNested() {
    while (_depth > 0) {
      Level& level = _levels[_depth - 1];
      char c = 0;
      if (!Peek(c)) return Fail(Unexpected());
      if (c == (level.object ? '}' : ']')) {
        ++_at;
        Close(level);
        continue;
      }
      if (!level.empty) {
        if (c != ',') return Fail(level.object ? "expected ',' or '}', " + Unexpected() : "expected ',' or ']', " + Unexpected());
        ++_at;
      }
      level.empty = false;
      Value* slot = level.object ? MemberSlot(level) : &ElementSlot(level);
      if (!slot || !ReadValue(*slot)) return false;
    }
    return true;
  }

  Value& ElementSlot(Level& level) {
    auto& items = *level.node->get_ptr<Value::array_t*>();
    items.emplace_back();
    return items.back();
  }

  // Reads a key and its colon; the slot its value goes to (a repeated key's earlier one, emptied).
  Value* MemberSlot(Level& level) {
    char c = 0;
    if (!Peek(c) || c != '"') {
      Fail("expected a key, " + Unexpected());
      return nullptr;
    }
    ++_at;
    std::string key;
    if (!ReadString(key)) return nullptr;
    if (!Peek(c) || c != ':') {
      Fail("expected ':' after a key, " + Unexpected());
      return nullptr;
    }
    ++_at;
    auto& members = level.members;
    const bool indexed = members.size() >= LINEAR_MEMBERS;
    const std::size_t hash = indexed ? HashKey(key) : 0;
    if (!indexed) {
      for (auto& member : members) {
        if (member.first == key) return &(member.second = nullptr);
      }
    } else {
      if (level.index.empty()) {
        level.index.reserve(members.size() * 2);
        for (std::size_t i = 0; i < members.size(); ++i) level.index.emplace(HashKey(members[i].first), i);
      }
      const auto [first, last] = level.index.equal_range(hash);
      for (auto it = first; it != last; ++it) {
        if (members[it->second].first == key) return &(members[it->second].second = nullptr);
      }
      level.index.emplace(hash, members.size());
    }
    members.emplace_back(std::move(key), nullptr);
    return &members.back().second;
  }

  void Close(Level& level) {
    if (level.object) {
      Value::object_t object;
      object.reserve(level.members.size());
      auto& entries = static_cast<Value::object_t::Container&>(object);
      for (auto& [key, value] : level.members) entries.emplace_back(std::move(key), std::move(value));
      *level.node->get_ptr<Value::object_t*>() = std::move(object);
      level.members.clear();
      level.index.clear();
    }
    --_depth;
  }

  // After the opening quote, up to and past the closing one.
  bool ReadString(std::string& out) {
    out.clear();
    while (true) {
      const std::size_t start = _at;
      while (_at < _text.size() && PLAIN_BYTES[static_cast<unsigned char>(_text[_at])]) ++_at;
      out.append(_text.data() + start, _at - start);
      if (_at >= _text.size()) return Fail("a string without its closing quote");
      const auto b = static_cast<unsigned char>(_text[_at]);
      if (b == '"') {
        ++_at;
        return true;
      }
      if (b == '\\') {
        if (!ReadEscape(out)) return false;
      } else if (b < 0x20) {
        return Fail(Format("control character 0x{0:X2} in a string (it must be escaped)", static_cast<int>(b)));
      } else {
        const std::size_t length = Utf8Length(_text, _at);
        if (length == 0) return Fail("a string that is not UTF-8");
        out.append(_text.data() + _at, length);
        _at += length;
      }
    }
  }

  bool ReadEscape(std::string& out) {
    ++_at;  // the backslash
    if (_at >= _text.size()) return Fail("a string without its closing quote");
    const char c = _text[_at++];
    switch (c) {
      case '"': out += '"'; return true;
      case '\\': out += '\\'; return true;
      case '/': out += '/'; return true;
      case 'b': out += '\b'; return true;
      case 'f': out += '\f'; return true;
      case 'n': out += '\n'; return true;
      case 'r': out += '\r'; return true;
      case 't': out += '\t'; return true;
      case 'u': break;
      default: --_at; return Fail("an invalid escape in a string");
    }
    std::uint32_t code = 0;
    if (!ReadHex(code)) return false;
    if (code >= 0xDC00 && code <= 0xDFFF) return Fail("a low surrogate without its high one in a string");
    if (code >= 0xD800 && code <= 0xDBFF) {
      std::uint32_t low = 0;
      if (_text.substr(_at, 2) != "\\u") return Fail("a high surrogate without its low one in a string");
      _at += 2;
      if (!ReadHex(low)) return false;
      if (low < 0xDC00 || low > 0xDFFF) return Fail("a high surrogate without its low one in a string");
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    AppendUtf8(out, static_cast<char32_t>(code));
    return true;
  }

  bool ReadHex(std::uint32_t& code) {
    if (_at + 4 > _text.size()) return Fail("an invalid \\u escape in a string");
    code = 0;
    for (int i = 0; i < 4; ++i) {
      const int digit = HexValue(_text[_at + static_cast<std::size_t>(i)]);
      if (digit < 0) return Fail("an invalid \\u escape in a string");
      code = code * 16 + static_cast<std::uint32_t>(digit);
    }
    _at += 4;
    return true;
  }

  bool ReadNumber(Value& slot) {
    const std::size_t start = _at;
    const bool negative = _text[_at] == '-';
    if (negative) ++_at;
    const auto digits = [&] {
      const std::size_t from = _at;
      while (_at < _text.size() && IsDigit(_text[_at])) ++_at;
      return _at - from;
    };
    const std::size_t integerStart = _at;
    if (_at < _text.size() && _text[_at] == '0') {
      ++_at;
    } else if (digits() == 0) {
      return Fail("an invalid number");
    }
    const std::size_t integerDigits = _at - integerStart;
    bool whole = true;
    if (_at < _text.size() && _text[_at] == '.') {
      ++_at;
      whole = false;
      if (digits() == 0) return Fail("an invalid number");
    }
    long long exponent = 0;
    if (_at < _text.size() && (_text[_at] == 'e' || _text[_at] == 'E')) {
      ++_at;
      whole = false;
      bool down = false;
      if (_at < _text.size() && (_text[_at] == '+' || _text[_at] == '-')) down = _text[_at++] == '-';
      const std::size_t from = _at;
      if (digits() == 0) return Fail("an invalid number");
      for (std::size_t i = from; i < _at && exponent < 100000; ++i) exponent = exponent * 10 + (_text[i] - '0');
      if (down) exponent = -exponent;
    }
    const char* first = _text.data() + start;
    const char* last = _text.data() + _at;
    if (whole) {
      if (negative) {
        std::int64_t value = 0;
        if (std::from_chars(first, last, value).ec == std::errc()) {
          slot = value;
          return true;
        }
      } else {
        std::uint64_t value = 0;
        if (std::from_chars(first, last, value).ec == std::errc()) {
          slot = value;
          return true;
        }
      }
      // Too large for 64 bits: a double, as nlohmann reads it.
    }
    double value = 0;
    const auto [stop, status] = std::from_chars(first, last, value, std::chars_format::general);
    if (status == std::errc::result_out_of_range) {
      // Too small for a double reads as zero; too large has no double.
      if (Magnitude(integerStart, integerDigits, exponent) > 0) {
        _at = start;
        return Fail("a number out of the range of a double");
      }
      slot = negative ? -0.0 : 0.0;
      return true;
    }
    if (status != std::errc() || stop != last) return Fail("an invalid number");
    slot = value;
    return true;
  }

  // The decimal exponent of a number's first significant digit (its integer part starting at `integer`).
  long long Magnitude(std::size_t integer, std::size_t integerDigits, long long exponent) const {
    std::size_t i = integer;
    std::size_t leading = 0;
    while (i < integer + integerDigits && _text[i] == '0') ++i, ++leading;
    if (leading < integerDigits) return static_cast<long long>(integerDigits - leading) - 1 + exponent;
    // "0.000ddd": the zeros after the point count down.
    long long position = -1;
    for (i = integer + integerDigits + 1; i < _text.size() && _text[i] == '0'; ++i) --position;
    return position + exponent;
  }

  std::string_view _text;
  int _maxDepth;
  std::size_t _at = 0;
  std::deque<Level> _levels;
  std::size_t _depth = 0;
  bool _tooDeep = false;
  std::string _problem;
};

}  // namespace

std::optional<Value> Read(std::string_view text, int maxDepth, std::string* error) {
  return Document(text, maxDepth).Read(error);
}

}  // namespace Platform::Json::Reader
