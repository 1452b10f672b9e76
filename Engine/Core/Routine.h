// Routines and tasks: C++20 coroutines resumed by the frame loop.
//
// Rules for writing them (g++ 12): take parameters by value, never write a coroutine as a
// capturing lambda, and keep co_await out of expressions that also build a capturing lambda
// (build the awaitable in its own statement: `auto until = WaitUntil([this] {...}); co_await until;`).
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

class Component;
struct ObjectLife;
struct RoutineState;

// What a suspended coroutine waits for.
struct WaitSpec {
  enum class Kind { NextFrame, GameSeconds, RealSeconds, Until, While, EndOfFrame, Delay, Join };
  Kind kind = Kind::NextFrame;
  long long startFrame = 0;
  double until = 0;                 // GameSeconds / RealSeconds: the clock value that ends the wait
  std::function<bool()> predicate;  // Until / While
  double targetMs = 0;              // Delay
  double accumulatedMs = 0;         // Delay
  bool ignoreTimeScale = false;     // Delay
  std::stop_token token;            // Delay: cancellation
};

// One suspended coroutine and the condition that resumes it.
struct Waiter {
  std::coroutine_handle<> handle;
  WaitSpec wait;
  std::shared_ptr<RoutineState> routine;  // set when the coroutine is a Routine
  bool cancelled = false;
  bool completed = true;  // false when a Delay ended by cancellation
};

struct RoutineState {
  std::coroutine_handle<> handle;
  Component* owner = nullptr;
  std::shared_ptr<ObjectLife> ownerLife;
  bool started = false;
  bool running = false;
  bool finished = false;
  bool stopped = false;
  std::shared_ptr<Waiter> currentWait;
  std::vector<std::shared_ptr<Waiter>> joiners;  // coroutines waiting for this routine to end
};

namespace detail {
// Registers the waiter with the frame loop's scheduler.
void Schedule(const std::shared_ptr<Waiter>& waiter);
long long CurrentFrame();
double CurrentGameTime();
double CurrentRealTime();
void ReportUnhandled(std::exception_ptr error, const char* what);
// Takes a waiter off the scheduler and resumes it now (a joined routine or task just ended).
void ResumeNow(const std::shared_ptr<Waiter>& waiter);
}  // namespace detail

// A routine: owned by the component that started it, dies with it.
class Routine {
 public:
  struct promise_type {
    std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();
    Routine get_return_object() {
      state->handle = std::coroutine_handle<promise_type>::from_promise(*this);
      return Routine(state);
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { detail::ReportUnhandled(std::current_exception(), "routine"); }
  };

  Routine(Routine&& other) noexcept : _state(std::move(other._state)) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  std::shared_ptr<RoutineState> Release() { return std::move(_state); }

 private:
  explicit Routine(std::shared_ptr<RoutineState> state) : _state(std::move(state)) {}
  std::shared_ptr<RoutineState> _state;
};

// Observes a started routine; co_await on it waits until the routine ends.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> state) : _state(std::move(state)) {}
  bool IsRunning() const {
    auto state = _state.lock();
    return state && !state->finished && !state->stopped;
  }
  explicit operator bool() const { return !_state.expired(); }
  std::shared_ptr<RoutineState> State() const { return _state.lock(); }
  friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) { return a.State() == b.State(); }

  bool await_ready() const noexcept { return !IsRunning(); }
  template <typename P>
  void await_suspend(std::coroutine_handle<P> handle);
  void await_resume() const noexcept {}

 private:
  std::weak_ptr<RoutineState> _state;
};

namespace detail {

template <typename P>
std::shared_ptr<Waiter> MakeWaiter(std::coroutine_handle<P> handle, WaitSpec wait) {
  auto waiter = std::make_shared<Waiter>();
  waiter->handle = handle;
  waiter->wait = std::move(wait);
  waiter->wait.startFrame = CurrentFrame();
  if constexpr (std::is_same_v<P, Routine::promise_type>) {
    waiter->routine = handle.promise().state;
    waiter->routine->currentWait = waiter;
  }
  return waiter;
}

// Base of the timed awaitables: suspends always, resumed by the scheduler.
struct TimedAwait {
  WaitSpec wait;
  std::shared_ptr<Waiter> waiter;
  bool await_ready() const noexcept { return false; }
  template <typename P>
  void await_suspend(std::coroutine_handle<P> handle) {
    waiter = MakeWaiter(handle, std::move(wait));
    Schedule(waiter);
  }
  void await_resume() const noexcept {}
};

}  // namespace detail

template <typename P>
void RoutineHandle::await_suspend(std::coroutine_handle<P> handle) {
  auto state = _state.lock();
  WaitSpec wait;
  wait.kind = WaitSpec::Kind::Join;
  auto waiter = detail::MakeWaiter(handle, std::move(wait));
  state->joiners.push_back(waiter);
  detail::Schedule(waiter);
}

