// RuntimeHierarchy: the run-time hierarchy and inspector tool. While its node is active a developer panel
// shows the scenes' nodes as a tree and the selected node's name, active switch, local position, rotation
// and scale, and components; closing the panel deactivates the node, so activating it opens the tool again.
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/DevOverlay/DevPanelHandle.h"

namespace Engine {

class Node;

class RuntimeHierarchy : public Component {
 public:
  static constexpr const char* PANEL_NAME = "Runtime Hierarchy and Inspector";

  Node* Selected() const { return _selected.Get(); }
  void Select(Node* node) { _selected = Ref<Node>(node); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Draw();
  void DrawTree(Node& node);
  void DrawInspector(Node& node);

  DevPanelHandle _panel;
  Ref<Node> _selected;
};

}  // namespace Engine
