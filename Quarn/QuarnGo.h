// The SDK's persistent host object: timed routines, delayed calls and a queue of actions for the frame thread.
#pragma once

#include <deque>
#include <functional>
#include <mutex>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Platform/Reflection/TypeName.h"

namespace Quarn {

class QuarnGo : public Engine::Component {
 public:
  // The host, created on first use (frame thread) and kept across scene loads.
  static QuarnGo* Instance();

  // Runs `action` (when set) after `delay` seconds of game time: never inside this call, and not at all
  // while the time scale stays 0.
  void InvokeDelay(std::function<void()> action, float delay);

  // Queues `action` for the frame thread; callable from any thread. The queue is drained at the start of
  // every frame (after input) under a re-entrant lock: an action queued by a queued action runs in the
  // same drain, and another thread that queues during a drain waits until it ends.
  void InvokeOnMainThread(std::function<void()> action);

  // Starts `routine` on the host; an empty handle (and an error line) when there is no host.
  static Engine::RoutineHandle SStartRoutine(Engine::Routine routine);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static Engine::Routine DelayRoutine(Engine::Ref<QuarnGo> host, std::function<void()> action, float delay);
  void DrainMainThreadActions();

  std::deque<std::function<void()>> _mainThreadActions;
  std::recursive_mutex _queueLock;
  int _drainHook = 0;
};

}  // namespace Quarn

TOLPA_TYPE_NAME(Quarn::QuarnGo, "Quarn", "QuarnGo");
