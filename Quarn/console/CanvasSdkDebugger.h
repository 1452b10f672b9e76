// CanvasSdkDebugger: the SDK's in-game console, drawn with the developer overlay (so it exists only in
// developer mode): one row per setup validator and one panel per debug category, both rebuilt with fresh
// instances each time the console becomes visible, and a text dialog for a row's full value. Its look
// comes from the packaged template "consoles/CanvasSdkDebugger.json"; the console belongs to the scene it
// was made in.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/DevOverlay/DevPanelHandle.h"
#include "Platform/Json/Json.h"
#include "Platform/Reflection/TypeName.h"
#include "Quarn/console/DebuggerCategoryGroup.h"
#include "Quarn/console/DialogStringInfo.h"
#include "Quarn/console/IDebuggerCategory.h"
#include "Quarn/console/IValidator.h"
#include "Quarn/console/ValidatorElement.h"

namespace Quarn {

// The console's template: where its two windows first appear and how big they are, in overlay pixels.
struct ConsoleTemplate {
  float x = 12;
  float y = 40;
  float width = 696;
  float height = 1000;
  float dialogX = 40;
  float dialogY = 160;
  float dialogWidth = 640;
  float dialogHeight = 820;
};

class CanvasSdkDebugger : public Engine::Component {
 public:
  static constexpr const char* RESOURCE_NAME = "CanvasSdkDebugger";
  static constexpr const char* RESOURCE_FOLDER = "consoles";
  static constexpr const char* PANEL_NAME = "SDK Console";
  static constexpr const char* DIALOG_PANEL_NAME = "SDK Console Text";

  // Creates the console when there is none, then makes it visible (which rebuilds it).
  static void ShowVisualizer();
  // Creates the console when needed, then opens its text dialog; the rest keeps its visibility.
  static void ShowStringInfo(const std::string& title, const std::string& content);
  // The console from its packaged template on a new node of the current scene; none, with an error
  // line, when the template is missing, and none without the developer overlay.
  static CanvasSdkDebugger* CreateInstance();
  // The console made by CreateInstance while it lives.
  static CanvasSdkDebugger* Instance();
  // Opens the dialog with a fixed test text.
  static void TestShowStringInfo();

  bool IsVisible() const;
  void SetVisible(bool visible);
  // Reads every category's rows again (the console's Refresh control).
  void RedrawCategories();

  const std::vector<std::shared_ptr<IValidator>>& Validators() const { return _validators; }
  const std::vector<std::shared_ptr<IDebuggerCategory>>& Categories() const { return _categories; }
  // The rows of the validation grid and the panels of the category grid, in order.
  const std::vector<ValidatorElement>& ValidatorRows() const { return _validationGrid; }
  const std::vector<DebuggerCategoryGroup>& CategoryPanels() const { return _categoryGrid; }
  DialogStringInfo& Dialog() { return _dialogStringInfo; }
  const ConsoleTemplate& Template() const { return _template; }

 protected:
  void Awake() override;
  // Notices the console shown from the overlay's panel list.
  void Update() override;
  void OnDestroy() override;

 private:
  void OnBecameVisible();
  void BuildValidators();
  void BuildCategories();
  void DrawCategory(DebuggerCategoryGroup& panel);
  // The two windows, drawn by the overlay; a click's action runs after the window is drawn.
  void DrawWindow();
  void DrawDialog();
  void DrawValidators();
  void DrawCategoryPanel(const DebuggerCategoryGroup& panel, std::vector<std::function<void()>>& clicks);

  ConsoleTemplate _template;
  Engine::DevPanelHandle _panel;
  Engine::DevPanelHandle _dialogPanel;
  DialogStringInfo _dialogStringInfo{DIALOG_PANEL_NAME};
  bool _shown = false;
  std::vector<std::shared_ptr<IValidator>> _validators;
  std::vector<std::shared_ptr<IDebuggerCategory>> _categories;
  std::vector<ValidatorElement> _validationGrid;
  std::vector<DebuggerCategoryGroup> _categoryGrid;
};

}  // namespace Quarn

TOLPA_TYPE_NAME(Quarn::CanvasSdkDebugger, "Quarn", "CanvasSdkDebugger");

template <>
struct Platform::Json::Schema<Quarn::ConsoleTemplate> {
  using T = Quarn::ConsoleTemplate;
  static constexpr auto members =
      std::make_tuple(Field("x", &T::x), Field("y", &T::y), Field("width", &T::width), Field("height", &T::height),
                      Field("dialogX", &T::dialogX), Field("dialogY", &T::dialogY),
                      Field("dialogWidth", &T::dialogWidth), Field("dialogHeight", &T::dialogHeight));
};
