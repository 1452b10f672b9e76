// NamedCache<T>: shared resources by name, loaded once for the run and cleared with the static state.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "Platform/StaticState.h"

namespace Engine {

template <typename T>
class NamedCache {
 public:
  // Meant as a function-local static; `key` names its reset in the static-state hub.
  explicit NamedCache(std::string_view key) : _registration(key, [this] { _items.clear(); }) {}

  // The cached resource, or what `load()` answers (kept only when not null).
  template <typename Load>
  std::shared_ptr<T> Get(std::string_view name, Load load) {
    if (auto it = _items.find(name); it != _items.end()) return it->second;
    std::shared_ptr<T> item = load();
    if (item) _items.emplace(std::string(name), item);
    return item;
  }

 private:
  std::map<std::string, std::shared_ptr<T>, std::less<>> _items;
  Platform::StaticStateRegistration _registration;
};

}  // namespace Engine
