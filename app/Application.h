// The composition root: parses the command line, builds the world and runs the frame loop.
#pragma once

#include <memory>

#include "app/CommandLine.h"
#include "app/ScriptedRun.h"
#include "app/Services.h"

namespace Engine {
class DevOverlay;
class Display;
}

namespace App {

class Application {
 public:
  explicit Application(CommandLine options);
  ~Application();
  // Runs until the window closes, a quit signal arrives or the --frames/--seconds budget ends.
  int Run();

 private:
  bool Start();
  void Loop();
  void Shutdown();
  bool BudgetSpent() const;

  CommandLine _options;
  std::unique_ptr<Engine::Display> _display;
  std::unique_ptr<Engine::DevOverlay> _overlay;  // --dev only; goes before the display
  ScriptedRun _scripted;
  Services _services;
  bool _scriptFailed = false;
  long long _frames = 0;
  double _runSeconds = 0;
};

int Main(int argc, char** argv);

}  // namespace App
