// The console's creation, visibility and rebuilds.
#include "Quarn/console/CanvasSdkDebugger.h"

#include <exception>

#include "Engine/Core/Debug.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Ref.h"
#include "Engine/DevOverlay/DevOverlay.h"
#include "Engine/DevOverlay/DevPanels.h"
#include "Platform/StaticState.h"
#include "Quarn/console/InterfaceInheritorFinder.h"
#include "Quarn/console/PackagedTemplate.h"

namespace Quarn {
namespace {

// Creates the console, keeps the current one in a static slot, and rebuilds its contents whenever
// it becomes visible. The slot holds a reference that the static-state reset clears. Visibility
// can change through SetVisible or from the overlay itself, which Update notices by comparing the
// panel's state with `_shown`; both paths meet in OnBecameVisible, which closes the dialog and
// makes new validators and categories. An exception from one validator or category is logged and
// the others carry on.
Engine::Ref<CanvasSdkDebugger>& InstanceSlot() {
  static Engine::Ref<CanvasSdkDebugger> instance;
  static Platform::StaticStateRegistration reset("Quarn.CanvasSdkDebugger", [] { InstanceSlot().Reset(); });
  return instance;
}

}  // namespace

CanvasSdkDebugger* CanvasSdkDebugger::Instance() { return InstanceSlot().Get(); }

CanvasSdkDebugger* CanvasSdkDebugger::CreateInstance() {
  // The console is a developer tool: without the overlay (developer mode) there is none.
  if (!Engine::DevOverlay::Current()) {
    Engine::Debug::Log("The SDK console opens only in developer mode");
    return nullptr;
  }
  const auto look = LoadPackagedTemplate<ConsoleTemplate>(RESOURCE_FOLDER, RESOURCE_NAME);
  // Checked before the node is made, so a missing template leaves nothing behind in the scene.
  if (!look) return nullptr;
  Engine::Node* node = Engine::Node::Create(RESOURCE_NAME);
  auto* console = node->AddComponent<CanvasSdkDebugger>();
  console->_template = *look;
  // The panel callbacks capture this reference instead of the raw pointer: a draw that comes after
  // the console is gone finds null and does nothing.
  const auto self = Engine::Ref<CanvasSdkDebugger>(console);
  console->_panel = Engine::DevPanels::Add(
      PANEL_NAME,
      [self] {
        if (CanvasSdkDebugger* owner = self.Get()) owner->DrawWindow();
      },
      {.position = glm::vec2(look->x, look->y), .size = glm::vec2(look->width, look->height)});
  console->_dialogPanel = Engine::DevPanels::Add(
      DIALOG_PANEL_NAME,
      [self] {
        if (CanvasSdkDebugger* owner = self.Get()) owner->DrawDialog();
      },
      {.position = glm::vec2(look->dialogX, look->dialogY), .size = glm::vec2(look->dialogWidth, look->dialogHeight)});
  // Overrides whatever Awake left in the slot, so after a successful creation Instance answers
  // this console.
  InstanceSlot() = console;
  return console;
}

void CanvasSdkDebugger::ShowVisualizer() {
  CanvasSdkDebugger* console = Instance() ? Instance() : CreateInstance();
  if (console) console->SetVisible(true);
}

void CanvasSdkDebugger::ShowStringInfo(const std::string& title, const std::string& content) {
  CanvasSdkDebugger* console = Instance() ? Instance() : CreateInstance();
  if (console) console->_dialogStringInfo.Show(title, content);
}

void CanvasSdkDebugger::TestShowStringInfo() {
  ShowStringInfo("Test Title", "This is a test content for the string info dialog.");
}

void CanvasSdkDebugger::Awake() {
  // A console made in another way than CreateInstance takes the slot only when it is free.
  if (!InstanceSlot()) InstanceSlot() = this;
}

void CanvasSdkDebugger::OnDestroy() {
  // Only the console that owns the slot clears it; otherwise destroying a second one would make
  // Instance lose the live one.
  if (InstanceSlot().Is(this)) InstanceSlot().Reset();
  _panel.Remove();
  _dialogPanel.Remove();
}

bool CanvasSdkDebugger::IsVisible() const { return _shown && Engine::DevPanels::IsVisible(PANEL_NAME); }

void CanvasSdkDebugger::SetVisible(bool visible) {
  if (!visible) {
    Engine::DevPanels::Hide(PANEL_NAME);
    _shown = false;
    return;
  }
  // Already on screen: returning here keeps a repeated call from rebuilding the rows.
  if (_shown && Engine::DevPanels::IsVisible(PANEL_NAME)) return;
  Engine::DevPanels::Show(PANEL_NAME);
  // Set at once, so the next Update does not take this for a new appearance and rebuild a second
  // time.
  _shown = true;
  OnBecameVisible();
}

void CanvasSdkDebugger::Update() {
  const bool visible = Engine::DevPanels::IsVisible(PANEL_NAME);
  if (visible && !_shown) {
    _shown = true;
    OnBecameVisible();
  } else if (!visible) {
    // Hidden from the overlay side; clearing the flag lets the next appearance trigger a rebuild.
    _shown = false;
  }
}

void CanvasSdkDebugger::OnBecameVisible() {
  _dialogStringInfo.Hide();
  BuildValidators();
  BuildCategories();
}

void CanvasSdkDebugger::BuildValidators() {
  // The rows go before the validators they were set from are replaced.
  _validationGrid.clear();
  _validators = InterfaceInheritorFinder::CreateInstancesOfAllInheritors<IValidator>();
  for (const auto& validator : _validators) {
    // Added before the check runs, so a validator that throws still has its row and rows stay
    // index for index with `_validators`.
    ValidatorElement& row = _validationGrid.emplace_back();
    try {
      row.Set(validator.get());
    } catch (const std::exception& e) {
      Engine::Debug::LogWarning("Failed to check validator " + validator->Name() + ": " + e.what());
    }
  }
}

void CanvasSdkDebugger::BuildCategories() {
  _categoryGrid.clear();
  _categories = InterfaceInheritorFinder::CreateInstancesOfAllInheritors<IDebuggerCategory>();
  // Room for all panels up front, so adding one never moves those already built.
  _categoryGrid.reserve(_categories.size());
  for (const auto& category : _categories) {
    DebuggerCategoryGroup& panel = _categoryGrid.emplace_back();
    try {
      panel.Set(category);
    } catch (const std::exception& e) {
      Engine::Debug::LogWarning("Failed to create category element for " + panel.CategoryTypeName() + ": " + e.what());
    }
  }
}

void CanvasSdkDebugger::DrawCategory(DebuggerCategoryGroup& panel) {
  try {
    panel.DrawDebugger();
  } catch (const std::exception& e) {
    Engine::Debug::LogWarning("Failed to create category element for " + panel.CategoryTypeName() + ": " + e.what());
  }
}

void CanvasSdkDebugger::RedrawCategories() {
  for (auto& panel : _categoryGrid) DrawCategory(panel);
}

}  // namespace Quarn
