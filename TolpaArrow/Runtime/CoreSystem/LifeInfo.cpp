// Lives rules. Sums are taken in 64 bits and brought back into range, so stored extremes cannot overflow.
#include "TolpaArrow/Runtime/CoreSystem/LifeInfo.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace TolpaArrow {
namespace {

// Keeps the life count, the unlimited time and the regeneration timer in range and raises
// OnLifeChanged after updates. Clamp brings each 64-bit result back to int. UpdateLifeTimer is the
// per-second step; it grants a life through AddLife, so a tick that grants one raises the event
// twice.
int Clamp(std::int64_t value, std::int64_t low, std::int64_t high) {
  return static_cast<int>(std::clamp(value, low, high));
}

constexpr std::int64_t INT_TOP = std::numeric_limits<int>::max();
constexpr std::int64_t INT_BOTTOM = std::numeric_limits<int>::min();

}  // namespace

void LifeInfo::AddLife(int n) {
  life = Clamp(static_cast<std::int64_t>(life) + n, 0, Configurations::MAX_LIFE);
  InvokeOnLifeChanged();
}

void LifeInfo::SetLife(int n) {
  life = Clamp(n, 0, Configurations::MAX_LIFE);
  InvokeOnLifeChanged();
}

void LifeInfo::RemoveLife(int n) {
  // No event is raised on this path, since nothing changes.
  if (infiniteLifeTime > 0) return;
  life = Clamp(static_cast<std::int64_t>(life) - n, 0, INT_TOP);
  InvokeOnLifeChanged();
}

void LifeInfo::SetInfiniteLife(int time, bool isAdd) {
  // With 30 seconds left and a time of 60, isAdd gives 90; without it the result is 60.
  const std::int64_t value = isAdd ? static_cast<std::int64_t>(infiniteLifeTime) + time : time;
  infiniteLifeTime = Clamp(value, 0, INT_TOP);
  InvokeOnLifeChanged();
}

void LifeInfo::UpdateLifeTimer() {
  infiniteLifeTime = Clamp(static_cast<std::int64_t>(infiniteLifeTime) - 1, 0, INT_TOP);
  if (life < Configurations::MAX_LIFE) {
    regenLifeTimer = Clamp(static_cast<std::int64_t>(regenLifeTimer) - 1, INT_BOTTOM, INT_TOP);
    if (regenLifeTimer <= 0) {
      regenLifeTimer = Configurations::REGAIN_LIFE_INTERVAL;
      AddLife(1);
    }
  } else {
    // Held at a full interval while at the cap, so a life lost after this tick waits the whole
    // interval.
    regenLifeTimer = Configurations::REGAIN_LIFE_INTERVAL;
  }
  InvokeOnLifeChanged();
}

// Raises no event; a caller that needs listeners told must call InvokeOnLifeChanged.
void LifeInfo::Reset() {
  life = Configurations::MAX_LIFE;
  infiniteLifeTime = 0;
  regenLifeTimer = 0;
}

void LifeInfo::InvokeOnLifeChanged() { OnLifeChanged.InvokeSafe(*this); }

}  // namespace TolpaArrow
