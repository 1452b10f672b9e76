// The JSON reader: a loop over the text with an explicit stack of open containers (no recursion, so the
// depth limit is the caller's alone). A string with escapes gets its room once and is written in place; an
// object's members are gathered with movable keys and become the ordered object once it closes, so no member
// is ever copied; large objects index their keys, so a repeated key is found in constant time. The cursor
// steps through a text with the same scanning, so it takes and refuses exactly what the document read does.
#include "Platform/Json/JsonReader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <deque>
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

// The byte each one-character escape stands for, by the character after the backslash; 0 for the others.
constexpr std::array<char, 256> SIMPLE_ESCAPES = [] {
  std::array<char, 256> escapes{};
  escapes['"'] = '"';
  escapes['\\'] = '\\';
  escapes['/'] = '/';
  escapes['b'] = '\b';
  escapes['f'] = '\f';
  escapes['n'] = '\n';
  escapes['r'] = '\r';
  escapes['t'] = '\t';
  return escapes;
}();

// Eight bytes at a time: the offset of the first byte in `word` (read from memory in order) that is not a plain
// string byte, 8 when there is none. Each test below flags its lowest match exactly (a borrow only runs upwards),
// so on a little-endian machine the lowest flag of all is the first such byte; elsewhere the answer is 0, and
// the caller goes on byte by byte.
constexpr std::uint64_t ONES = 0x0101010101010101u;
constexpr std::uint64_t HIGHS = 0x8080808080808080u;
inline std::size_t FirstSpecialByte(std::uint64_t word) {
  const auto zeroBytes = [](std::uint64_t v) { return (v - ONES) & ~v & HIGHS; };
  const std::uint64_t special = (word & HIGHS) | ((word - ONES * 0x20) & ~word & HIGHS) | zeroBytes(word ^ (ONES * '"')) |
                                zeroBytes(word ^ (ONES * '\\'));
  if (special == 0) return 8;
  if constexpr (std::endian::native == std::endian::little) {
    return static_cast<std::size_t>(std::countr_zero(special)) / 8;
  } else {
    return 0;
  }
}

inline std::uint64_t Load8(const char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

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

// Writes the UTF-8 form of a code point (at most U+10FFFF); answers the position after it.
char* PutUtf8(char* out, std::uint32_t code) {
  if (code < 0x80) {
    *out++ = static_cast<char>(code);
  } else if (code < 0x800) {
    *out++ = static_cast<char>(0xC0 | (code >> 6));
    *out++ = static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    *out++ = static_cast<char>(0xE0 | (code >> 12));
    *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (code & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | (code >> 18));
    *out++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (code & 0x3F));
  }
  return out;
}

// A position in the text, the reading of blanks, strings and scalars there, and the first problem found.
class Scanner {
 public:
  explicit Scanner(std::string_view text, std::size_t at = 0) : _text(text), _at(at) {}

  std::size_t At() const { return _at; }

