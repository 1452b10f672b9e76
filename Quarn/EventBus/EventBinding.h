// The binding a listener registers on an event bus; bindings are told apart by identity.
#pragma once

#include <type_traits>

#include "Quarn/ActionList.h"
#include "Quarn/EventBus/IEvent.h"
#include "Quarn/EventBus/IEventBinding.h"

namespace Quarn {

template <typename T>
class EventBus;

// Both handlers start as shared do-nothing handlers; the constructor's argument then replaces one.
// Shared between the listener and the bus (std::shared_ptr), so a handler may drop its own binding.
template <typename T>
class EventBinding : public IEventBinding<T> {
  static_assert(std::is_base_of_v<IEvent, T>, "EventBinding<T>: T must be an event record (derive from IEvent)");

 public:
  explicit EventBinding(Action<T> onEvent) : _onEventNoArgs(NoArgsNothing()) { _onEvent = ActionList<T>(std::move(onEvent)); }
  explicit EventBinding(Action<> onEventNoArgs) : _onEvent(Nothing()) {
    _onEventNoArgs = ActionList<>(std::move(onEventNoArgs));
  }
  EventBinding(const EventBinding&) = delete;
  EventBinding& operator=(const EventBinding&) = delete;

  const ActionList<T>& OnEvent() const override { return _onEvent; }
  void SetOnEvent(ActionList<T> onEvent) override { _onEvent = std::move(onEvent); }
  const ActionList<>& OnEventNoArgs() const override { return _onEventNoArgs; }
  void SetOnEventNoArgs(ActionList<> onEventNoArgs) override { _onEventNoArgs = std::move(onEventNoArgs); }

  void Add(Action<T> onEvent) { _onEvent.Add(std::move(onEvent)); }
  // Removes the most recently added registration of the handler; nothing when absent.
  void Remove(const Action<T>& onEvent) { _onEvent.Remove(onEvent); }
  void Add(Action<> onEventNoArgs) { _onEventNoArgs.Add(std::move(onEventNoArgs)); }
  void Remove(const Action<>& onEventNoArgs) { _onEventNoArgs.Remove(onEventNoArgs); }

 private:
  friend class EventBus<T>;

  static const Action<T>& Nothing() {
    static const Action<T> nothing([](T) {});
    return nothing;
  }
  static const Action<>& NoArgsNothing() {
    static const Action<> nothing([] {});
    return nothing;
  }

  ActionList<T> _onEvent;
  ActionList<> _onEventNoArgs;
  bool _registered = false;  // kept by the bus: whether the live set holds this binding
};

}  // namespace Quarn
