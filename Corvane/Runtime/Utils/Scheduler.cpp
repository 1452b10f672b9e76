// Scheduler: timeouts and intervals as engine tasks that wait on frame-accumulated delays.
#include "Corvane/Runtime/Utils/Scheduler.h"

#include <cmath>
#include <stop_token>

#include "Engine/Core/Debug.h"
#include "Engine/Core/Routine.h"
#include "Platform/Format.h"

namespace Corvane::Runtime::Utils {
namespace {

// A failing action ends the task; the engine reports the failure as an unobserved task failure.
Engine::Task<> TimeoutAsync(std::function<void()> action, int milliseconds, bool ignoreTimeScale, std::stop_token token) {
  const bool completed = co_await Engine::Delay(milliseconds, ignoreTimeScale, token);
  // Both signs are checked, so a stop requested by the time the task resumes suppresses the action
  // even if the delay reported completion.
  if (!completed || token.stop_requested()) co_return;
  if (action) action();
}

Engine::Task<> IntervalAsync(std::function<void()> action, int milliseconds, bool ignoreTimeScale, std::stop_token token) {
  while (!token.stop_requested()) {
    // The wait comes first, so the first run happens one delay after the start. The next wait
    // begins only when the action has returned, so slow actions stretch the period.
    const bool completed = co_await Engine::Delay(milliseconds, ignoreTimeScale, token);
    if (!completed || token.stop_requested()) co_return;
    if (action) action();
  }
}

// Converts the delay for both public methods; an empty result has already been logged under the
// operation's name.
std::optional<int> CheckedDelay(const char* operation, float seconds) {
  auto milliseconds = Scheduler::DelayMilliseconds(seconds);
  if (!milliseconds) {
    Engine::Debug::LogWarning(Platform::Format("Scheduler.{0}: a delay of {1} s cannot be waited; the action will not run",
                                               operation, seconds));
  }
  return milliseconds;
}

}  // namespace

std::optional<int> Scheduler::DelayMilliseconds(float seconds) {
  if (std::isnan(seconds) || seconds < 0.0f) return std::nullopt;
  const float milliseconds = seconds * 1000.0f;
  // 2^31 is the first float beyond the 32-bit range (infinity included).
  if (!(milliseconds < 2147483648.0f)) return std::nullopt;
  // The range is checked before this cast because converting an out-of-range float to int is
  // undefined. The fraction is dropped: 0.0015 s becomes 1 ms, and anything below 1 ms becomes 0.
  return static_cast<int>(milliseconds);
}

CancellationHandle Scheduler::SetTimeout(std::function<void()> action, float seconds, bool ignoreTimeScale) {
  CancellationHandle handle;
  if (auto milliseconds = CheckedDelay("SetTimeout", seconds)) {
    // The task object is not kept; the token ties the running task to the handle the caller
    // receives.
    TimeoutAsync(std::move(action), *milliseconds, ignoreTimeScale, handle.Token());
  }
  return handle;
}

CancellationHandle Scheduler::SetInterval(std::function<void()> action, float seconds, bool ignoreTimeScale) {
  CancellationHandle handle;
  if (auto milliseconds = CheckedDelay("SetInterval", seconds)) {
    IntervalAsync(std::move(action), *milliseconds, ignoreTimeScale, handle.Token());
  }
  // A handle is returned even for a rejected delay, when no task was started.
  return handle;
}

}  // namespace Corvane::Runtime::Utils
