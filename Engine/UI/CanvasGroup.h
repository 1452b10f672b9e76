// CanvasGroup: alpha, interactable and blocks-raycasts for a whole subtree, multiplied down through nested groups.
#pragma once

#include "Engine/Core/Component.h"

namespace Engine::UI {

class CanvasGroup final : public Component {
 public:
  float Alpha() const { return _alpha; }
  // Clamped to 0..1.
  void SetAlpha(float alpha);
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool value) { _interactable = value; }
  bool BlocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool value) { _blocksRaycasts = value; }
  // Groups above this one do not count for the nodes below it.
  bool IgnoreParentGroups() const { return _ignoreParentGroups; }
  void SetIgnoreParentGroups(bool value) { _ignoreParentGroups = value; }

  // The products over the enabled groups on the node and its ancestors.
  static float AlphaOf(const Node& node);
  static bool InteractableOf(const Node& node);
  static bool BlocksRaycastsOf(const Node& node);

 protected:
  void Awake() override;

 private:
  float _alpha = 1;
  bool _interactable = true;
  bool _blocksRaycasts = true;
  bool _ignoreParentGroups = false;
};

}  // namespace Engine::UI
