// The SDK host: its static slot, delayed calls and the main-thread queue drain.
#include "Quarn/QuarnGo.h"

#include <exception>
#include <string>

#include "Engine/Core/Debug.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Runtime.h"
#include "Platform/ErrorText.h"
#include "Platform/StaticState.h"

namespace Quarn {
namespace {

// Keeps one host component in a static slot and runs other code's actions through it, either after
// a delay or from a queue. Awake claims the slot and adds a frame hook that drains the queue, and
// OnDestroy takes the hook away. Both kinds of action go through RunGuarded, so one that throws is
// logged and does not stop those after it.
Engine::Ref<QuarnGo>& Slot() {
  static Engine::Ref<QuarnGo> instance;
  static Platform::StaticStateRegistration reset("Quarn.QuarnGo", [] { Slot().Reset(); });
  return instance;
}

// `context` only names the source in the log and may be null.
void RunGuarded(const std::function<void()>& action, const Engine::Object* context) {
  try {
    action();
  } catch (const std::exception& e) {
    Engine::Debug::LogException(e, context);
  } catch (...) {
    Platform::Log::Exception(Platform::ErrorText::Message(std::current_exception()), context ? context->Name() : "");
  }
}

}  // namespace

QuarnGo* QuarnGo::Instance() {
  auto& slot = Slot();
  if (!slot) {
    Engine::Node* node = Engine::Node::Create("QuarnGo");
    slot = node->AddComponent<QuarnGo>();
    Engine::SceneManager::DontDestroyOnLoad(node);
  }
  return slot.Get();
}

void QuarnGo::Awake() {
  // The last host created takes the slot; an older one is not destroyed.
  Slot() = this;
  // The hook holds a handle instead of `this`, so it does nothing once the host is gone.
  Engine::Ref<QuarnGo> self(this);
  _drainHook = Engine::Runtime::Get().AddFrameHook(Engine::FramePhase::HostQueue, [self] {
    if (QuarnGo* host = self.Get()) host->DrainMainThreadActions();
  });
}

void QuarnGo::OnDestroy() {
  // 0 stands for no hook.
  if (_drainHook) Engine::Runtime::Get().RemoveFrameHook(_drainHook);
  _drainHook = 0;
}

void QuarnGo::InvokeDelay(std::function<void()> action, float delay) {
  StartRoutine(DelayRoutine(Engine::Ref<QuarnGo>(this), std::move(action), delay));
}

// Static, with parameters by value: they live in the coroutine's own frame across the wait, so
// nothing refers to the caller's variables.
Engine::Routine QuarnGo::DelayRoutine(Engine::Ref<QuarnGo> host, std::function<void()> action, float delay) {
  co_await Engine::WaitForSeconds(delay);
  if (action) RunGuarded(action, host.Get());
}

void QuarnGo::InvokeOnMainThread(std::function<void()> action) {
  if (!action) return;
  std::lock_guard lock(_queueLock);
  _mainThreadActions.push_back(std::move(action));
}

void QuarnGo::DrainMainThreadActions() {
  // While the host is inactive or disabled, actions stay queued for a later drain.
  if (!IsActiveAndEnabled()) return;
  std::lock_guard lock(_queueLock);
  while (!_mainThreadActions.empty()) {
    // Taken off the queue before it runs, because the action may itself append to the queue.
    std::function<void()> action = std::move(_mainThreadActions.front());
    _mainThreadActions.pop_front();
    RunGuarded(action, this);
  }
}

Engine::RoutineHandle QuarnGo::SStartRoutine(Engine::Routine routine) {
  QuarnGo* host = Instance();
  if (!host) {
    Engine::Debug::LogError("QuarnGo instance is not initialized. Please ensure QuarnGo is in the scene.");
    return {};
  }
  return host->StartRoutine(std::move(routine));
}

}  // namespace Quarn
