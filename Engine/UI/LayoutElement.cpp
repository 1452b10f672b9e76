// LayoutElement: hand-set layout sizes.
#include "Engine/UI/LayoutElement.h"

#include "Engine/Core/Node.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/RectTransform.h"

namespace Engine::UI {

// Stores each hand-set value and marks the node's rect for a layout rebuild, even when the value
// is unchanged; a node without a rect keeps the value but marks nothing.
void LayoutElement::MarkDirty() {
  if (auto* rect = RectTransform::Of(*GetNode())) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void LayoutElement::SetIgnoreLayout(bool value) {
  _ignoreLayout = value;
  MarkDirty();
}

void LayoutElement::SetMinSize(glm::vec2 size) {
  _min = size;
  MarkDirty();
}

void LayoutElement::SetPreferredSize(glm::vec2 size) {
  _preferred = size;
  MarkDirty();
}

void LayoutElement::SetFlexibleSize(glm::vec2 size) {
  _flexible = size;
  MarkDirty();
}

}  // namespace Engine::UI
