// HomeTab: the home tab of the menu: a short path of the levels ahead from the player's current level,
// each node with its number and difficulty, in a view that scrolls up the path and centres on the current
// node, the play control that starts the current level, the mascot waving beside the path, and the rate-us
// panel offered at chosen levels.
#pragma once

#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Platform/Reflection/TypeName.h"

namespace Engine {
class Node;
}
namespace Engine::UI {
class Text;
}
namespace Corvane::Runtime::UI {
class ScrollToCenter;
}

namespace TolpaArrow {

class LevelTreeNode;
class MenuUI;
class RateUsPanel;

class HomeTab : public Engine::Component {
 public:
  static constexpr int PATH_NODES = 7;  // the first five on screen, the rest up the scroll
  static constexpr const char* MASCOT_PUPPET = "home_mascot";  // assets/animations/<name>.json

  Engine::Ref<RateUsPanel> rateUsPanel;
  std::vector<Engine::Ref<LevelTreeNode>> levelTreeNodes;  // the path's nodes in order, the current first
  Engine::Ref<MenuUI> menuUI;
  Engine::Ref<Engine::Node> loadLevelFromFileShortcutButton;
  // The play control's "Level N".
  Engine::Ref<Engine::UI::Text> playLevelText;
  // The level won last, drawn done below the current node; hidden while there is none.
  Engine::Ref<Engine::Node> completedNode;
  Engine::Ref<Engine::UI::Text> completedNumberText;
  // Centres the path's view on the current node at each refresh (as far as the path's ends allow).
  Engine::Ref<Corvane::Runtime::UI::ScrollToCenter> pathCentre;
  // The number of the level the play control starts, each time the path is on screen: at the tab's start
  // (unless the menu went straight into a level) and at each later refresh.
  Engine::Event<int> pathShown;

  // The play control: the current level, through the menu.
  void LoadLevel();
  // The file-pick shortcut: the menu's pick of a level file.
  void LoadLevelFromFile();
  // The path's numbers and looks from the current level, then the rate-us offer when its rule matches.
  void Refresh();

  // The tab under `parent` (the menu's element), driving `menu`.
  static HomeTab* Create(Engine::Node& parent, MenuUI& menu, RateUsPanel* rateUs);

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  bool _started = false;
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::HomeTab, "TolpaArrow.Runtime.UISystem.Menu.HomeTab", "HomeTab");
