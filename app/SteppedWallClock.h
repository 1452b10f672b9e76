// SteppedWallClock: the wall clock of a headless run, which follows the run's stepped clock from the
// system time at launch, so that wall-clock durations (a level's seconds, the lives' regain) agree with the
// simulated time however fast the machine steps it.
#pragma once

#include "Platform/Time/WallClock.h"

namespace App {

class SteppedWallClock : public Platform::IWallClock {
 public:
  // Starts at `start` when the run's clock reads 0.
  explicit SteppedWallClock(Platform::WallTime start) : _start(start) {}
  Platform::WallTime Now() override;

 private:
  Platform::WallTime _start;
};

}  // namespace App
