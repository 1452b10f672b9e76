// Audio tests' fixture: the build's assets and SDL's dummy audio driver.
#pragma once

#include "EngineTest.h"
#include "Engine/Audio/AudioDevice.h"
#include "Platform/Storage/Resources.h"

namespace TestSupport {

class AudioTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Platform::Resources::SetRoot(TOLPA_BUILD_ASSETS);
    Engine::AudioDevice::Open({.headless = true});
  }
};

}  // namespace TestSupport
