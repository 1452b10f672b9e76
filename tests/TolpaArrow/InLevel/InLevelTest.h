// Fixture of the in-level screen's tests: the packaged assets, a silent audio device, the recording ad
// service behind the application globals, and the main scene with the in-level screen on the stepped
// clock. Wins and losses are raised as the attempt raises them.
#pragma once

#include <memory>

#include "Corvane/Runtime/Utils/Random.h"
#include "Engine/Core/Node.h"
#include "TolpaArrow/Remote/FakeAdService.h"
#include "TolpaArrow/Runtime/CoreSystem/Configurations.h"
#include "TolpaArrow/Runtime/CoreSystem/Global.h"
#include "TolpaArrow/Runtime/CoreSystem/PlayerData.h"
#include "TolpaArrow/Runtime/CoreSystem/RemoteConfigCollection.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayManager.h"
#include "TolpaArrow/Runtime/UISystem/AdBreak.h"
#include "TolpaArrow/Runtime/UISystem/Gameplay/FailPanel.h"
#include "TolpaArrow/Runtime/UISystem/Gameplay/GameplayUI.h"
#include "TolpaArrow/Runtime/UISystem/Gameplay/SuccessPanel.h"
#include "TolpaArrow/Runtime/UISystem/LoadingPanel.h"
#include "TolpaArrow/Runtime/UISystem/MainScene.h"
#include "TolpaArrow/Runtime/UISystem/Menu/MenuUI.h"
#include "TolpaArrow/ScreenTest.h"
#include "TolpaArrow/TolpaArrowModule.h"

namespace InLevelTests {

class InLevelTest : public TolpaArrowTests::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    TolpaArrow::RegisterTolpaArrowTypes();
    Corvane::Runtime::Utils::Random::InitState(5);
    Quarn::IAdService::Register(&ads);
  }

  // The main scene with the player at `currentLevel` in play: a new player goes straight in, anyone else
  // through the home path's play control; the loading panel has passed. The globals load the save data
  // when they start, so the level is set after that.
  void Open(int currentLevel = 0) {
    global = TolpaArrow::Global::Instance();
    Step();
    Player().currentLevel = currentLevel;
    menu = TolpaArrow::MainScene::Build();
    screen = menu->gameplayUI.Get();
    manager = screen->gameplayManager.Get();
    Step();
    if (currentLevel != 0) menu->LoadLevel(currentLevel, false);
    PassLoadingPanel();
  }

  TolpaArrow::LevelRuntimeData* Attempt() const { return manager->GetLevelRuntimeData(); }
  TolpaArrow::FailPanel& Fail() const { return *screen->failPanel.Get(); }
  TolpaArrow::SuccessPanel& Success() const { return *screen->successPanel.Get(); }
  bool AdBreakShown() const { return screen->adBreak->GetNode()->ActiveInHierarchy(); }
  bool Asked(const std::string& call) const {
    for (const auto& made : ads.calls) {
      if (made == call) return true;
    }
    return false;
  }

  // The board cleared or the hearts gone, as the attempt reports them.
  void Win() {
    manager->PauseLevel();
    manager->OnGameCompleted.InvokeSafe();
    Step();
  }
  void Lose() {
    Attempt()->SetCurrentHeart(0);
    manager->PauseLevel();
    manager->OnGameOver.InvokeSafe();
    Step();
  }
  // The loading panel's wait and a frame more.
  void PassLoadingPanel() { StepSeconds(TolpaArrow::LoadingPanel::WAIT_MS / 1000.0 + 0.05); }

  RemoteTests::FakeAdService ads;
  TolpaArrow::Global* global = nullptr;
  TolpaArrow::MenuUI* menu = nullptr;
  TolpaArrow::GameplayUI* screen = nullptr;
  TolpaArrow::GameplayManager* manager = nullptr;
};

}  // namespace InLevelTests
