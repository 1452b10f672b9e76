// Audio tests' fixture: the build's assets and SDL's dummy audio driver.
#pragma once

#include <cstdlib>

#include "EngineTest.h"
#include "Engine/Audio/AudioDevice.h"

namespace TestSupport {

class AudioTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // CTest sets this; a direct run of the test binary finds the build's assets too.
    setenv("TOLPA_ASSETS", TOLPA_BUILD_ASSETS, 0);
    Engine::AudioDevice::Open({.headless = true});
  }
};

}  // namespace TestSupport
