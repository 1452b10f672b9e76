// Fixture of the settings and rate-us tests: the packaged assets, a silent audio device, a recorder for
// opened links and a scripted store, the player record at its defaults, and a reference-size screen.
#pragma once

#include <memory>
#include <string>

#include "EngineTest.h"
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Audio/NullAudioBackend.h"
#include "Engine/Core/Node.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/Canvas.h"
#include "Platform/Device/StoreReview.h"
#include "Platform/Device/UrlOpener.h"
#include "Platform/Storage/Resources.h"
#include "TolpaArrow/Runtime/AudioSystem/AudioManager.h"
#include "TolpaArrow/Runtime/CoreSystem/PlayerData.h"
#include "TolpaArrow/Runtime/CoreSystem/ToastManager.h"

namespace SettingsTests {

class SettingsTest : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Platform::Resources::SetRoot(TOLPA_BUILD_ASSETS);
    Engine::AudioDevice::UseBackend(std::make_unique<Engine::NullAudioBackend>());
    Engine::Screen::SetSize(1080, 1920);
    links = &Platform::UrlOpener::UseRecorder();
    store = &Platform::StoreReview::UseFake();
    canvas = Engine::UI::Canvas::Create("Canvas");
  }

  static TolpaArrow::PlayerData& Player() { return TolpaArrow::PlayerData::Instance(); }
  static TolpaArrow::AudioManager& Audio() { return *TolpaArrow::AudioManager::Instance(); }
  static std::string LastToast() { return TolpaArrow::ToastManager::Instance()->LastMessage(); }

  Platform::RecordingUrlOpener* links = nullptr;
  Platform::FakeStoreReview* store = nullptr;
  Engine::UI::Canvas* canvas = nullptr;
};

}  // namespace SettingsTests
