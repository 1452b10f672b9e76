// Base of the persistent service components: one live instance of T, found or created on demand and
// kept across scene loads.
#pragma once

#include <atomic>
#include <mutex>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Runtime.h"
#include "Platform/Format.h"
#include "Platform/Reflection/TypeName.h"
#include "Platform/StaticState.h"

namespace Corvane::Runtime::Data {

// T is the subclass itself (class TimeManager : public Singleton<TimeManager>) and needs a reflected name.
// A subclass that overrides Awake or OnApplicationQuit calls this base's version, or loses what it does.
template <typename T>
class Singleton : public Engine::Component {
 public:
  // The instance in the slot; otherwise the first active T among the loaded objects, otherwise a new
  // object named after T. Whichever way it got there, the instance in the slot is kept across scene loads.
  // After the application quit: none, with a warning. The find-or-create step holds T's re-entrant lock.
  static T* Instance() {
    auto& state = State();
    if (state.applicationIsQuitting.load()) {
      Engine::Debug::LogWarning(Platform::Format("[Singleton] Instance of {0} is already destroyed. Returning null.",
                                                 Platform::Reflection::FullNameOf<T>()));
      return nullptr;
    }
    std::lock_guard lock(state.lock);
    if (!state.instance) {
      if (T* found = Engine::FindFirstObjectOfType<T>()) {
        state.instance = found;
        Engine::SceneManager::DontDestroyOnLoad(found->GetNode());
      }
    }
    if (!state.instance) {
      Engine::Node* node = Engine::Node::Create(std::string(Platform::Reflection::BareNameOf<T>()));
      T* created = node->AddComponent<T>();  // its Awake claims the slot
      state.instance = created;
      Engine::SceneManager::DontDestroyOnLoad(node);
    }
    return state.instance.Get();
  }

 protected:
  Singleton() = default;

  // Claims the empty slot and keeps this object across scene loads; a second instance destroys its own
  // object at the end of the frame, and its Start never runs (it cannot redo the first one's start-up).
  void Awake() override {
    auto& state = State();
    T* self = static_cast<T*>(this);
    if (!state.instance) {
      state.instance = self;
      Engine::SceneManager::DontDestroyOnLoad(GetNode());
    } else if (!state.instance.Is(self)) {
      Engine::Destroy(GetNode());
    }
  }

  void OnApplicationQuit() override { State().applicationIsQuitting.store(true); }

 private:
  struct Statics {
    Engine::Ref<T> instance;
    std::recursive_mutex lock;
    std::atomic<bool> applicationIsQuitting = false;
  };

  static Statics& State() {
    static Statics statics;
    static Platform::StaticStateRegistration reset(
        "Corvane.Singleton." + std::string(Platform::Reflection::FullNameOf<T>()), [] {
          State().instance.Reset();
          State().applicationIsQuitting.store(false);
        });
    return statics;
  }
};

}  // namespace Corvane::Runtime::Data
