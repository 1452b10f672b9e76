// Console actions that act only in developer mode: a button's action wrapped so that, run while no
// developer overlay runs, it does nothing but say so.
#pragma once

#include <functional>
#include <string>

namespace Quarn {

// True while the developer overlay runs, which it does only in developer mode.
bool IsDeveloperMode();
// `action` when run in developer mode; otherwise one warning line naming `what`.
std::function<void()> DeveloperAction(std::string what, std::function<void()> action);

}  // namespace Quarn
