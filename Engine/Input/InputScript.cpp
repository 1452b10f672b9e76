// Input script parsing: every line is checked, and the first bad one is reported with its number.
#include "Engine/Input/InputScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>

#include "Platform/Format.h"
#include "Platform/Json/Json.h"

namespace Engine {
namespace {

using Platform::Json::Value;

// Turns script text into a time-ordered list of events, or into one error and no events. Load
// checks the file and hands its text to Parse, which cuts it into lines, parses each as JSON and
// gives the object to ParseEvent. ParseEvent reads the members through Fields, which holds on to
// the first problem, so a run of reads can be checked once at its end. ActionOf and KeyFromName
// map words to enum values. Parse stops at the first bad line and sorts only when every line has
// passed.
std::optional<ScriptAction> ActionOf(std::string_view type) {
  static const std::pair<std::string_view, ScriptAction> ACTIONS[] = {
      {"tap", ScriptAction::Tap},         {"press", ScriptAction::Press},     {"move", ScriptAction::Move},
      {"release", ScriptAction::Release}, {"drag", ScriptAction::Drag},       {"key", ScriptAction::Key},
      {"keydown", ScriptAction::KeyDown}, {"keyup", ScriptAction::KeyUp},     {"pinch", ScriptAction::Pinch},
      {"wheel", ScriptAction::Wheel},     {"text", ScriptAction::Text}};
  for (const auto& [name, action] : ACTIONS) {
    if (name == type) return action;
  }
  return std::nullopt;
}

// Reads the members of one line's object; the first problem is kept in `error` and later reads
// answer zero.
class Fields {
 public:
  explicit Fields(const Value& object) : _object(object) {}
  // Empty means no problem so far; ParseEvent tests it before it returns an event.
  std::string error;

  // Without a fallback the member is required. The fallback covers only a missing member: one that
  // is present but not a number, such as "duration": "1", is still an error.
  double Number(const char* key, std::optional<double> fallback = std::nullopt) {
    if (!error.empty()) return 0;
    auto it = _object.find(key);
    if (it == _object.end()) {
      if (fallback) return *fallback;
      return Fail(Platform::Format("missing number \"{0}\"", key));
    }
    if (!it->is_number()) return Fail(Platform::Format("\"{0}\" must be a number", key));
    const double value = it->get<double>();
    return std::isfinite(value) ? value : Fail(Platform::Format("\"{0}\" must be finite", key));
  }
  bool Has(const char* key) const { return _object.find(key) != _object.end(); }
  std::string Text(const char* key) {
    if (!error.empty()) return {};
    auto it = _object.find(key);
    if (it == _object.end() || !it->is_string()) {
      Fail(Platform::Format("missing text \"{0}\"", key));
      return {};
    }
    return it->get<std::string>();
  }
  // Keeps the first message and drops later ones, so a range check that trips over a zero from a
  // failed read cannot replace the real cause. Returns 0 so that Number can return the call
  // directly.
  double Fail(std::string message) {
    if (error.empty()) error = std::move(message);
    return 0;
  }

