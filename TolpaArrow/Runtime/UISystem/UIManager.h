// UIManager: prepares the main scene's settings panels (in-level and menu) when the scene starts, and
// builds the panels the screens share: the two settings cards and the rate-us card.
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Platform/Reflection/TypeName.h"

namespace Engine {
class Node;
}

namespace TolpaArrow {

class RateUsPanel;
class SettingsPanel;

class UIManager : public Engine::Component {
 public:
  Engine::Ref<SettingsPanel> settingsPanel;      // opened in a level
  Engine::Ref<SettingsPanel> settingsPanelMenu;  // opened from the menu
  Engine::Ref<RateUsPanel> rateUsPanel;          // shared by both and the home path

  // The panels under `canvas` (inactive) and the manager on its own element, which starts them.
  static UIManager* Create(Engine::Node& canvas);

 protected:
  // Init on the in-level panel, then on the menu's.
  void Awake() override;
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::UIManager, "TolpaArrow.Runtime.UISystem", "UIManager");
