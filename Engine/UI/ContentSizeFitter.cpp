// ContentSizeFitter: own size from the content's layout sizes.
#include "Engine/UI/ContentSizeFitter.h"

#include "Engine/Core/Node.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/LayoutUtility.h"
#include "Engine/UI/RectTransform.h"

namespace Engine::UI {

// Turns a fit mode for each axis into the size of the node's own rect. A mode change, enable or
// disable marks the rect for a layout rebuild, and SetLayout then measures and writes one axis per
// call.
void ContentSizeFitter::Awake() {
  RectTransform::Ensure(*GetNode());
}

void ContentSizeFitter::MarkDirty() {
  if (auto* rect = RectTransform::Of(*GetNode())) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
  _fit[0] = mode;
  MarkDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
  _fit[1] = mode;
  MarkDirty();
}

void ContentSizeFitter::SetLayout(int axis) {
  auto* rect = RectTransform::Of(*GetNode());
  // An unconstrained axis keeps the size it has. _fit is indexed by axis, 0 horizontal and 1
  // vertical.
  if (!rect || _fit[axis] == FitMode::Unconstrained) return;
  const float size = _fit[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                                    : LayoutUtility::GetPreferredSize(*rect, axis);
  rect->SetSizeWithCurrentAnchors(axis, size);
}

}  // namespace Engine::UI
