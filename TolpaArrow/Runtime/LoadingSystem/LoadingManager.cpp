// LoadingManager: the loading routine, step by step on game time.
#include "TolpaArrow/Runtime/LoadingSystem/LoadingManager.h"

#include <exception>

#include "Corvane/Runtime/UI/UIEffect.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiTweens.h"
#include "Platform/Format.h"
#include "TolpaArrow/Runtime/AudioSystem/AudioManager.h"
#include "TolpaArrow/Runtime/CoreSystem/PlayerData.h"

namespace TolpaArrow {

std::string LoadingManager::PercentText(float fill) {
  return Platform::Format(PERCENT_FORMAT, static_cast<int>(fill * 100.0f));
}

void LoadingManager::Start() {
  if (!audioManager) audioManager = AudioManager::Instance();
  StartRoutine(LoadingRoutine());
}

Engine::Routine LoadingManager::LoadingRoutine() {
  if (Engine::UI::Image* bar = progressBar.Get()) bar->SetFillAmount(0);
  RefreshProgress();
  // The main scene's assets load behind the splash, a step a frame: a fast load is ready by the time the
  // loading view comes up, so the bar keeps its timeline instead of waiting on that work.
  _loadOperation = Engine::SceneManager::LoadSceneAsync(mainSceneBuildIndex);
  _loadOperation->allowSceneActivation = false;
  co_await Engine::WaitForSeconds(SPLASH_TIME);

  StartMusic();
  CloseSplashEffects();
  co_await Engine::WaitForSeconds(SPLASH_PAUSE);

  if (Engine::UI::CanvasGroup* splash = splashScreenElement.Get()) {
    Engine::Tween fade = Engine::UI::TweenFade(splash, 0, SPLASH_FADE).OnComplete([self = Engine::Ref<LoadingManager>(this)] {
      LoadingManager* manager = self.Get();
      if (!manager) return;
      if (auto* splashGroup = manager->splashScreenElement.Get()) splashGroup->GetNode()->SetActive(false);
      if (auto* loading = manager->loadingElement.Get()) loading->GetNode()->SetActive(true);
    });
    co_await fade.WaitForCompletion();
  } else if (Engine::UI::CanvasGroup* loading = loadingElement.Get()) {
    loading->GetNode()->SetActive(true);
  }

  FillTo(FIRST_FILL, FIRST_FILL_TIME);

  // The hold at the ready point runs once: the load waits there, not in the check.
  bool ready = false;
  while (!_loadOperation->IsDone()) {
    if (!ready && _loadOperation->Progress() >= READY_PROGRESS - READY_TOLERANCE) {
      ready = true;
      co_await Engine::WaitForSeconds(HOLD_AT_READY);
      const Engine::Tween lastFill = FillTo(1, LAST_FILL_TIME);
      if (Engine::UI::CanvasGroup* loading = loadingElement.Get()) {
        Engine::UI::TweenFade(loading, 0, LOADING_FADE).SetDelay(LOADING_FADE_DELAY);
      }
      if (Engine::Time::GameTimeAsDouble() < minimumLoadingTime) {
        auto minimumPassed = Engine::WaitUntil(
            [self = Engine::Ref<LoadingManager>(this)] {
              const LoadingManager* manager = self.Get();
              return !manager || Engine::Time::GameTimeAsDouble() >= manager->minimumLoadingTime;
            });
        co_await minimumPassed;
      }
      // The bar is seen full before the main scene comes in: this resumes the frame after the one that
      // drew the end of the fill.
      if (lastFill.IsActive()) co_await lastFill.WaitForCompletion();
      LetTheMainSceneIn();
    }
    co_await Engine::NextFrame();
  }
}

void LoadingManager::StartMusic() {
  try {
    AudioManager* audio = audioManager.Get();
    if (!audio) {
      Engine::Debug::LogWarning("LoadingManager: no sound service, the music stays off", this);
      return;
    }
    audio->ApplySwitches(PlayerData::Instance());
    audio->PlayBackgroundMusic(BackgroundMusicType::GamePlay, true);
  } catch (const std::exception& error) {
    Engine::Debug::LogException(error, this);
  }
}

void LoadingManager::CloseSplashEffects() {
  Engine::UI::CanvasGroup* splash = splashScreenElement.Get();
  if (!splash) return;
  for (Corvane::Runtime::UI::UIEffect* effect :
       splash->GetNode()->GetComponentsInChildren<Corvane::Runtime::UI::UIEffect>()) {
    try {
      effect->Close();
    } catch (const std::exception& error) {
      Engine::Debug::LogException(error, effect);
    }
  }
}

Engine::Tween LoadingManager::FillTo(float end, float seconds) {
  Engine::UI::Image* bar = progressBar.Get();
  if (!bar) return {};
  return Engine::UI::TweenFillAmount(bar, end, seconds).OnUpdate([self = Engine::Ref<LoadingManager>(this)] {
    if (LoadingManager* manager = self.Get()) manager->RefreshProgress();
  });
}

void LoadingManager::RefreshProgress() {
  const Engine::UI::Image* bar = progressBar.Get();
  if (Engine::UI::Text* text = loadingText.Get(); text && bar) text->SetText(PercentText(bar->FillAmount()));
}

void LoadingManager::LetTheMainSceneIn() {
  if (Engine::UI::CanvasGroup* loading = loadingElement.Get()) loading->GetNode()->SetActive(false);
  _loadOperation->allowSceneActivation = true;
}

}  // namespace TolpaArrow
