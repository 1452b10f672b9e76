// Day and session counting; the counters stop at the int maximum rather than wrap.
#include "TolpaArrow/Runtime/CoreSystem/DayAndSession.h"

#include <limits>

namespace TolpaArrow {
namespace {

void Increment(int& counter) {
  if (counter < std::numeric_limits<int>::max()) ++counter;
}

}  // namespace

void DayAndSession::BeginSession(bool firstSessionInDay) {
  Increment(sessionCount);
  if (firstSessionInDay) Increment(dayCount);
  OnDayAndSessionChanged.InvokeSafe();
}

void DayAndSession::AddADay() {
  Increment(dayCount);
  OnDayAndSessionChanged.InvokeSafe();
}

void DayAndSession::Reset() {
  dayCount = 0;
  sessionCount = 0;
}

}  // namespace TolpaArrow
