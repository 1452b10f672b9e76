// Stepping through a JSON text without building its document: the record reads straight from a text
// (Json::ReadText) walk one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Platform::Json {

using Value = nlohmann::ordered_json;

namespace Reader {

// Takes and refuses exactly the texts Read does. Once the text is refused, too deep, or given up by its reader
// (Stop), every step answers false (Next answers 0) and Stopped is true.
class Cursor {
 public:
  Cursor(std::string_view text, int maxDepth);
  ~Cursor();
  Cursor(const Cursor&) = delete;
  Cursor& operator=(const Cursor&) = delete;

  // The first byte of the next value: '{', '[', '"', 't', 'f', 'n', '-' or a digit; another byte when the text
  // is wrong there, 0 at its end.
  char Next();
  // At '{' or '[': opens the container.
  bool EnterObject();
  bool EnterArray();
  // In an open object: the next member's key, past its colon (valid until the next step); false past the
  // closing brace.
  bool NextMember(std::string_view& key);
  // In an open array: true when another element follows; false past the closing bracket.
  bool NextElement();
  // At '"': the string.
  bool ReadString(std::string& out);
  // At true or false, or at a whole number of at most 18 digits without sign, point or exponent, the value;
  // false, with nothing read, at anything else.
  bool ReadBoolean(bool& out);
  bool ReadSmallWhole(std::uint64_t& out);
  // The next value as a document.
  bool Take(Value& out);
  bool Skip();
  // True when only blanks follow the value read.
  bool Finish();
  void Stop() { _stopped = true; }
  bool Stopped() const { return _stopped; }

 private:
  struct State;
  bool _stopped = false;
  std::unique_ptr<State> _state;
};

}  // namespace Reader
}  // namespace Platform::Json
