// SuccessPanel: the celebration of a won level (a headline over fireworks, confetti after 0.7 s) that
// continues on a tap or by itself after 2 s to the next level, behind an ad break from the tunable level
// on. The win was saved before the panel opened.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Corvane/Runtime/Utils/CancellationHandle.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Platform/Reflection/TypeName.h"

namespace Engine {
class Node;
}
namespace Engine::UI {
class Image;
}

namespace TolpaArrow {

class AdBreak;
class LevelRuntimeData;

class SuccessPanel : public Engine::Component {
 public:
  static constexpr float CONFETTI_DELAY = 0.7f;   // game seconds after the panel opens
  static constexpr float CONTINUE_DELAY = 2.0f;

  Engine::Ref<Engine::Node> fireworksEffect;
  Engine::Ref<Engine::Node> confettiEffect;
  std::vector<std::string> textSprites;  // alternative headline pictures
  Engine::Ref<Engine::UI::Image> textImage;
  Engine::Ref<AdBreak> adBreak;
  std::function<void()> continueAction;
  bool hasContinued = false;
  // The won attempt, while the panel is open.
  LevelRuntimeData* levelRuntimeData = nullptr;
  // The 0-based index of the level won: the current level before the win advanced it.
  int wonLevelIndex = 0;

  // Stops the music, plays the win sound, keeps the follow-up and shows the panel (a fresh celebration
  // even over one still showing).
  void OpenPanel(std::function<void()> onContinue, AdBreak* breakBeforeAd, LevelRuntimeData* attempt, int wonIndex);
  // Once per opening: the music again, the panel's hide, the follow-up (behind an ad break when the won
  // index reaches the tunable level), the banner decided again and the level's end report.
  void Continue();
  void RandomizeTextSprite();

  // The game's success panel under `parent`, inactive.
  static SuccessPanel* Create(Engine::Node& parent);

 protected:
  // Starts the celebration: headline, fireworks, and the timed confetti and continuation.
  void OnEnable() override;
  // Closing cancels the timed steps.
  void OnDisable() override;

 private:
  void CancelTimers();

  Corvane::Runtime::Utils::CancellationHandle _confettiTimer;
  Corvane::Runtime::Utils::CancellationHandle _continueTimer;
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::SuccessPanel, "TolpaArrow.Runtime.UISystem.Gameplay", "SuccessPanel");
