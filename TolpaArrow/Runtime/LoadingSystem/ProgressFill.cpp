// ProgressFill: the bar's width from its image's fill amount.
#include "TolpaArrow/Runtime/LoadingSystem/ProgressFill.h"

#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"

namespace TolpaArrow {

void ProgressFill::LateUpdate() {
  const auto* image = GetComponent<Engine::UI::Image>();
  auto* rect = GetComponent<Engine::UI::RectTransform>();
  if (!image || !rect) return;
  const float width = fullWidth * image->FillAmount();
  if (rect->Size().x != width) rect->SetSizeWithCurrentAnchors(0, width);
}

}  // namespace TolpaArrow
