// DeveloperLevelRun: one level after another, behind the loading panel.
#include "TolpaArrow/Runtime/UISystem/Menu/DeveloperLevelRun.h"

#include <memory>

#include "Engine/Core/Runtime.h"
#include "Engine/Input/Input.h"
#include "TolpaArrow/Runtime/CoreSystem/Database.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayDatabase.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayManager.h"
#include "TolpaArrow/Runtime/GameplaySystem/LevelLoader.h"
#include "TolpaArrow/Runtime/UISystem/LoadingPanel.h"

namespace TolpaArrow::DeveloperLevelRun {
namespace {

// Notes an Escape that goes down in any frame while it lives, so the run hears it wherever it is waiting.
class EscapeWatch {
 public:
  // The hook captures its own copy of the shared pointer, not `this`, so the flag lives as long as
  // either holder. _pressed must stay declared before _hook: members initialise in declaration
  // order, and the hook copies the pointer.
  EscapeWatch()
      : _hook(Engine::Runtime::Get().AddFrameHook(Engine::FramePhase::Update, [pressed = _pressed] {
          if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) *pressed = true;
        })) {}
  ~EscapeWatch() {
    if (Engine::Runtime::Exists()) Engine::Runtime::Get().RemoveFrameHook(_hook);
  }
  // A copy would hold the same hook id and remove it a second time.
  EscapeWatch(const EscapeWatch&) = delete;
  EscapeWatch& operator=(const EscapeWatch&) = delete;

  // The direct key check also catches an Escape from the current frame if the hook has not run
  // yet.
  bool Pressed() const { return *_pressed || Engine::Input::GetKeyDown(Engine::KeyCode::Escape); }

 private:
  std::shared_ptr<bool> _pressed = std::make_shared<bool>(false);
  int _hook;
};

}  // namespace

int TotalLevels(const Database* database) {
  if (!database || !database->levelProgressionConfig) return 0;
  const auto& progression = *database->levelProgressionConfig;
  return static_cast<int>(progression.OnboardingLevels.size() + progression.Levels.size());
}

int WrapIndex(int index, int totalLevels) {
  if (totalLevels <= 0) return index;
  // The inner remainder keeps the sign of the index, so the total is added before the second one.
  // With 10 levels, -1 gives (10 - 1) % 10 = 9, and 12 gives (10 + 2) % 10 = 2.
  return (totalLevels + index % totalLevels) % totalLevels;
}

Engine::Task<> Run(int startIndex, Screen screen) {
  const int totalLevels = TotalLevels(GameplayDatabase::Find(true));
  const EscapeWatch escape;
  int index = startIndex;
  while (true) {
    if (escape.Pressed()) {
      if (screen.exitToMenu) screen.exitToMenu();
      co_return;
    }
    index = WrapIndex(index, totalLevels);
    LoadingPanel* panel = screen.loadingPanel.Get();
    if (!panel || !screen.gameplayManager) co_return;
    // The index is captured by value and the manager as a Ref, which is resolved only when the
    // action runs behind the cover.
    Engine::Task<> shown = panel->ShowLoadingPanel([show = screen.showGameplayUI, manager = screen.gameplayManager, index] {
      if (show) show();
      if (GameplayManager* attempt = manager.Get()) attempt->LoadLevel(index, index, true);
    });
    co_await shown;
    co_await Engine::Delay(SETTLE_MS);
    // The attempt is looked up again because it may have gone during the two waits.
    GameplayManager* attempt = screen.gameplayManager.Get();
    if (!attempt) co_return;
    if (LevelLoader* loader = attempt->levelLoader.Get()) loader->AutoTestLevel();
    co_await Engine::Delay(SETTLE_MS);
    ++index;
  }
}

}  // namespace TolpaArrow::DeveloperLevelRun
