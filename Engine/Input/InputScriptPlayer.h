// InputScriptPlayer: plays a parsed input script into an injector as a player would act: a tap is
// a press and, a frame later, its release; a drag presses, moves every frame over its duration and
// releases; a pinch puts two fingers either side of its centre and spreads or closes them over
// its duration; a key is pressed and let go a frame later.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "Engine/Input/IInputInjector.h"
#include "Engine/Input/InputScript.h"

namespace Engine {

class InputScriptPlayer {
 public:
  static constexpr int PINCH_FINGERS[2] = {1, 2};
  static constexpr float PINCH_SPREAD = 100;  // pixels between the fingers at the small end

  // `screenHeight` turns the script's top-left positions into screen points.
  InputScriptPlayer(std::vector<ScriptEvent> events, int screenHeight, IInputInjector& injector);

  // Injects everything due by `now` (seconds from the start of the run); call once per frame,
  // before the frame runs.
  void Advance(double now);
  // Every event started and every gesture finished.
  bool Finished() const { return _next >= _events.size() && _active.empty(); }

 private:
  struct Gesture {
    ScriptEvent event;
    int frames = 0;       // Advance calls since it started
    bool complete = false;  // the last move is out; the release follows at the next call
  };
  glm::vec2 ToScreen(const glm::vec2& windowPoint) const;
  void Start(const ScriptEvent& event);
  // One frame of a running gesture; true when it has finished.
  bool Step(Gesture& gesture, double now);
  // The two fingers of a pinch, `fraction` of the way through it.
  std::array<glm::vec2, 2> PinchPoints(const ScriptEvent& event, float fraction) const;

  std::vector<ScriptEvent> _events;
  std::size_t _next = 0;
  std::vector<Gesture> _active;
  float _screenHeight;
  IInputInjector& _injector;
};

}  // namespace Engine
