// DevPanels: the developer overlay's windows. Any code may register one (a name and a function
// drawing its contents) and show or hide it; the overlay draws the visible ones, each in a window of
// its own, and nothing is drawn while no overlay runs (players never see them).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "Engine/DevOverlay/DevPanelHandle.h"

namespace Engine {

struct DevPanelOptions {
  bool visible = false;
  // Where the window first appears, in the overlay's pixels from the top left; none: placed by the overlay.
  std::optional<glm::vec2> position;
  // Its first size; none: fitted to the contents.
  std::optional<glm::vec2> size;
};

class DevPanels {
 public:
  using DrawFn = std::function<void()>;

  struct Panel {
    std::uint64_t id = 0;
    std::string name;
    DrawFn draw;
    DevPanelOptions options;
    bool visible = false;
    bool removed = false;
  };

  // The name is the window's title and must be unique: a second panel of a name already taken (or
  // an empty name, or no draw function) is refused with an error line and an empty handle.
  static DevPanelHandle Add(std::string name, DrawFn draw, DevPanelOptions options = {});

  static bool Exists(std::string_view name);
  static bool IsVisible(std::string_view name);
  // False when there is no such panel.
  static bool SetVisible(std::string_view name, bool visible);
  static bool Show(std::string_view name) { return SetVisible(name, true); }
  static bool Hide(std::string_view name) { return SetVisible(name, false); }
  static bool Toggle(std::string_view name);
  // In the order added.
  static std::vector<std::string> Names();

  // The panels as they are now, for drawing: a panel removed while the snapshot is in use is
  // marked removed rather than freed.
  static std::vector<std::shared_ptr<Panel>> Snapshot();

 private:
  friend class DevPanelHandle;
  static void Remove(std::uint64_t id);
};

}  // namespace Engine
