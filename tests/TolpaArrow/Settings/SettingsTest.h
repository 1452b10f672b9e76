// Fixture of the settings and rate-us tests: the packaged assets, a silent audio device, a recorder for
// opened links and a scripted store, the player record at its defaults, and a reference-size screen.
#pragma once

#include <memory>
#include <string>

#include "Engine/Core/Node.h"
#include "Engine/UI/Canvas.h"
#include "Platform/Device/StoreReview.h"
#include "Platform/Device/UrlOpener.h"
#include "TolpaArrow/Runtime/AudioSystem/AudioManager.h"
#include "TolpaArrow/Runtime/CoreSystem/PlayerData.h"
#include "TolpaArrow/Runtime/CoreSystem/ToastManager.h"
#include "TolpaArrow/ScreenTest.h"

namespace SettingsTests {

class SettingsTest : public TolpaArrowTests::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    links = &Platform::UrlOpener::UseRecorder();
    store = &Platform::StoreReview::UseFake();
    canvas = Engine::UI::Canvas::Create("Canvas");
  }

  static TolpaArrow::AudioManager& Audio() { return *TolpaArrow::AudioManager::Instance(); }

  Platform::RecordingUrlOpener* links = nullptr;
  Platform::FakeStoreReview* store = nullptr;
  Engine::UI::Canvas* canvas = nullptr;
};

}  // namespace SettingsTests