 private:
  // A reference only: the parsed object must outlive this reader.
  const Value& _object;
};

// The event of one line, or the reason it is not one.
std::optional<ScriptEvent> ParseEvent(const Value& object, std::string& error) {
  if (!object.is_object()) {
    error = "expected one JSON object";
    return std::nullopt;
  }
  Fields fields(object);
  ScriptEvent event;
  event.time = fields.Number("t");
  if (event.time < 0) fields.Fail("\"t\" must not be negative");
  const std::string type = fields.Text("type");
  const auto action = ActionOf(type);
  if (fields.error.empty() && !action) fields.Fail("unknown type " + Platform::QuotedText(type, InputScript::SHOWN_LINE));
  if (!fields.error.empty()) {
    error = fields.error;
    return std::nullopt;
  }
  // An unknown type has set the error and returned above, so action holds a value here.
  event.action = *action;

  if (event.action == ScriptAction::Key || event.action == ScriptAction::KeyDown || event.action == ScriptAction::KeyUp) {
    const std::string name = fields.Text("key");
    const auto code = KeyFromName(name);
    if (fields.error.empty() && !code) fields.Fail("unknown key " + Platform::QuotedText(name, InputScript::SHOWN_LINE));
    if (code) event.key = *code;
  } else if (event.action == ScriptAction::Text) {
    event.text = fields.Text("text");
  } else {
    // All actions but the key and text ones need x and y, the wheel too: the player moves the
    // pointer there before it scrolls.
    event.position = {static_cast<float>(fields.Number("x")), static_cast<float>(fields.Number("y"))};
  }
  if (event.action == ScriptAction::Drag) {
    event.end = {static_cast<float>(fields.Number("x2")), static_cast<float>(fields.Number("y2"))};
  }
  if (event.action == ScriptAction::Drag || event.action == ScriptAction::Pinch) {
    event.duration = fields.Number("duration", 0.25);
    // A duration of 0 is allowed; the player then makes the whole movement in one step.
    if (event.duration < 0 || event.duration > InputScript::MAX_DURATION) {
      fields.Fail(Platform::Format("\"duration\" must be within 0..{0} seconds", InputScript::MAX_DURATION));
    }
  }
  if (event.action == ScriptAction::Pinch) {
    event.scale = static_cast<float>(fields.Number("scale"));
    // The lower bound keeps the scale above zero, which the player relies on: PinchPoints divides
    // by any scale below 1.
    if (!(event.scale >= 0.01f && event.scale <= 100.0f)) fields.Fail("\"scale\" must be within 0.01..100");
  }
  // For the other types a "button" member is not looked at, whatever it holds.
  const bool pressing = event.action == ScriptAction::Tap || event.action == ScriptAction::Press ||
                        event.action == ScriptAction::Release || event.action == ScriptAction::Drag;
  if (pressing && fields.Has("button")) {
    static const std::pair<std::string_view, int> BUTTONS[] = {{"left", 0}, {"right", 1}, {"middle", 2}};
    const std::string name = fields.Text("button");
    const auto* found = std::find_if(std::begin(BUTTONS), std::end(BUTTONS), [&](const auto& b) { return b.first == name; });
    if (fields.error.empty() && found == std::end(BUTTONS)) fields.Fail("unknown button \"" + name + "\"");
    if (found != std::end(BUTTONS)) event.button = found->second;
  }
  if (event.action == ScriptAction::Wheel) event.delta = static_cast<float>(fields.Number("delta", 1.0));
  if (!fields.error.empty()) {
    error = fields.error;
    return std::nullopt;
  }
  return event;
}

}  // namespace

ScriptParse InputScript::Parse(std::string_view text) {
  ScriptParse result;
  if (text.size() > MAX_BYTES) {
    result.error = Platform::Format("the script is larger than {0} bytes", MAX_BYTES);
    return result;
  }
  int lineNumber = 0;
  std::size_t start = 0;
  // The test is <= because start may equal the size: empty text, or text ending in a newline,
  // still has one last empty line, whose end is the text size and so leaves the loop. For "#\n"
  // start goes from 0 to 2, and the second line is empty.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Counted before blank and comment lines are skipped, so the number in an error is the line's
    // place in the file.
    ++lineNumber;
    // Lets files with CRLF line ends parse like those with plain newlines.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == '#') {
      if (end == text.size()) break;
      continue;
    }
    // Drops the events read so far, so a failed parse does not hand back part of a script.
    auto fail = [&](const std::string& message) {
      result.events.clear();
      result.error = Platform::Format("line {0}: {1}", lineNumber, message);
      return result;
    };
    if (line.size() > MAX_LINE) return fail(Platform::Format("longer than {0} characters", MAX_LINE));
    const auto value = Platform::Json::Parse(line, nullptr, {MAX_LINE, 8});
    // Quoted escaped and cut short (it may hold any bytes), not in the parser's message, which echoes it raw.
    if (!value) return fail("not JSON: " + Platform::QuotedText(line, SHOWN_LINE));
    std::string lineError;
    auto event = ParseEvent(*value, lineError);
    if (!event) return fail(lineError);
    event->line = lineNumber;
    result.events.push_back(*event);
    if (end == text.size()) break;
  }
  std::stable_sort(result.events.begin(), result.events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
  return result;
}

ScriptParse InputScript::Load(const std::filesystem::path& path) {
  // The caller names the file; these errors do not name it again.
  std::error_code ec;
  // With an error_code a missing file becomes a result instead of an exception. Testing the size
  // first means an oversized file is refused before its contents are read into memory.
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return {{}, "cannot be read"};
  if (size > MAX_BYTES) return {{}, Platform::Format("is larger than {0} bytes", MAX_BYTES)};
  // Binary mode hands over the bytes unchanged; Parse strips the carriage returns itself.
  std::ifstream in(path, std::ios::binary);
  if (!in) return {{}, "cannot be read"};
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return Parse(text);
}

}  // namespace Engine
