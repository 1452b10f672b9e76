// ProgressBarSlicedImage: the fill's right offset from the progress.
#include "Corvane/Runtime/UI/ProgressBarSlicedImage.h"

#include <algorithm>

#include "Engine/Core/Debug.h"
#include "Engine/UI/RectTransform.h"

namespace Corvane::Runtime::UI {

// Shows progress by moving only the fill's right edge. Awake settles the two rectangles, and Start
// then applies the initial currentProgress through UpdateProgress, the same path later callers
// use.
void ProgressBarSlicedImage::Awake() {
  if (!fillRectNode) {
    Engine::Debug::LogError("Fill RectTransform is not assigned in the Inspector!", this);
    SetEnabled(false);
    return;
  }
  if (!containerRectNode) containerRectNode = GetComponent<Engine::UI::RectTransform>();
  if (!containerRectNode) {
    Engine::Debug::LogError("Container RectTransform could not be found!", this);
    SetEnabled(false);
  }
}

void ProgressBarSlicedImage::Start() { UpdateProgress(currentProgress); }

void ProgressBarSlicedImage::UpdateProgress(float progress) {
  // Stored before the checks below, so the value is kept even when nothing can be drawn yet. A
  // later change of container width shows only at the next call.
  currentProgress = std::clamp(progress, 0.0f, 1.0f);
  Engine::UI::RectTransform* fill = fillRectNode.Get();
  const Engine::UI::RectTransform* container = containerRectNode.Get();
  if (!fill || !container) return;
  const float width = container->Size().x;
  if (width <= 0) {
    Engine::Debug::LogWarning("Container width is zero or negative.", this);
    return;
  }
  // The offset is measured back from the container's right edge: width 200 at progress 0.25 gives
  // -150, leaving 50 visible. The y offset is kept.
  fill->SetOffsetMax({-(width * (1 - currentProgress)), fill->OffsetMax().y});
}

}  // namespace Corvane::Runtime::UI
