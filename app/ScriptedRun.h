// ScriptedRun: what a person scripts into a run: the input script played into the frames, and
// the screenshots taken at their times.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Engine/Input/InputInjector.h"
#include "Engine/Input/InputScriptPlayer.h"
#include "app/CommandLine.h"

namespace Engine {
class RenderDevice;
}

namespace App {

class ScriptedRun {
 public:
  // Loads the input script, if any; false with a reason when it cannot be read or has a bad line.
  bool Load(const CommandLine& options, int screenHeight, std::string& error);
  // Before the frame that ends at `runSeconds`: injects the input due by then.
  void BeforeFrame(double runSeconds);
  // After that frame: takes the screenshots due, drawing the frame first when `draw` (the frame loop
  // did not); false when one could not be written.
  bool AfterFrame(double runSeconds, Engine::RenderDevice& device, bool draw = false);
  // At the end of the run: reports the screenshots whose time never came; false if there were any.
  bool Finish() const;

 private:
  struct Shot {
    ScreenshotRequest request;
    bool taken = false;
  };
  Engine::InputInjector _injector;
  std::unique_ptr<Engine::InputScriptPlayer> _player;
  std::vector<Shot> _shots;
};

}  // namespace App
