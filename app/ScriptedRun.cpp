// Scripted input and screenshots of a run.
#include "app/ScriptedRun.h"

#include <cstdio>

#include "Engine/Input/InputScript.h"
#include "Engine/Render/RenderDevice.h"

namespace App {

// Plays scripted input into the run and saves pictures at their requested times. Load queues the
// requests and builds the player, BeforeFrame and AfterFrame then bracket each frame, and Finish
// reports each request whose taken flag is still unset.
bool ScriptedRun::Load(const CommandLine& options, int screenHeight, std::string& error) {
  for (const auto& request : options.screenshots) _shots.push_back({request});
  if (options.inputScript.empty()) return true;
  auto script = Engine::InputScript::Load(options.inputScript);
  if (!script.Ok()) {
    error = "input script '" + options.inputScript + "' " + script.error;
    return false;
  }
  _player = std::make_unique<Engine::InputScriptPlayer>(std::move(script.events), screenHeight, _injector);
  return true;
}

void ScriptedRun::BeforeFrame(double runSeconds) {
  if (_player) _player->Advance(runSeconds);
}

bool ScriptedRun::AfterFrame(double runSeconds, Engine::RenderDevice& device, bool draw) {
  bool ok = true;
  for (auto& shot : _shots) {
    // The margin absorbs rounding in the summed frame times: a sum a hair under 1 still takes the
    // shot due at 1 s.
    if (shot.taken || shot.request.seconds > runSeconds + 1e-9) continue;
    // Set before the write, so a failed shot is neither retried nor reported again by Finish.
    shot.taken = true;
    if (draw) {
      device.RenderFrame();
      // One drawing serves all the shots due in this frame.
      draw = false;
    }
    if (device.Screenshot(shot.request.path)) {
      std::printf("screenshot: %s at %.3f s\n", shot.request.path.c_str(), runSeconds);
    } else {
      std::printf("tolpa: screenshot '%s' could not be written\n", shot.request.path.c_str());
      ok = false;
    }
    std::fflush(stdout);
  }
  return ok;
}

bool ScriptedRun::Finish() const {
  bool ok = true;
  for (const auto& shot : _shots) {
    if (shot.taken) continue;
    std::printf("tolpa: screenshot '%s' at %g s was not reached\n", shot.request.path.c_str(), shot.request.seconds);
    ok = false;
  }
  std::fflush(stdout);
  return ok;
}

}  // namespace App
