// Fixture of the loading-scene tests: the packaged assets, a silent audio device, the player record at
// its defaults, and a main scene of the test's own whose load takes a chosen number of steps (frames).
#pragma once

#include <memory>
#include <optional>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Scene.h"
#include "TolpaArrow/Runtime/AudioSystem/AudioManager.h"
#include "TolpaArrow/Runtime/CoreSystem/PlayerData.h"
#include "TolpaArrow/Runtime/LoadingSystem/LoadingManager.h"
#include "TolpaArrow/Runtime/LoadingSystem/LoadingScene.h"
#include "TolpaArrow/ScreenTest.h"

namespace LoadingTests {

class LoadingTest : public TolpaArrowTests::ScreenTest {
 protected:
  // The main scene: `steps` frames of loading, the last one noted; its build notes the activation.
  void RegisterMainScene(int steps) {
    Engine::SceneDefinition main;
    main.name = "Main";
    for (int i = 0; i < steps; ++i) {
      main.loadSteps.emplace_back([this, last = i + 1 == steps] {
        ++stepsRun;
        if (last) loadedAt = Engine::Time::GameTimeAsDouble();
      });
    }
    main.build = [this] {
      activatedAt = Engine::Time::GameTimeAsDouble();
      ++activations;
      Engine::Node::Create("Menu");
    };
    Engine::SceneManager::RegisterScene(1, std::move(main));
  }
  // The loading scene, loaded as the game's first scene.
  void Launch() {
    TolpaArrow::LoadingScene::Register(1);
    Engine::SceneManager::LoadScene(0);
    manager = Engine::FindFirstObjectOfType<TolpaArrow::LoadingManager>();
  }
  // Runs frames until the game clock reads `seconds`.
  void RunTo(double seconds) {
    while (Engine::Time::GameTimeAsDouble() < seconds - 1e-9) Step();
  }

  static bool MusicPlaying() {
    auto* audio = TolpaArrow::AudioManager::Instance();
    return audio && audio->bgMusicAudioSource && audio->bgMusicAudioSource->IsPlaying();
  }

  Engine::Ref<TolpaArrow::LoadingManager> manager;
  int stepsRun = 0;
  int activations = 0;
  std::optional<double> loadedAt;
  std::optional<double> activatedAt;
};

}  // namespace LoadingTests
