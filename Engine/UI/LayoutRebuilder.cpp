// Layout rebuilds, immediate and deferred.
#include "Engine/UI/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "Engine/Core/Node.h"
#include "Engine/UI/ILayoutController.h"
#include "Engine/UI/ILayoutElement.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiSystem.h"
#include "Platform/Log.h"

namespace Engine::UI {
namespace {

// Recomputes layouts for a subtree, at once or from a queue in the UI system. Marking climbs to
// the outermost enclosing group and queues it once; the layout step then adds groups whose
// signature changed and rebuilds the queue from the outside in. Each rebuild stores fresh
// signatures, so its own changes do not trigger another.
template <typename T>
bool AnyLive(const std::vector<T>& facets) {
  return std::any_of(facets.begin(), facets.end(), [](const auto& f) { return f.component->IsActiveAndEnabled(); });
}

bool HasLayoutGroup(const RectTransform& rect) {
  const auto& groups = rect.GetParts().layoutGroups;
  return std::any_of(groups.begin(), groups.end(), [](const LayoutGroup* g) { return g->IsActiveAndEnabled(); });
}

template <typename Visit>
void ForEachChildRect(const RectTransform& rect, Visit&& visit) {
  const Node& node = *rect.GetNode();
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    const Node* child = node.Child(i);
    if (!child->ActiveInHierarchy()) continue;
    if (const RectTransform* childRect = RectTransform::Of(*child)) visit(*childRect);
  }
}

// Sizes children first; a subtree without layout elements is skipped.
void CalculateSizes(const RectTransform& rect, int axis) {
  const auto& elements = rect.GetParts().layoutElements;
  if (!AnyLive(elements)) return;
  ForEachChildRect(rect, [axis](const RectTransform& child) { CalculateSizes(child, axis); });
  // Runs after the children, because an element may work out its sizes from theirs.
  for (const auto& element : elements) {
    if (element.component->IsActiveAndEnabled()) element.as->CalculateLayoutInput(axis);
  }
}

// Sets layouts parents first: controllers of their own rect, then those of the children.
void Control(const RectTransform& rect, int axis) {
  const auto& controllers = rect.GetParts().layoutControllers;
  if (!AnyLive(controllers)) return;
  // A rect that sizes itself must have its final size before a group places children inside it.
  for (bool ownRect : {true, false}) {
    for (const auto& controller : controllers) {
      if (controller.component->IsActiveAndEnabled() && controller.as->ControlsOwnRect() == ownRect) {
        controller.as->SetLayout(axis);
      }
    }
  }
  ForEachChildRect(rect, [axis](const RectTransform& child) { Control(child, axis); });
}

int Depth(const Node* node) {
  int depth = 0;
  for (; node; node = node->Parent()) ++depth;
  return depth;
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
  const Node& node = *root.GetNode();
  try {
    for (int axis = 0; axis < 2; ++axis) {
      CalculateSizes(root, axis);
      Control(root, axis);
    }
  } catch (const std::exception& e) {
    // A failed layout is logged and not passed on. Signatures are still stored below, so the
    // signature check does not retry it every frame.
    Platform::Log::Exception(e.what(), node.Name());
  }
  // What this rebuild changed does not call for another one.
  for (const auto& ref : UiSystem::Get().LayoutGroups()) {
    if (LayoutGroup* group = ref.Get(); group && group->GetNode()->IsChildOf(&node)) group->StoreSignature();
  }
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
  RectTransform* root = &rect;
  // Stops at the first parent without an enabled group. For a label in group B inside group A, the
  // climb passes B and queues A, since a new label size can change both.
  while (RectTransform* parent = root->ParentRect()) {
    if (!HasLayoutGroup(*parent)) break;
    root = parent;
  }
  // With no group above and no enabled controller on the rect itself, a rebuild would change
  // nothing.
  if (root == &rect && !AnyLive(rect.GetParts().layoutControllers)) return;
  auto& pending = UiSystem::Get().PendingLayouts();
  if (std::none_of(pending.begin(), pending.end(), [root](const auto& ref) { return ref.Is(root); })) {
    pending.emplace_back(root);
  }
}

void LayoutRebuilder::RebuildPending() {
  auto& ui = UiSystem::Get();
  for (const auto& ref : ui.LayoutGroups()) {
    LayoutGroup* group = ref.Get();
    if (group && group->IsActiveAndEnabled() && group->SignatureChanged()) MarkLayoutForRebuild(group->Rect());
  }
  // Rebuilds can mark more (a list filled by a rebuilt one); a few rounds settle it.
  for (int round = 0; round < 4 && !ui.PendingLayouts().empty(); ++round) {
    std::vector<Ref<RectTransform>> pending;
    // Swapping empties the shared queue, so marks made during the rebuilds wait for the next round
    // instead of changing the list being worked on. Whatever is left after four rounds stays
    // queued for the next call.
    pending.swap(ui.PendingLayouts());
    std::vector<RectTransform*> roots;
    for (const auto& ref : pending) {
      // Rects that are gone or inactive leave the queue without a rebuild.
      if (RectTransform* rect = ref.Get(); rect && rect->GetNode()->ActiveInHierarchy()) roots.push_back(rect);
    }
    // Outer layouts first: inner ones may then have nothing left to do.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const RectTransform* a, const RectTransform* b) { return Depth(a->GetNode()) < Depth(b->GetNode()); });
    for (RectTransform* rect : roots) ForceRebuildLayoutImmediate(*rect);
  }
}

}  // namespace Engine::UI
