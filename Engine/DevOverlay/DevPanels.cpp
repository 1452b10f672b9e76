// The registry of developer panels.
#include "Engine/DevOverlay/DevPanels.h"

#include <algorithm>

#include "Platform/Log.h"
#include "Platform/StaticState.h"

namespace Engine {
namespace {

// Keeps the developer panels in one program-wide list, in the order added, found by name to show
// or hide and by id to remove. Ids count up from 1, so 0 stays free for the empty handle. Panels
// are shared so that a Snapshot taken for drawing outlives a removal, and the removed flag tells
// its holder that the panel has left the list.
struct Registry {
  std::vector<std::shared_ptr<DevPanels::Panel>> panels;
  std::uint64_t nextId = 0;

  DevPanels::Panel* Find(std::string_view name) {
    for (auto& panel : panels) {
      if (panel->name == name) return panel.get();
    }
    return nullptr;
  }
};

Registry& State() {
  static Registry registry;
  static Platform::StaticStateRegistration registration("Engine.DevPanels", [] {
    // Marked before the list is cleared, because a snapshot may still hold these panels. The id
    // counter is not reset, so a handle that outlives this finds nothing rather than a newer panel
    // with the same id.
    for (auto& panel : registry.panels) panel->removed = true;
    registry.panels.clear();
  });
  return registry;
}

}  // namespace

DevPanelHandle DevPanels::Add(std::string name, DrawFn draw, DevPanelOptions options) {
  auto& state = State();
  if (name.empty() || !draw) {
    Platform::Log::Error("A developer panel needs a name and a draw function");
    return {};
  }
  if (state.Find(name)) {
    Platform::Log::Error("A developer panel named '" + name + "' exists already");
    return {};
  }
  auto panel = std::make_shared<Panel>();
  panel->id = ++state.nextId;
  panel->name = std::move(name);
  panel->draw = std::move(draw);
  panel->visible = options.visible;
  panel->options = std::move(options);
  state.panels.push_back(std::move(panel));
  // The panel pointer has been moved into the list by now; nextId still equals the id it was
  // given.
  return DevPanelHandle(state.nextId);
}

void DevPanels::Remove(std::uint64_t id) {
  auto& panels = State().panels;
  auto it = std::find_if(panels.begin(), panels.end(), [id](const auto& panel) { return panel->id == id; });
  if (it == panels.end()) return;
  (*it)->removed = true;
  panels.erase(it);
}

bool DevPanels::Exists(std::string_view name) { return State().Find(name) != nullptr; }

bool DevPanels::IsVisible(std::string_view name) {
  const Panel* panel = State().Find(name);
  return panel && panel->visible;
}

bool DevPanels::SetVisible(std::string_view name, bool visible) {
  Panel* panel = State().Find(name);
  if (!panel) return false;
  panel->visible = visible;
  return true;
}

bool DevPanels::Toggle(std::string_view name) {
  Panel* panel = State().Find(name);
  if (!panel) return false;
  panel->visible = !panel->visible;
  return true;
}

std::vector<std::string> DevPanels::Names() {
  std::vector<std::string> names;
  for (const auto& panel : State().panels) names.push_back(panel->name);
  return names;
}

// Copies the pointers, not the panels, so a visibility change made during a walk shows in the
// snapshot too.
std::vector<std::shared_ptr<DevPanels::Panel>> DevPanels::Snapshot() { return State().panels; }

}  // namespace Engine
