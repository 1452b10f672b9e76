// CanvasGroup: the products over a node's groups.
#include "Engine/UI/CanvasGroup.h"

#include <algorithm>

#include "Engine/Core/Node.h"
#include "Engine/UI/RectTransform.h"

namespace Engine::UI {
namespace {

// Calls visit(group) for each enabled group from the node up, stopping after one that ignores its parents.
template <typename Visit>
void ForEachGroup(const Node& node, Visit&& visit) {
  for (const Node* at = &node; at; at = at->Parent()) {
    const RectTransform* rect = RectTransform::Of(*at);
    // A node without a rect is passed over, but the walk goes on to its parents.
    if (!rect) continue;
    bool stop = false;
    for (const CanvasGroup* group : rect->GetParts().canvasGroups) {
      // A disabled group neither counts nor stops the walk.
      if (!group->Enabled()) continue;
      visit(*group);
      // Only noted here, so other groups on the same node still count; the walk ends after the
      // node.
      stop = stop || group->IgnoreParentGroups();
    }
    if (stop) return;
  }
}

}  // namespace

// ForEachGroup finds groups through the rect's parts, so a group needs a rect on its node.
void CanvasGroup::Awake() { RectTransform::Ensure(*GetNode()); }

void CanvasGroup::SetAlpha(float alpha) { _alpha = std::clamp(alpha, 0.0f, 1.0f); }

// Alphas multiply: 0.5 under a parent of 0.5 gives 0.25. Without groups the result is 1.
float CanvasGroup::AlphaOf(const Node& node) {
  float alpha = 1;
  ForEachGroup(node, [&](const CanvasGroup& group) { alpha *= group.Alpha(); });
  return alpha;
}

// One enabled group that is off turns off everything below it, unless a group nearer the node
// ignores its parents.
bool CanvasGroup::InteractableOf(const Node& node) {
  bool interactable = true;
  ForEachGroup(node, [&](const CanvasGroup& group) { interactable = interactable && group.Interactable(); });
  return interactable;
}

bool CanvasGroup::BlocksRaycastsOf(const Node& node) {
  bool blocks = true;
  ForEachGroup(node, [&](const CanvasGroup& group) { blocks = blocks && group.BlocksRaycasts(); });
  return blocks;
}

}  // namespace Engine::UI
