// SteppedWallClock: launch time plus the run's real time since start-up (stepped when headless).
#include "app/SteppedWallClock.h"

#include <cmath>
#include <cstdint>

#include "Engine/Core/Time.h"

namespace App {

Platform::WallTime SteppedWallClock::Now() {
  Platform::WallTime now = _start;
  now.utcTicks += static_cast<std::int64_t>(
      std::llround(Engine::Time::RealtimeSinceStartup() * Platform::WallTime::TICKS_PER_SECOND));
  return now;
}

}  // namespace App