// Waits `seconds` of game time (stands still while the time scale is 0).
inline detail::TimedAwait WaitForSeconds(double seconds) {
  WaitSpec wait;
  wait.kind = WaitSpec::Kind::GameSeconds;
  wait.until = detail::CurrentGameTime() + seconds;
  return {std::move(wait), nullptr};
}

// Waits `seconds` of real time.
inline detail::TimedAwait WaitForSecondsRealtime(double seconds) {
  WaitSpec wait;
  wait.kind = WaitSpec::Kind::RealSeconds;
  wait.until = detail::CurrentRealTime() + seconds;
  return {std::move(wait), nullptr};
}

// Resumes at the next frame's timer step.
inline detail::TimedAwait NextFrame() { return {WaitSpec{}, nullptr}; }

// Resumes at the first later frame on which the predicate holds.
inline detail::TimedAwait WaitUntil(std::function<bool()> predicate) {
  WaitSpec wait;
  wait.kind = WaitSpec::Kind::Until;
  wait.predicate = std::move(predicate);
  return {std::move(wait), nullptr};
}

// Resumes at the first later frame on which the predicate no longer holds.
inline detail::TimedAwait WaitWhile(std::function<bool()> predicate) {
  WaitSpec wait;
  wait.kind = WaitSpec::Kind::While;
  wait.predicate = std::move(predicate);
  return {std::move(wait), nullptr};
}

// Resumes at the end of the current frame, after rendering.
inline detail::TimedAwait EndOfFrame() {
  WaitSpec wait;
  wait.kind = WaitSpec::Kind::EndOfFrame;
  return {std::move(wait), nullptr};
}

// Waits `milliseconds` accumulated from the frame durations of the update steps after this frame's;
// answers false when the token asked to stop first.
struct DelayAwait : detail::TimedAwait {
  bool await_resume() const noexcept { return waiter ? waiter->completed : true; }
};
inline DelayAwait Delay(int milliseconds, bool ignoreTimeScale = false, std::stop_token token = {}) {
  WaitSpec wait;
  wait.kind = WaitSpec::Kind::Delay;
  wait.targetMs = milliseconds;
  wait.ignoreTimeScale = ignoreTimeScale;
  wait.token = std::move(token);
  return DelayAwait{{std::move(wait), nullptr}};
}

// Task<T>: a fire-and-forget coroutine that starts at once; others may co_await its result.
// An exception nobody awaits is logged.
template <typename T = void>
class Task {
  struct State {
    bool done = false;
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
    std::exception_ptr error;
    std::vector<std::shared_ptr<Waiter>> joiners;
  };

  template <typename Derived>
  struct PromiseBase {
    std::shared_ptr<State> state = std::make_shared<State>();
    Task get_return_object() { return Task(state); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    struct Final {
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<Derived> handle) noexcept {
        auto state = handle.promise().state;
        handle.destroy();
        state->done = true;
        if (state->error && state->joiners.empty()) detail::ReportUnhandled(state->error, "task");
        auto joiners = std::move(state->joiners);
        for (auto& joiner : joiners) detail::ResumeNow(joiner);
      }
      void await_resume() const noexcept {}
    };
    Final final_suspend() noexcept { return {}; }
    void unhandled_exception() { state->error = std::current_exception(); }
  };

 public:
  struct promise_type;

 private:
  template <typename D>
  struct ValueReturn {
    template <typename V>
    void return_value(V&& v) {
      static_cast<D*>(this)->state->value.emplace(std::forward<V>(v));
    }
  };
  template <typename D>
  struct VoidReturn {
    void return_void() { static_cast<D*>(this)->state->value.emplace(true); }
  };

 public:
  struct promise_type : PromiseBase<promise_type>,
                        std::conditional_t<std::is_void_v<T>, VoidReturn<promise_type>, ValueReturn<promise_type>> {};

  bool IsDone() const { return _state->done; }
  bool IsFaulted() const { return _state->done && _state->error; }

  bool await_ready() const noexcept { return _state->done; }
  template <typename P>
  void await_suspend(std::coroutine_handle<P> handle) {
    WaitSpec wait;
    wait.kind = WaitSpec::Kind::Join;
    auto waiter = detail::MakeWaiter(handle, std::move(wait));
    _state->joiners.push_back(waiter);
    detail::Schedule(waiter);
  }
  T await_resume() {
    if (_state->error) std::rethrow_exception(_state->error);
    if constexpr (!std::is_void_v<T>) return std::move(*_state->value);
  }

 private:
  explicit Task(std::shared_ptr<State> state) : _state(std::move(state)) {}
  std::shared_ptr<State> _state;
};

}  // namespace Engine
