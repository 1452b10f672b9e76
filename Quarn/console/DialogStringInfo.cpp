// The text dialog's state; its window is the console's second developer panel.
#include "Quarn/console/DialogStringInfo.h"

#include <utility>

#include "Engine/DevOverlay/DevPanels.h"

namespace Quarn {

void DialogStringInfo::Show(std::string title, std::string message) {
  _title = std::move(title);
  _message = std::move(message);
  _focusRequested = true;
  Engine::DevPanels::Show(_panelName);
}

void DialogStringInfo::Hide() { Engine::DevPanels::Hide(_panelName); }

bool DialogStringInfo::IsVisible() const { return Engine::DevPanels::IsVisible(_panelName); }

}  // namespace Quarn
