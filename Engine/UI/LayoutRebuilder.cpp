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

template <typename T>
std::vector<T*> Enabled(const Node& node) {
  std::vector<T*> out;
  for (const auto& component : node.Components()) {
    if (!component->IsAlive() || !component->IsActiveAndEnabled()) continue;
    if (auto* typed = dynamic_cast<T*>(component.get())) out.push_back(typed);
  }
  return out;
}

bool HasLayoutGroup(const Node& node) { return !Enabled<LayoutGroup>(node).empty(); }
bool HasController(const Node& node) { return !Enabled<ILayoutController>(node).empty(); }

// Sizes children first; a subtree without layout elements is skipped.
void CalculateSizes(const Node& node, int axis) {
  const auto elements = Enabled<ILayoutElement>(node);
  if (elements.empty()) return;
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    const Node* child = node.Child(i);
    if (child->ActiveInHierarchy() && child->GetComponent<RectTransform>()) CalculateSizes(*child, axis);
  }
  for (ILayoutElement* element : elements) element->CalculateLayoutInput(axis);
}

// Sets layouts parents first: controllers of their own rect, then those of the children.
void Control(const Node& node, int axis) {
  const auto controllers = Enabled<ILayoutController>(node);
  if (controllers.empty()) return;
  for (ILayoutController* controller : controllers) {
    if (controller->ControlsOwnRect()) controller->SetLayout(axis);
  }
  for (ILayoutController* controller : controllers) {
    if (!controller->ControlsOwnRect()) controller->SetLayout(axis);
  }
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    const Node* child = node.Child(i);
    if (child->ActiveInHierarchy() && child->GetComponent<RectTransform>()) Control(*child, axis);
  }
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
      CalculateSizes(node, axis);
      Control(node, axis);
    }
  } catch (const std::exception& e) {
    Platform::Log::Exception(e.what(), node.Name());
  }
  // What this rebuild changed does not call for another one.
  for (const auto& ref : UiSystem::Get().LayoutGroups()) {
    if (LayoutGroup* group = ref.Get(); group && group->GetNode()->IsChildOf(&node)) group->StoreSignature();
  }
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
  RectTransform* root = &rect;
  while (RectTransform* parent = root->ParentRect()) {
    if (!HasLayoutGroup(*parent->GetNode())) break;
    root = parent;
  }
  if (root == &rect && !HasController(*rect.GetNode())) return;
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
    pending.swap(ui.PendingLayouts());
    std::vector<RectTransform*> roots;
    for (const auto& ref : pending) {
      if (RectTransform* rect = ref.Get(); rect && rect->GetNode()->ActiveInHierarchy()) roots.push_back(rect);
    }
    // Outer layouts first: inner ones may then have nothing left to do.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const RectTransform* a, const RectTransform* b) { return Depth(a->GetNode()) < Depth(b->GetNode()); });
    for (RectTransform* rect : roots) ForceRebuildLayoutImmediate(*rect);
  }
}

}  // namespace Engine::UI
