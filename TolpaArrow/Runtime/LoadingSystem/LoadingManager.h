// LoadingManager: the first scene's controller: the splash, the player's music and sound switches and
// the game-play music, then the loading view, while the main scene loads in the background from launch;
// it is let in once the bar is full, and no earlier than a minimum time after launch.
#pragma once

#include <memory>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Engine/Tween/Tween.h"
#include "Platform/Reflection/TypeName.h"

namespace Engine {
class AsyncOperation;
}
namespace Engine::UI {
class CanvasGroup;
class Image;
class Text;
}  // namespace Engine::UI

namespace TolpaArrow {

class AudioManager;

class LoadingManager : public Engine::Component {
 public:
  // The timeline, in game seconds.
  static constexpr double SPLASH_TIME = 1.8;
  static constexpr double SPLASH_PAUSE = 0.3;
  static constexpr float SPLASH_FADE = 0.5f;
  static constexpr float FIRST_FILL = 0.36f;
  static constexpr float FIRST_FILL_TIME = 2.3f;
  static constexpr double HOLD_AT_READY = 3.0;
  static constexpr float LAST_FILL_TIME = 0.4f;
  static constexpr float LOADING_FADE = 0.6f;
  static constexpr float LOADING_FADE_DELAY = 1.0f;
  // A load whose activation is held back stops here; the check allows for the rounding of the progress
  // (0.9 x n / n in single precision can land a hair below 0.9, which would hold the load forever).
  static constexpr float READY_PROGRESS = 0.9f;
  static constexpr float READY_TOLERANCE = 1e-4f;
  static constexpr const char* PERCENT_FORMAT = "{0}%";

  Engine::Ref<Engine::UI::CanvasGroup> loadingElement;       // the bar and the percentage
  Engine::Ref<Engine::UI::CanvasGroup> splashScreenElement;  // its effects close when the splash ends
  Engine::Ref<Engine::UI::Text> loadingText;
  Engine::Ref<AudioManager> audioManager;
  float minimumLoadingTime = 6;  // game seconds since launch before the main scene may come in
  Engine::Ref<Engine::UI::Image> progressBar;  // its fill amount runs from 0 to 1
  int mainSceneBuildIndex = 1;

  // The percentage shown for a fill amount: the fill times 100 cut to an integer ("36%" for 0.36).
  static std::string PercentText(float fill);
  // The main scene's background load, once it has started (for diagnostics and tests).
  const std::shared_ptr<Engine::AsyncOperation>& LoadOperation() const { return _loadOperation; }

 protected:
  void Start() override;

 private:
  Engine::Routine LoadingRoutine();
  // Applies the player's switches and starts the game-play music.
  void StartMusic();
  void CloseSplashEffects();
  // The bar's fill to `end` over `seconds`, refreshing the percentage at every step (none without a bar).
  Engine::Tween FillTo(float end, float seconds);
  void RefreshProgress();
  void LetTheMainSceneIn();

  std::shared_ptr<Engine::AsyncOperation> _loadOperation;
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::LoadingManager, "TolpaArrow.Runtime.LoadingSystem", "LoadingManager");
