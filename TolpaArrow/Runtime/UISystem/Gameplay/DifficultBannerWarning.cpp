// DifficultBannerWarning: the banner's look per difficulty and its blink.
#include "TolpaArrow/Runtime/UISystem/Gameplay/DifficultBannerWarning.h"

#include "Engine/Core/Node.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiTweens.h"
#include "TolpaArrow/Runtime/UISystem/Gameplay/GameplayUIRules.h"

namespace TolpaArrow {

// Shows the difficulty banner and fades it in and out until it switches its own node off.
// OnBannerWarningStart may run before Start, so both reach the canvas group through Group, which
// finds or adds it on first use.
void DifficultBannerWarning::Start() { Group(); }

Engine::UI::CanvasGroup* DifficultBannerWarning::Group() {
  if (!_canvasGroup) _canvasGroup = GetComponent<Engine::UI::CanvasGroup>();
  if (!_canvasGroup) _canvasGroup = GetNode()->AddComponent<Engine::UI::CanvasGroup>();
  return _canvasGroup.Get();
}

void DifficultBannerWarning::OnBannerWarningStart(LevelDifficulty difficulty) {
  // Left running, an earlier blink would end by hiding the banner in the middle of the new one.
  _blink.Kill(false);
  if (!GameplayUIRules::HasDifficultyLabel(difficulty)) {
    GetNode()->SetActive(false);
    return;
  }
  // Hard is 1 and takes slot 0; the label check above keeps Normal, 0, from indexing below the
  // arrays.
  const auto slot = static_cast<std::size_t>(static_cast<int>(difficulty) - 1);
  if (Engine::UI::Image* icon = difficultyIcon.Get()) icon->SetSprite(icons[slot]);
  if (Engine::UI::Image* strip = banner.Get()) strip->SetColor(colors[slot]);
  if (Engine::UI::Text* text = warningText.Get()) text->SetText(std::string(GameplayUIRules::DifficultyLabel(difficulty)));
  GetNode()->SetActive(true);

  Engine::UI::CanvasGroup* group = Group();
  group->SetAlpha(0);
  _blink = Engine::UI::TweenFade(group, 1, FADE_SECONDS)
               .SetLoops(FADE_LOOPS, Engine::LoopType::Yoyo)
               .OnComplete([node = Engine::Ref<Engine::Node>(GetNode())] {
                 if (Engine::Node* element = node.Get()) element->SetActive(false);
               });
}

}  // namespace TolpaArrow
