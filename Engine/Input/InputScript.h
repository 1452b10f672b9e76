// InputScript: a JSON-lines file of timed player actions for headless runs, one object a line:
//   {"t": 2.5, "type": "tap", "x": 360, "y": 900}
//   {"t": 3, "type": "press", "x": 100, "y": 200}    ("move" and "release" alike)
//   {"t": 4, "type": "drag", "x": 300, "y": 700, "x2": 420, "y2": 650, "duration": 0.3}
//   {"t": 5, "type": "key", "key": "Space"}          ("keydown" and "keyup" hold and let go)
//   {"t": 6, "type": "pinch", "x": 360, "y": 640, "scale": 1.5, "duration": 0.4}
//   {"t": 7, "type": "wheel", "x": 360, "y": 640, "delta": 2}
//   {"t": 8, "type": "text", "text": "37"}           (typed into the text field that has the keyboard)
// Taps, presses, releases and drags take an optional "button": "left" (the default), "right" or "middle".
// Times are seconds from the start of the run; positions are window pixels from the top left.
// Blank lines and lines starting with '#' are skipped.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "Engine/Input/KeyCode.h"

namespace Engine {

enum class ScriptAction { Tap, Press, Move, Release, Drag, Key, KeyDown, KeyUp, Pinch, Wheel, Text };

struct ScriptEvent {
  double time = 0;
  ScriptAction action = ScriptAction::Tap;
  glm::vec2 position{0.0f};  // window pixels, top-left origin
  glm::vec2 end{0.0f};       // drag only
  double duration = 0;       // drag and pinch
  float scale = 1;           // pinch: final finger spread over the first
  float delta = 0;           // wheel steps
  KeyCode key = KeyCode::None;
  int button = 0;            // tap, press, release and drag: 0 left, 1 right, 2 middle
  std::string text;          // text only
  int line = 0;
};

struct ScriptParse {
  std::vector<ScriptEvent> events;  // in time order (file order among equal times)
  std::string error;                // "line N: ..." for the first bad line; empty when all parsed
  bool Ok() const { return error.empty(); }
};

class InputScript {
 public:
  static constexpr std::size_t MAX_BYTES = 4u << 20;
  static constexpr std::size_t MAX_LINE = 4096;
  static constexpr std::size_t SHOWN_LINE = 80;  // bytes of a bad line quoted in the error
  static constexpr double MAX_DURATION = 60;

  static ScriptParse Parse(std::string_view text);
  // Reads and parses a file; a missing or oversized file is an error too.
  static ScriptParse Load(const std::filesystem::path& path);
};

}  // namespace Engine
