// ScaffoldLoadingPanel: save, wait, act.
#include "TolpaArrow/Runtime/Scaffold/ScaffoldLoadingPanel.h"

#include <exception>

#include "Corvane/Runtime/Utils/Scheduler.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Ref.h"
#include "TolpaArrow/Runtime/CoreSystem/DataManager.h"

namespace TolpaArrow {

// Saves the game data, then runs the caller's action after a wait in game time, logging an
// exception from either instead of passing it on to the caller or the scheduler.
void ScaffoldLoadingPanel::ShowLoadingPanel(std::function<void()> onShown) {
  try {
    DataManager::Instance().Save();
  } catch (const std::exception& error) {
    Engine::Debug::LogException(error, this);
  }
  // The handle is not kept, so a later call has no hold on this one.
  Corvane::Runtime::Utils::Scheduler::SetTimeout(
      [self = Engine::Ref<ScaffoldLoadingPanel>(this), onShown = std::move(onShown)] {
        // A panel destroyed during the wait drops the action.
        if (!self || !onShown) return;
        try {
          onShown();
        } catch (const std::exception& error) {
          Engine::Debug::LogException(error, self.Get());
        }
      },
      WAIT_SECONDS);
}

}  // namespace TolpaArrow
