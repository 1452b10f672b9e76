// One static bus per event record type: listeners register bindings, Raise calls them over a snapshot.
#pragma once

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "Engine/Core/Debug.h"
#include "Platform/ErrorText.h"
#include "Platform/Reflection/TypeName.h"
#include "Platform/StaticState.h"
#include "Quarn/EventBus/EventBinding.h"
#include "Quarn/EventBus/EventBusUtil.h"
#include "Quarn/EventBus/IEvent.h"

namespace Quarn {

// Frame thread only. A bus is created at its first use; no order among bindings is promised.
template <typename T>
class EventBus {
  static_assert(std::is_base_of_v<IEvent, T>, "EventBus<T>: T must be an event record (derive from IEvent)");

 public:
  // Adds the binding; one already registered (or null) is left as it is.
  static void Register(const std::shared_ptr<EventBinding<T>>& binding) {
    if (!binding || binding->_registered) return;
    binding->_registered = true;
    Bindings().push_back(binding);
  }

  static void Deregister(const std::shared_ptr<EventBinding<T>>& binding) {
    if (!binding || !binding->_registered) return;
    binding->_registered = false;
    std::erase(Bindings(), binding);
  }

  // Calls each binding registered at the call, skipping those deregistered meanwhile: first its handler
  // with the record, then its no-argument handler. A failing handler is logged and the rest still run;
  // bindings registered during the raise are called from the next raise on.
  static void Raise(const T& event) {
    auto& live = Bindings();
    if (live.empty()) return;
    const auto snapshot = live;
    for (const auto& binding : snapshot) {
      if (!binding->_registered) continue;
      try {
        binding->OnEvent().Invoke(event);
      } catch (...) {
        LogFailure("Error in event handler for ", std::current_exception());
      }
      try {
        binding->OnEventNoArgs().Invoke();
      } catch (...) {
        LogFailure("Error in no-args event handler for ", std::current_exception());
      }
    }
  }

 private:
  friend class EventBusUtil;

  static void Clear() {
    Engine::Debug::Log("Clearing " + std::string(Platform::Reflection::BareNameOf<T>()) + " bindings");
    Empty();
  }

  static void Empty() {
    auto& live = Bindings();
    for (const auto& binding : live) binding->_registered = false;
    live.clear();
  }

  static void LogFailure(const char* prefix, const std::exception_ptr& error) {
    Engine::Debug::LogError(prefix + std::string(Platform::Reflection::BareNameOf<T>()) + ": " +
                            Platform::ErrorText::Message(error) + "\n" + Platform::ErrorText::Trace(error));
  }

  static std::vector<std::shared_ptr<EventBinding<T>>>& Bindings() {
    static std::vector<std::shared_ptr<EventBinding<T>>> bindings;
    static const bool known = [] {
      Platform::StaticState::Register("Quarn.EventBus." + std::string(Platform::Reflection::FullNameOf<T>()), [] { Empty(); });
      EventBusUtil::AddBus(typeid(T), [] { Clear(); });
      return true;
    }();
    (void)known;
    return bindings;
  }
};

}  // namespace Quarn
