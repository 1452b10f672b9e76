// Base fixture: fresh static state, a log capture, and a stepped clock for the frame loop.
#pragma once

#include <gtest/gtest.h>

#include "Engine/Core/Runtime.h"
#include "Platform/Log.h"
#include "Platform/StaticState.h"

namespace TestSupport {

class EngineTest : public ::testing::Test {
 protected:
  static constexpr double FRAME = 1.0 / 60.0;

  void SetUp() override { Platform::StaticState::ResetAll(); }
  void TearDown() override { Platform::StaticState::ResetAll(); }

  Engine::Runtime& World() { return Engine::Runtime::Get(); }
  // Runs one frame of `dt` real seconds.
  void Step(double dt = FRAME) { Engine::Runtime::Get().Frame(dt); }
  void StepFrames(int frames, double dt = FRAME) {
    for (int i = 0; i < frames; ++i) Step(dt);
  }
  // Runs frames until `seconds` of real time have passed.
  void StepSeconds(double seconds, double dt = FRAME) {
    const double end = Engine::Time::RealtimeSinceStartup() + seconds - 1e-9;
    while (Engine::Time::RealtimeSinceStartup() < end) Step(dt);
  }

  Platform::CaptureSink log;
};

}  // namespace TestSupport
