// Spans and calendar days of wall-clock instants.
#include "TolpaArrow/Runtime/CoreSystem/ClockRules.h"

#include <algorithm>
#include <limits>

namespace TolpaArrow {

// Compares wall-clock instants without overflow: spans saturate in ticks here and again when
// WholeSeconds narrows them to int.
TimeSpan Elapsed(const Platform::WallTime& from, const Platform::WallTime& to) {
  std::int64_t ticks = 0;
  // Overflow needs operands of opposite sign, so comparing them tells which limit to return.
  if (__builtin_sub_overflow(to.utcTicks, from.utcTicks, &ticks)) {
    ticks = to.utcTicks > from.utcTicks ? std::numeric_limits<std::int64_t>::max()
                                        : std::numeric_limits<std::int64_t>::min();
  }
  return TimeSpan(ticks);
}

int WholeSeconds(TimeSpan span) {
  const std::int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(span).count();
  return static_cast<int>(std::clamp<std::int64_t>(seconds, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

bool IsLaterLocalDay(const Platform::WallTime& now, const Platform::WallTime& earlier) {
  // With earlier at 22:30 UTC, offset 0, and now at 23:00 UTC, offset 7200, earlier is re-dated to
  // 00:30 and now is 01:00 the same day: false.
  const Platform::WallTime earlierHere{earlier.utcTicks, now.offsetSeconds};
  return now.LocalDay() > earlierHere.LocalDay();
}

}  // namespace TolpaArrow
