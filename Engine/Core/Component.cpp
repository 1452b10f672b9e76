// Component base: enabling and routines; the lifecycle itself is driven by Runtime.
#include "Engine/Core/Component.h"

#include "Engine/Core/CoroutineScheduler.h"
#include "Engine/Core/Runtime.h"

namespace Engine {

// Gives a component its on/off switch and the coroutines it owns. The enabled flag is stored here,
// while Runtime does the enabling and disabling, and only for a live component on an active node.
// Routines are listed in _routines and run by the scheduler, which removes each from the list when
// it finishes.
Component::~Component() { MarkDead(); }

const std::string& Component::Name() const {
  static const std::string empty;
  return _node ? _node->Name() : empty;
}

void Component::SetName(std::string name) {
  if (_node) _node->SetName(std::move(name));
}

bool Component::IsActiveAndEnabled() const { return _enabled && _node && _node->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // On an inactive node just the flag changes; Node calls the runtime when it is activated.
  if (!_node || !_node->ActiveInHierarchy() || !IsAlive()) return;
  auto& runtime = Runtime::Get();
  if (enabled) {
    runtime.AwakeAndEnable(this);
  } else {
    runtime.DisableComponent(this);
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  auto state = routine.Release();
  if (!state || !state->handle) return {};
  if (!IsAlive() || !_node || !_node->ActiveInHierarchy()) {
    Platform::Log::Error("Routine couldn't be started because the node '" + Name() + "' is inactive");
    state->handle.destroy();
    state->handle = nullptr;
    state->started = true;
    state->finished = true;
    return {};
  }
  state->owner = this;
  state->ownerLife = Life();
  // Listed before Start, because a routine without waits finishes inside that call and is erased
  // from the list there.
  _routines.push_back(state);
  RoutineHandle handle(state);
  Runtime::Get().Coroutines().Start(state);
  return handle;
}

void Component::StopRoutine(const RoutineHandle& handle) {
  auto state = handle.State();
  if (!state || state->owner != this) return;
  Runtime::Get().Coroutines().Stop(state);
}

void Component::StopAllRoutines() {
  // Works on a copy, since stopping a routine erases it from _routines.
  auto routines = _routines;
  auto& scheduler = Runtime::Get().Coroutines();
  for (auto& routine : routines) scheduler.Stop(routine);
  _routines.clear();
}

}  // namespace Engine
