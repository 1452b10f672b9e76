// Shorthands that raise an event record or (de)register a binding on the bus of its type.
#pragma once

#include <memory>

#include "Quarn/EventBus/EventBus.h"

namespace Quarn {

struct IEventExtension {
  template <typename T>
  static void Raise(const T& event) {
    EventBus<T>::Raise(event);
  }
  template <typename T>
  static void Listen(const std::shared_ptr<EventBinding<T>>& binding) {
    EventBus<T>::Register(binding);
  }
  template <typename T>
  static void UnListen(const std::shared_ptr<EventBinding<T>>& binding) {
    EventBus<T>::Deregister(binding);
  }
};

}  // namespace Quarn
