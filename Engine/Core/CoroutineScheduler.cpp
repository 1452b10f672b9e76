// Coroutine scheduler.
#include "Engine/Core/CoroutineScheduler.h"

#include <algorithm>

#include "Engine/Core/Component.h"
#include "Engine/Core/Runtime.h"
#include "Platform/Log.h"

namespace Engine {

namespace detail {

// Keeps the waits of suspended coroutines and resumes each coroutine when its wait is over.
// Waiters arrive through Schedule, and RunTimers and RunEndOfFrame walk a snapshot of them. Resume
// marks a waiter cancelled before running its coroutine, so the same wait isn't served twice, and
// Prune drops it from the list later. Routines with an owner pass through ResumeRoutine and end in
// Finish, which destroys the frame and wakes the joiners; other waiters are resumed by their bare
// handle.
void Schedule(const std::shared_ptr<Waiter>& waiter) { Runtime::Get().Coroutines().Add(waiter); }
long long CurrentFrame() { return Runtime::Get().TimeData().frameCount; }
double CurrentGameTime() { return Runtime::Get().TimeData().time; }
double CurrentRealTime() { return Runtime::Get().TimeData().realtimeSinceStartup; }
void ResumeNow(const std::shared_ptr<Waiter>& waiter) { Runtime::Get().Coroutines().ResumeNow(waiter); }

void ReportUnhandled(std::exception_ptr error, const char* what) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Platform::Log::Exception(std::string("Unhandled exception in ") + what + ": " + e.what());
  } catch (...) {
    Platform::Log::Exception(std::string("Unhandled exception in ") + what);
  }
}

}  // namespace detail

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    // Once started, a frame is destroyed by the scheduler's Finish, so only an unstarted one is
    // released here.
    if (_state && !_state->started && _state->handle) _state->handle.destroy();
    _state = std::move(other._state);
  }
  return *this;
}

Routine::~Routine() {
  // A routine never handed to a component is destroyed unstarted.
  if (_state && !_state->started && _state->handle) {
    _state->handle.destroy();
    _state->handle = nullptr;
  }
}

CoroutineScheduler::~CoroutineScheduler() { Clear(); }

void CoroutineScheduler::Add(const std::shared_ptr<Waiter>& waiter) { _waiters.push_back(waiter); }

bool CoroutineScheduler::IsDue(Waiter& waiter, const TimeState& time) {
  auto& wait = waiter.wait;
  // A wait can't end in the frame it began, so even a wait of zero seconds lasts until the next
  // one.
  const bool laterFrame = time.frameCount > wait.startFrame;
  constexpr double EPSILON = 1e-9;
  switch (wait.kind) {
    case WaitSpec::Kind::NextFrame: return laterFrame;
    case WaitSpec::Kind::GameSeconds: return laterFrame && time.time + EPSILON >= wait.until;
    case WaitSpec::Kind::RealSeconds: return laterFrame && time.realtimeSinceStartup + EPSILON >= wait.until;
    // Without a predicate, Until is never due, while While ends on the next frame.
    case WaitSpec::Kind::Until: return laterFrame && wait.predicate && wait.predicate();
    case WaitSpec::Kind::While: return laterFrame && !(wait.predicate && wait.predicate());
    case WaitSpec::Kind::EndOfFrame: return false;
    // Join waits end through Finish, which resumes the joiners directly.
    case WaitSpec::Kind::Join: return false;
    case WaitSpec::Kind::Delay:
      if (!laterFrame) return false;
      if (wait.token.stop_requested()) {
        waiter.completed = false;
        return true;
      }
      // Adds one frame's time at each call, so it must run once a frame. At 16 ms a frame, a 100
      // ms delay ends on the seventh call, at 112 ms.
      wait.accumulatedMs += (wait.ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime) * 1000.0;
      return wait.accumulatedMs >= wait.targetMs;
  }
  return false;
}

