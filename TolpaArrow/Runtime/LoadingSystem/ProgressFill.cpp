// ProgressFill: the image's fill amount to the bar, when it changed.
#include "TolpaArrow/Runtime/LoadingSystem/ProgressFill.h"

#include "Corvane/Runtime/UI/ProgressBarSlicedImage.h"
#include "Engine/UI/Image.h"

namespace TolpaArrow {

void ProgressFill::LateUpdate() {
  const auto* image = GetComponent<Engine::UI::Image>();
  Corvane::Runtime::UI::ProgressBarSlicedImage* sliced = bar.Get();
  if (!image || !sliced || image->FillAmount() == _shown) return;
  _shown = image->FillAmount();
  sliced->UpdateProgress(_shown);
}

}  // namespace TolpaArrow
