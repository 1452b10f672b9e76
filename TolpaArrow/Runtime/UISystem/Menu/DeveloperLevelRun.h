// DeveloperLevelRun: the developer run that loads every level in turn from a start index, auto-tests
// each behind the loading panel and reports it through the test's toast, until Escape goes back to the menu.
#pragma once

#include <functional>

#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"

namespace TolpaArrow {

class Database;
class GameplayManager;
class LoadingPanel;

namespace DeveloperLevelRun {

inline constexpr int SETTLE_MS = 200;  // game time before and after each auto-test

// What the run drives: the in-level screen's panel, attempt and its two steps.
struct Screen {
  Engine::Ref<LoadingPanel> loadingPanel;
  Engine::Ref<GameplayManager> gameplayManager;
  std::function<void()> showGameplayUI;
  std::function<void()> exitToMenu;
};

// Onboarding levels plus the full set; 0 without a database or its progression.
int TotalLevels(const Database* database);
// The index wrapped into 0 .. totalLevels - 1 (negative indexes count back from the end); unchanged
// when there are no levels, so the run then keeps counting up.
int WrapIndex(int index, int totalLevels);
// Runs until Escape goes down (at any moment of the run; it ends at the next point where a level would
// start, with exitToMenu), or until the screen's panel or attempt is gone.
Engine::Task<> Run(int startIndex, Screen screen);

}  // namespace DeveloperLevelRun
}  // namespace TolpaArrow
