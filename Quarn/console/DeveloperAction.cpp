// Developer-only console actions.
#include "Quarn/console/DeveloperAction.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "Engine/Core/Debug.h"
#include "Engine/DevOverlay/DevOverlay.h"

namespace Quarn {

// Wraps console actions in two independent ways: one gates an action on the developer overlay, the
// other turns its exception into a log line.
bool IsDeveloperMode() { return Engine::DevOverlay::Current() != nullptr; }

std::function<void()> DeveloperAction(std::string what, std::function<void()> action) {
  // The mode is tested at each press, not when wrapping, so a button built before the overlay
  // starts works once it runs.
  return [what = std::move(what), action = std::move(action)] {
    if (!IsDeveloperMode()) {
      Engine::Debug::LogWarning("\"" + what + "\" acts only in developer mode");
      return;
    }
    if (action) action();
  };
}

void RunLogged(const std::function<void()>& action, const std::string& what) {
  try {
    if (action) action();
  } catch (const std::exception& e) {
    // A new exception carries the label before the original message, as in "Reset: timeout".
    Engine::Debug::LogException(std::runtime_error(what + ": " + e.what()));
  }
}

}  // namespace Quarn