 protected:
  void SkipByteOrderMark() {
    if (_at == 0 && _text.substr(0, 3) == "\xEF\xBB\xBF") _at = 3;
  }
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
    std::size_t at = _at;
    while (at < _text.size()) {
      const char c = _text[at];
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
      ++at;
    }
    _at = at;
  }
  // Past the plain bytes of a string, from the position: where the first other byte is.
  std::size_t PlainEnd(std::size_t at) const {
    const char* text = _text.data();
    const std::size_t size = _text.size();
    while (at + 8 <= size) {
      const std::size_t plain = FirstSpecialByte(Load8(text + at));
      at += plain;
      if (plain < 8) return at;
    }
    while (at < size && PLAIN_BYTES[static_cast<unsigned char>(text[at])]) ++at;
    return at;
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

  // A string, number, true, false or null at the position (past blanks).
  bool ReadScalar(Value& slot) {
    if (_at >= _text.size()) return Fail(Unexpected());
    switch (const char c = _text[_at]) {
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

  // After the opening quote, up to and past the closing one.
  bool ReadString(std::string& out) {
    const std::size_t start = _at;
    _at = PlainEnd(_at);
    if (_at < _text.size() && _text[_at] == '"') {
      out.assign(_text.data() + start, _at - start);
      ++_at;
      return true;
    }
    // Escapes or other bytes follow. No byte of the text gives more than one byte of the string, and each
    // escaped quote one less, so the text up to the closing quote (the first after an even run of backslashes)
    // less its escaped quotes is room enough: taken in one step and written in place, however long the string.
    const char* text = _text.data();
    const std::size_t size = _text.size();
    std::size_t end = _at;
    std::size_t escapedQuotes = 0;
    while (true) {
      const void* quote = std::memchr(text + end, '"', size - end);
      if (!quote) {
        end = size;
        break;
      }
      end = static_cast<std::size_t>(static_cast<const char*>(quote) - text);
      std::size_t backslashes = 0;
      while (end - backslashes > _at && text[end - backslashes - 1] == '\\') ++backslashes;
      if (backslashes % 2 == 0) break;
      ++escapedQuotes;
      ++end;
    }
    const bool closed = end < size;                // else the string is read until it fails
    out.resize(end - start - escapedQuotes + 8);  // and room for whole words
    char* write = out.data();
    std::memcpy(write, text + start, _at - start);
    std::size_t length = _at - start;
    std::size_t at = _at;
    while (true) {
      // Plain bytes a word at a time (each word stored whole; the room holds the overshoot), then one by one.
      while (at + 8 <= size) {
        const std::uint64_t word = Load8(text + at);
        std::memcpy(write + length, &word, sizeof word);
        const std::size_t plain = FirstSpecialByte(word);
        at += plain;
        length += plain;
        if (plain < 8) break;
      }
      if (closed) {
        while (PLAIN_BYTES[static_cast<unsigned char>(text[at])]) write[length++] = text[at++];
      } else {
        while (at < size && PLAIN_BYTES[static_cast<unsigned char>(text[at])]) write[length++] = text[at++];
      }
      if (at >= size) {
        _at = at;
        return Fail("a string without its closing quote");
      }
      const auto b = static_cast<unsigned char>(text[at]);
      if (b == '"') {
        _at = at + 1;
        out.resize(length);
        return true;
      }
      if (b == '\\' && at + 1 < size && SIMPLE_ESCAPES[static_cast<unsigned char>(text[at + 1])] != 0) {
        write[length++] = SIMPLE_ESCAPES[static_cast<unsigned char>(text[at + 1])];
        at += 2;
        continue;
      }
      _at = at;
      if (b == '\\') {
        char* next = write + length;
        if (!ReadUnicodeEscape(next)) return false;
        length = static_cast<std::size_t>(next - write);
      } else if (b < 0x20) {
        return Fail(Format("control character 0x{0:X2} in a string (it must be escaped)", static_cast<int>(b)));
      } else {
        const std::size_t bytes = Utf8Length(_text, _at);
        if (bytes == 0) return Fail("a string that is not UTF-8");
        std::memcpy(write + length, text + at, bytes);
        length += bytes;
        _at += bytes;
      }
      at = _at;
    }
  }

  // A whole number of 1 to 18 digits (no leading zero but "0" itself) that no point, exponent or digit follows.
  bool ReadSmallWhole(std::uint64_t& out) {
    std::size_t at = _at;
    if (at >= _text.size() || !IsDigit(_text[at]) || (_text[at] == '0' && at + 1 < _text.size() && IsDigit(_text[at + 1]))) {
      return false;
    }
    std::uint64_t value = 0;
    while (at < _text.size() && at - _at < 18 && IsDigit(_text[at])) value = value * 10 + static_cast<std::uint64_t>(_text[at++] - '0');
    const char next = at < _text.size() ? _text[at] : ' ';
    if (IsDigit(next) || next == '.' || next == 'e' || next == 'E') return false;
    _at = at;
    out = value;
    return true;
  }
  bool ReadBoolean(bool& out) {
    if (_text.substr(_at, 4) == "true") {
      out = true;
      _at += 4;
      return true;
    }
    if (_text.substr(_at, 5) == "false") {
      out = false;
      _at += 5;
      return true;
    }
    return false;
  }

  std::string_view _text;
  std::size_t _at = 0;
  std::string _problem;

 private:
  unsigned char Byte(std::size_t at) const { return static_cast<unsigned char>(_text[at]); }

  // At a backslash that starts no one-character escape: a \u escape, or a fault.
  bool ReadUnicodeEscape(char*& write) {
    ++_at;  // the backslash
    if (_at >= _text.size()) return Fail("a string without its closing quote");
    if (_text[_at] != 'u') return Fail("an invalid escape in a string");
    ++_at;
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
    write = PutUtf8(write, code);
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

  bool ReadWord(std::string_view word, Value& slot, Value value) {
    if (_text.substr(_at, word.size()) != word) return Fail(Unexpected());
    _at += word.size();
    slot = std::move(value);
    return true;
  }

  bool ReadNumber(Value& slot) {
    // The common case first: a small whole number, such as a count or a flag, with no sign, point or exponent.
    if (std::uint64_t value = 0; ReadSmallWhole(value)) {
      slot = value;
      return true;
    }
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
};

// Builds the document of one value, or of a whole text.
class Document : public Scanner {
 public:
  Document(std::string_view text, int maxDepth, std::size_t at = 0) : Scanner(text, at), _maxDepth(maxDepth) {}

  std::optional<Value> Read(std::string* error) {
    SkipByteOrderMark();
    Value root;
    const bool read = ReadOne(root) && AtEnd();
    if (read) return root;
    if (error) *error = Error();
    return std::nullopt;
  }

  // The value at the position; the position is then just past it.
  bool ReadOne(Value& root) { return ReadValue(root) && ReadNested(); }

  std::string Error() const {
    return _tooDeep ? Format("JSON nesting deeper than {0}", _maxDepth) : Where() + ": " + _problem;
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

  // A scalar is read in place; a container is opened on the stack and filled by ReadNested.
  bool ReadValue(Value& slot) {
    char c = 0;
    if (!Peek(c)) return Fail(Unexpected());
    if (c == '{') return Open(slot, true);
    if (c == '[') return Open(slot, false);
    return ReadScalar(slot);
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

  int _maxDepth;
  std::deque<Level> _levels;
  std::size_t _depth = 0;
  bool _tooDeep = false;
};

}  // namespace

std::optional<Value> Read(std::string_view text, int maxDepth, std::string* error) {
  return Document(text, maxDepth).Read(error);
}

struct Cursor::State : Scanner {
  struct Open {
    bool object = false;
    bool empty = true;  // no item read yet
  };

  State(std::string_view text, int maxDepth, bool& stopped) : Scanner(text), maxDepth(maxDepth), stopped(stopped) {
    SkipByteOrderMark();
  }

  bool Halt() {
    stopped = true;
    return false;
  }
  char Next() {
    char c = 0;
    return !stopped && Peek(c) ? c : 0;
  }
  bool Enter(char bracket) {
    if (Next() != bracket) return Halt();
    if (open.size() >= static_cast<std::size_t>(maxDepth)) return Halt();
    ++_at;
    open.push_back({bracket == '{', true});
    return true;
  }
  // Steps to the innermost container's next item, past its comma; false past its close.
  bool NextItem(bool object) {
    if (stopped || open.empty() || open.back().object != object) return Halt();
    Open& top = open.back();
    char c = 0;
    if (!Peek(c)) return Halt();
    if (c == (object ? '}' : ']')) {
      ++_at;
      open.pop_back();
      return false;
    }
    if (!top.empty) {
      if (c != ',') return Halt();
      ++_at;
    }
    top.empty = false;
    return true;
  }
  bool String(std::string& out) {
    if (Next() != '"') return Halt();
    ++_at;
    return ReadString(out) || Halt();
  }
  using Scanner::ReadBoolean;
  using Scanner::ReadSmallWhole;
  bool Scalar(Value& out) { return (Next() != 0 && ReadScalar(out)) || Halt(); }
  bool Take(Value& out) {
    const char c = Next();
    if (c != '{' && c != '[') return Scalar(out);
    Document value(_text, maxDepth - static_cast<int>(open.size()), _at);
    if (!value.ReadOne(out)) return Halt();
    _at = value.At();
    return true;
  }
  bool Member(std::string_view& key) {
    if (!NextItem(true)) return false;
    if (Next() != '"') return Halt();
    ++_at;
    // A key without escapes is viewed where it stands.
    const std::size_t start = _at;
    _at = PlainEnd(_at);
    if (_at < _text.size() && _text[_at] == '"') {
      key = _text.substr(start, _at - start);
      ++_at;
    } else {
      _at = start;
      if (!ReadString(scratch)) return Halt();
      key = scratch;
    }
    char c = 0;
    if (!Peek(c) || c != ':') return Halt();
    ++_at;
    return true;
  }
  bool Finish() {
    if (stopped || !open.empty()) return Halt();
    SkipSpace();
    return _at == _text.size() || Halt();
  }

  int maxDepth;
  std::vector<Open> open;
  bool& stopped;
  std::string scratch;
};

Cursor::Cursor(std::string_view text, int maxDepth) : _state(std::make_unique<State>(text, maxDepth, _stopped)) {}
Cursor::~Cursor() = default;

char Cursor::Next() { return _state->Next(); }
bool Cursor::EnterObject() { return _state->Enter('{'); }
bool Cursor::EnterArray() { return _state->Enter('['); }
bool Cursor::NextMember(std::string_view& key) { return _state->Member(key); }
bool Cursor::NextElement() { return _state->NextItem(false); }
bool Cursor::ReadString(std::string& out) { return _state->String(out); }
bool Cursor::Take(Value& out) { return _state->Take(out); }
bool Cursor::ReadBoolean(bool& out) { return _state->Next() != 0 && _state->ReadBoolean(out); }
bool Cursor::ReadSmallWhole(std::uint64_t& out) { return _state->Next() != 0 && _state->ReadSmallWhole(out); }
bool Cursor::Finish() { return _state->Finish(); }

// Walks the value and everything in it, checking it as Read would, keeping nothing.
bool Cursor::Skip() {
  State& state = *_state;
  const std::size_t outer = state.open.size();
  Value scalar;
  std::string_view key;
  do {
    if (state.open.size() > outer) {
      const bool more = state.open.back().object ? state.Member(key) : state.NextItem(false);
      if (!more) {
        if (state.stopped) return false;
        continue;
      }
    }
    const char c = state.Next();
    const bool stepped = c == '{' || c == '[' ? state.Enter(c) : c == '"' ? state.String(state.scratch) : state.Scalar(scalar);
    if (!stepped) return false;
  } while (state.open.size() > outer);
  return true;
}

}  // namespace Platform::Json::Reader
