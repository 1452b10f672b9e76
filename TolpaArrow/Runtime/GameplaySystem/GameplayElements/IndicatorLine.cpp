// The indicator line's tiles follow the first.
#include "TolpaArrow/Runtime/GameplaySystem/GameplayElements/IndicatorLine.h"

#include "Engine/Core/Node.h"
#include "Engine/Render/SpriteRenderer.h"

namespace TolpaArrow {

// Copies on each call instead of waiting for a change notice, so code that recolours the first
// renderer need not know of the others; an empty subtree is skipped.
void IndicatorLine::LateUpdate() {
  const auto tiles = GetNode()->GetComponentsInChildren<Engine::SpriteRenderer>();
  if (tiles.empty()) return;
  for (std::size_t i = 1; i < tiles.size(); ++i) {
    tiles[i]->color = tiles.front()->color;
    tiles[i]->sortingOrder = tiles.front()->sortingOrder;
  }
}

}  // namespace TolpaArrow
