// Stepping the frame loop while a local game server answers on a thread of its own.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace TestSupport {

// Runs `step` (one frame) with a little real time between frames until `done`; false when `seconds` of
// real time pass first.
inline bool PumpUntil(const std::function<void()>& step, const std::function<bool()>& done, double seconds = 10) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// A few frames more, so that anything that would come late shows up.
inline void Settle(const std::function<void()>& step, int frames = 20) {
  for (int i = 0; i < frames; ++i) {
    step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace TestSupport
