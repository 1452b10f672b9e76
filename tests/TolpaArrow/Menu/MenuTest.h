// Fixture of the menu tests: the packaged assets, a silent audio device, the save data loaded from an
// empty store (so the loading panel's saves are written and counted), a scripted file dialog, and a
// reference-size screen with one canvas.
#pragma once

#include <memory>
#include <string>

#include "Engine/UI/Canvas.h"
#include "Platform/FilePicker/FilePicker.h"
#include "TolpaArrow/Runtime/CoreSystem/Configurations.h"
#include "TolpaArrow/Runtime/CoreSystem/DataManager.h"
#include "TolpaArrow/Runtime/CoreSystem/Database.h"
#include "TolpaArrow/Runtime/CoreSystem/PlayerData.h"
#include "TolpaArrow/Runtime/CoreSystem/RemoteConfigCollection.h"
#include "TolpaArrow/Runtime/CoreSystem/ToastManager.h"
#include "TolpaArrow/ScreenTest.h"
#include "TolpaArrow/TolpaArrowModule.h"

namespace MenuTests {

inline constexpr const char* SAVE_LINE = "DataManager.Save() called";

class MenuTest : public TolpaArrowTests::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    TolpaArrow::RegisterTolpaArrowTypes();
    picker = &Platform::FilePicker::UseFake();
    TolpaArrow::DataManager::Instance().Load();
    // No offer of the rate-us card unless a test asks for one.
    Tunables().rateUsShowLevel.value = 1000;
    canvas = Engine::UI::Canvas::Create("Canvas");
  }

  static TolpaArrow::Database& Levels() { return TolpaArrow::Database::Instance(); }
  int Saves() const { return log.Count(Platform::LogKind::Info, SAVE_LINE); }
  // Runs frames until the game clock has moved on by `seconds`.
  void Wait(double seconds) {
    const double end = Engine::Time::GameTimeAsDouble() + seconds - 1e-9;
    while (Engine::Time::GameTimeAsDouble() < end) Step();
  }

  Platform::FakeFilePicker* picker = nullptr;
  Engine::UI::Canvas* canvas = nullptr;
};

}  // namespace MenuTests
