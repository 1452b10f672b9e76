// DifficultBannerWarning: the short blinking banner that warns of a Hard, Super Hard or Nightmare level
// when it loads: icon, colour and name of the difficulty, blinking three times (1.8 s) and gone.
#pragma once

#include <array>
#include <string>

#include <glm/vec4.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Tween/Tween.h"
#include "Platform/Reflection/TypeName.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelDifficulty.h"

namespace Engine::UI {
class CanvasGroup;
class Image;
class Text;
}  // namespace Engine::UI

namespace TolpaArrow {

class DifficultBannerWarning : public Engine::Component {
 public:
  // One fade of the blink, and how many there are (yo-yo: in, out, in, out, in, out).
  static constexpr float FADE_SECONDS = 0.3f;
  static constexpr int FADE_LOOPS = 6;

  // By difficulty - 1 (Hard, SuperHard, Nightmare).
  std::array<glm::vec4, 3> colors{};
  std::array<std::string, 3> icons;
  Engine::Ref<Engine::UI::Image> difficultyIcon;
  Engine::Ref<Engine::UI::Image> banner;
  Engine::Ref<Engine::UI::Text> warningText;

  // A higher difficulty shows the banner and blinks it; Normal hides it. A banner still blinking from an
  // earlier call is stopped first, so the new one always runs its full 1.8 s.
  void OnBannerWarningStart(LevelDifficulty difficulty);
  // The blink is running.
  bool IsBlinking() const { return _blink.IsActive(); }

 protected:
  void Start() override;

 private:
  // The banner's own canvas group (one is added when it has none).
  Engine::UI::CanvasGroup* Group();

  Engine::Ref<Engine::UI::CanvasGroup> _canvasGroup;
  Engine::Tween _blink;
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::DifficultBannerWarning, "TolpaArrow.Runtime.UISystem.Gameplay", "DifficultBannerWarning");
