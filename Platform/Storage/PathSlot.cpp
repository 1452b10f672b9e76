// Settable path with a default.
#include "Platform/Storage/PathSlot.h"

#include <utility>

#include "Platform/StaticState.h"

namespace Platform {

PathSlot::PathSlot(std::string_view resetKey, std::function<std::filesystem::path()> defaultPath)
    : _defaultPath(std::move(defaultPath)) {
  // The callback captures this, so the slot must outlive its registration. Set({}) empties _path,
  // which Get takes as nothing set.
  StaticState::Register(resetKey, [this] { Set({}); });
}

void PathSlot::Set(std::filesystem::path path) {
  std::lock_guard lock(_mutex);
  _path = std::move(path);
}

std::filesystem::path PathSlot::Get() const {
  {
    std::lock_guard lock(_mutex);
    if (!_path.empty()) return _path;
  }
  // Runs after the lock is released, so _mutex is not held during the callback.
  return _defaultPath();
}

}  // namespace Platform
