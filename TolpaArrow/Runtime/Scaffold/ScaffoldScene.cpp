// The scaffold's main scene.
#include "TolpaArrow/Runtime/Scaffold/ScaffoldScene.h"

#include "Engine/Core/Node.h"
#include "Engine/Core/Runtime.h"
#include "Engine/UI/Canvas.h"
#include "TolpaArrow/Runtime/GameplaySystem/BoardRig.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayEventLog.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayManager.h"
#include "TolpaArrow/Runtime/Scaffold/ScaffoldAutoPlay.h"
#include "TolpaArrow/Runtime/Scaffold/ScaffoldLoadingPanel.h"
#include "TolpaArrow/Runtime/Scaffold/ScaffoldMenu.h"
#include "TolpaArrow/Runtime/UISystem/Gameplay/GameplayUI.h"

namespace TolpaArrow {

void ScaffoldScene::Register() {
  auto& runtime = Engine::Runtime::Get();
  if (runtime.HasScene(BUILD_INDEX)) return;
  runtime.RegisterScene(BUILD_INDEX, {"Main", {}, [] { Build(); }});
}

GameplayUI* ScaffoldScene::Build() {
  const BoardRig rig = BoardRig::Create();
  rig.manager->GetNode()->AddComponent<GameplayEventLog>()->gameplayManager = rig.manager;
  // The reference must be set before the component's Start runs, which gives up without a manager.
  rig.manager->GetNode()->AddComponent<ScaffoldAutoPlay>()->gameplayManager = rig.manager;

  Engine::UI::Canvas* canvas = Engine::UI::Canvas::Create("Gameplay Canvas");
  GameplayUI* screen = GameplayUI::Create(*canvas->GetNode(), *rig.manager);
  Engine::Node* scaffold = Engine::Node::Create("Scaffold");
  screen->loadingPanel = scaffold->AddComponent<ScaffoldLoadingPanel>();
  auto* menu = scaffold->AddComponent<ScaffoldMenu>();
  // The menu's Start reaches the manager through this screen; without it no first level would
  // load.
  menu->gameplayUI = screen;
  screen->menuUI = menu;
  return screen;
}

}  // namespace TolpaArrow
