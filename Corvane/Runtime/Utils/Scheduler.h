// One-shot timeouts and repeating intervals on the frame loop, in game or real seconds, each cancellable.
#pragma once

#include <functional>
#include <optional>

#include "Corvane/Runtime/Utils/CancellationHandle.h"

namespace Corvane::Runtime::Utils {

// The delay is seconds x 1000 in single precision, truncated toward zero to whole milliseconds (0.0015 s
// waits 1 ms). The wait adds each later frame's duration at the frame loop's timer step (game time, or
// real time with ignoreTimeScale) and ends at the first step that reaches the delay: never inside the
// call, and a delay of 0 ends at the next frame. A delay that is negative, NaN or too large for a 32-bit
// millisecond count never runs its action and is warned about.
class Scheduler {
 public:
  static CancellationHandle SetTimeout(std::function<void()> action, float seconds, bool ignoreTimeScale = false);
  // Runs `action` one interval after the call, then one interval after each run returns, until cancelled.
  // Missed intervals are not made up.
  static CancellationHandle SetInterval(std::function<void()> action, float seconds, bool ignoreTimeScale = false);

  // The millisecond count of a delay, or nullopt for one that cannot be waited.
  static std::optional<int> DelayMilliseconds(float seconds);
};

}  // namespace Corvane::Runtime::Utils