void CoroutineScheduler::RunTimers(const TimeState& time) {
  // Resumed coroutines may add new waits to _waiters, which would break a walk over the list
  // itself; those are looked at in the next pass.
  auto snapshot = _waiters;
  for (auto& waiter : snapshot) {
    if (waiter->cancelled) continue;
    if (waiter->routine && (waiter->routine->stopped || !waiter->routine->ownerLife->alive)) continue;
    bool due = false;
    try {
      due = IsDue(*waiter, time);
    } catch (const std::exception& e) {
      Platform::Log::Exception(std::string("Exception in wait condition: ") + e.what());
      // A condition that throws counts as met, so the coroutine goes on instead of failing again
      // every frame.
      due = true;
    }
    if (due) Resume(waiter);
  }
  Prune();
}

void CoroutineScheduler::RunEndOfFrame() {
  auto snapshot = _waiters;
  for (auto& waiter : snapshot) {
    if (waiter->cancelled || waiter->wait.kind != WaitSpec::Kind::EndOfFrame) continue;
    Resume(waiter);
  }
  Prune();
}

void CoroutineScheduler::ResumeNow(const std::shared_ptr<Waiter>& waiter) {
  if (waiter->cancelled) return;
  Resume(waiter);
}

void CoroutineScheduler::Resume(const std::shared_ptr<Waiter>& waiter) {
  waiter->cancelled = true;  // off the list; pruned later
  if (waiter->routine) {
    if (waiter->routine->currentWait == waiter) waiter->routine->currentWait.reset();
    ResumeRoutine(waiter->routine);
  } else {
    waiter->handle.resume();
  }
}

void CoroutineScheduler::Start(const std::shared_ptr<RoutineState>& routine) {
  routine->started = true;
  ResumeRoutine(routine);
}

void CoroutineScheduler::ResumeRoutine(const std::shared_ptr<RoutineState>& routine) {
  if (routine->finished || routine->stopped || !routine->handle) return;
  if (!routine->ownerLife || !routine->ownerLife->alive) {
    // The owner has died, so the routine is ended rather than run.
    Stop(routine);
    return;
  }
  routine->running = true;
  routine->handle.resume();
  routine->running = false;
  // Handles a routine that was stopped while it ran, as well as one that reached its end.
  if (routine->handle.done() || routine->stopped) Finish(routine);
}

void CoroutineScheduler::Stop(const std::shared_ptr<RoutineState>& routine) {
  if (routine->finished) return;
  routine->stopped = true;
  // A running frame can't be destroyed under itself; ResumeRoutine finishes it once control
  // returns.
  if (!routine->running) Finish(routine);
}

void CoroutineScheduler::Finish(const std::shared_ptr<RoutineState>& routine) {
  if (routine->finished) return;
  routine->finished = true;
  if (routine->currentWait) {
    routine->currentWait->cancelled = true;
    routine->currentWait.reset();
  }
  if (routine->handle) {
    // The handle is cleared before the destroy, because destructors of the coroutine's locals may
    // call back into the scheduler.
    auto handle = routine->handle;
    routine->handle = nullptr;
    handle.destroy();
  }
  if (routine->owner && routine->ownerLife && routine->ownerLife->alive) {
    std::erase(routine->owner->_routines, routine);
  }
  auto joiners = std::move(routine->joiners);
  // During Clear the joiners must not run, as their own frames are being torn down.
  if (_clearing) return;
  for (auto& joiner : joiners) ResumeNow(joiner);
}

void CoroutineScheduler::Prune() {
  std::erase_if(_waiters, [](const std::shared_ptr<Waiter>& waiter) {
    return waiter->cancelled || (waiter->routine && waiter->routine->finished);
  });
}

void CoroutineScheduler::Clear() {
  _clearing = true;
  // Moved out first, so that code run by destroying frames can't change the list being walked.
  auto waiters = std::move(_waiters);
  _waiters.clear();
  for (auto& waiter : waiters) {
    if (waiter->cancelled) continue;
    waiter->cancelled = true;
    if (waiter->routine) {
      Finish(waiter->routine);
    } else if (waiter->handle) {
      waiter->handle.destroy();
    }
  }
  _clearing = false;
}

}  // namespace Engine
