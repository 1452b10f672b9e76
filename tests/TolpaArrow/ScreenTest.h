// Base fixture of the screen tests: the packaged assets, a silent audio device and the reference-size
// screen, with the player record, the tunable values and the last toast at hand.
#pragma once

#include <memory>
#include <string>

#include "EngineTest.h"
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Audio/NullAudioBackend.h"
#include "Engine/Render/Screen.h"
#include "Platform/Storage/Resources.h"
#include "TolpaArrow/Runtime/CoreSystem/Configurations.h"
#include "TolpaArrow/Runtime/CoreSystem/PlayerData.h"
#include "TolpaArrow/Runtime/CoreSystem/RemoteConfigCollection.h"
#include "TolpaArrow/Runtime/CoreSystem/ToastManager.h"

namespace TolpaArrowTests {

class ScreenTest : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Platform::Resources::SetRoot(TOLPA_BUILD_ASSETS);
    Engine::AudioDevice::UseBackend(std::make_unique<Engine::NullAudioBackend>());
    Engine::Screen::SetSize(1080, 1920);
  }

  static TolpaArrow::PlayerData& Player() { return TolpaArrow::PlayerData::Instance(); }
  static TolpaArrow::RemoteConfigCollection& Tunables() { return TolpaArrow::Configurations::remoteConfig(); }
  static std::string LastToast() { return TolpaArrow::ToastManager::Instance()->LastMessage(); }
};

}  // namespace TolpaArrowTests
