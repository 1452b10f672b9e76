// Console actions: those that act only in developer mode (a button's action wrapped so that, run while
// no developer overlay runs, it does nothing but say so), and a click's action run with its failure logged.
#pragma once

#include <functional>
#include <string>

namespace Quarn {

// True while the developer overlay runs, which it does only in developer mode.
bool IsDeveloperMode();
// `action` when run in developer mode; otherwise one warning line naming `what`.
std::function<void()> DeveloperAction(std::string what, std::function<void()> action);
// Runs `action` when set; a failure is logged as an exception line naming `what`, not thrown.
void RunLogged(const std::function<void()>& action, const std::string& what);

}  // namespace Quarn
