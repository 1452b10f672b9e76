// The run-time hierarchy and inspector on Dear ImGui.
#include "Engine/DevOverlay/RuntimeHierarchy.h"

#include <cxxabi.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include <imgui.h>

#include "Engine/Core/Node.h"
#include "Engine/Core/Scene.h"
#include "Engine/DevOverlay/DevPanels.h"
#include "Engine/DevOverlay/DevWidgets.h"

namespace Engine {
namespace {

// "TolpaArrow::GameplayManager" -> "GameplayManager".
std::string ComponentTypeName(const Component& component) {
  // typeid looks through the reference to the object's real class, so a derived component is
  // listed under its own type.
  const char* mangled = typeid(component).name();
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free as the deleter. If demangling
  // fails, the raw mangled name is used.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  // The backward search starts at the first '<', so a "::" inside template arguments is not cut
  // at: "A::Box<B::C>" gives "Box<B::C>".
  const std::size_t colon = name.rfind("::", name.find('<'));
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace

// Adds the panel once and afterwards just shows it again, so repeated activation does not stack up
// panels. The callback holds a Ref instead of a bare this, and draws nothing once the component is
// gone.
void RuntimeHierarchy::OnEnable() {
  if (!_panel.Valid() || !DevPanels::Exists(PANEL_NAME)) {
    _panel = DevPanels::Add(PANEL_NAME, [self = Ref<RuntimeHierarchy>(this)] {
      if (RuntimeHierarchy* tool = self.Get()) tool->Draw();
    }, {.position = glm::vec2(16.0f, 120.0f), .size = glm::vec2(560.0f, 900.0f)});
  }
  DevPanels::Show(PANEL_NAME);
}

void RuntimeHierarchy::OnDisable() { DevPanels::Hide(PANEL_NAME); }

// Watches for the panel being hidden from outside, because the node's active state is what opens
// and closes the tool.
void RuntimeHierarchy::Update() {
  if (!DevPanels::IsVisible(PANEL_NAME)) GetNode()->SetActive(false);  // its window was closed
}

void RuntimeHierarchy::OnDestroy() { _panel.Remove(); }

void RuntimeHierarchy::Draw() {
  // The tree gets 55% of the free height, for example 440 of 800 pixels; the inspector takes the
  // rest.
  const float treeHeight = ImGui::GetContentRegionAvail().y * 0.55f;
  if (ImGui::BeginChild("tree", ImVec2(0, treeHeight), true)) {
    for (Scene* scene : {&SceneManager::ActiveScene(), &SceneManager::PersistentScene()}) {
      ImGui::TextDisabled("%s", scene->Name().c_str());
      for (Node* root : scene->RootNodes()) DrawTree(*root);
    }
  }
  // Dear ImGui wants EndChild even when BeginChild returned false, so it stays outside the if.
  ImGui::EndChild();
  if (Node* node = _selected.Get()) {
    DrawInspector(*node);
  } else {
    ImGui::TextDisabled("Select a node");
  }
}

void RuntimeHierarchy::DrawTree(Node& node) {
  ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
  if (node.ChildCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
  if (_selected.Is(&node)) flags |= ImGuiTreeNodeFlags_Selected;
  if (!node.ActiveInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
  // The node's address serves as the widget id, so siblings with equal names open and close
  // separately.
  const bool open = ImGui::TreeNodeEx(static_cast<void*>(&node), flags, "%s", node.Name().c_str());
  if (!node.ActiveInHierarchy()) ImGui::PopStyleColor();
  // A click on the arrow just folds or unfolds the row and leaves the selection alone.
  if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) Select(&node);
  if (!open) return;
  for (Node* child : node.Children()) DrawTree(*child);
  // Needed for each row reported open, leaves included; the early return above skips it for closed
  // ones.
  ImGui::TreePop();
}

void RuntimeHierarchy::DrawInspector(Node& node) {
  DevWidgets::NameValue("Name", node.Name());
  DevWidgets::NameValue("Path", node.Path());
  bool active = node.ActiveSelf();
  if (ImGui::Checkbox("Active", &active)) node.SetActive(active);
  glm::vec3 position = node.LocalPosition();
  // The widget edits three floats in a row from x, on a local copy; the node is written just when
  // the user changes a value.
  if (ImGui::DragFloat3("Position", &position.x, 0.05f)) node.SetLocalPosition(position);
  glm::vec3 rotation = node.LocalEulerAngles();
  if (ImGui::DragFloat3("Rotation", &rotation.x, 0.5f)) node.SetLocalEulerAngles(rotation);
  glm::vec3 scale = node.LocalScale();
  if (ImGui::DragFloat3("Scale", &scale.x, 0.01f)) node.SetLocalScale(scale);
  DevWidgets::Separator();
  for (const auto& component : node.Components()) {
    bool enabled = component->Enabled();
    // Text after "##" is not displayed but counts towards the id, so two components of one type
    // keep separate checkboxes.
    if (ImGui::Checkbox((ComponentTypeName(*component) + "##" + std::to_string(reinterpret_cast<std::uintptr_t>(component.get()))).c_str(), &enabled)) {
      component->SetEnabled(enabled);
    }
  }
}

}  // namespace Engine
