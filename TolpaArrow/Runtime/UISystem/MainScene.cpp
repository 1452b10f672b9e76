// MainScene: the main scene's nodes and how its screens are wired together.
#include "TolpaArrow/Runtime/UISystem/MainScene.h"

#include <cstdio>

#include "Engine/Core/Node.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/Canvas.h"
#include "Quarn/console/CanvasSdkDebugger.h"
#include "TolpaArrow/Runtime/DeveloperPanels/WidgetGalleryPanel.h"
#include "TolpaArrow/Runtime/GameplaySystem/BoardRig.h"
#include "TolpaArrow/Runtime/GameplaySystem/DeveloperAutoPlay.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayEventLog.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayManager.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayServices.h"
#include "TolpaArrow/Runtime/LevelGenerationSystem/PuzzleGeneratorPanel.h"
#include "TolpaArrow/Runtime/LoadingSystem/MainSceneAssets.h"
#include "TolpaArrow/Runtime/UISystem/Debugger.h"
#include "TolpaArrow/Runtime/UISystem/Gameplay/GameplayUI.h"
#include "TolpaArrow/Runtime/UISystem/LevelEditor/LevelEditorUI.h"
#include "TolpaArrow/Runtime/UISystem/LoadingPanel.h"
#include "TolpaArrow/Runtime/UISystem/Menu/HomeTab/HomeTab.h"
#include "TolpaArrow/Runtime/UISystem/Menu/MenuUI.h"
#include "TolpaArrow/Runtime/UISystem/Settings/SettingsPanel.h"
#include "TolpaArrow/Runtime/UISystem/UIManager.h"

namespace TolpaArrow {

void MainScene::Register() {
  Engine::SceneDefinition scene;
  scene.name = "Main";
  MainSceneAssets::AddLoadSteps(scene);
  scene.build = [] { Build(); };
  Engine::SceneManager::RegisterScene(BUILD_INDEX, std::move(scene));
}

MenuUI* MainScene::Build() {
  const BoardRig rig = BoardRig::Create();
  Engine::Node& attempt = *rig.manager->GetNode();
  attempt.AddComponent<GameplayEventLog>()->gameplayManager = rig.manager;
  attempt.AddComponent<DeveloperAutoPlay>()->gameplayManager = rig.manager;

  // Children draw in order: the in-level screen with its result panels, the menu, the settings and rate-us
  // cards over either, and the loading panel over everything.
  Engine::Node& canvas = *Engine::UI::Canvas::Create("Main Canvas")->GetNode();
  GameplayUI* screen = GameplayUI::Create(canvas, *rig.manager);
  const int menuIndex = static_cast<int>(canvas.ChildCount());
  UIManager* panels = UIManager::Create(canvas);
  MenuUI* menu = MenuUI::Create(canvas, panels->settingsPanelMenu.Get(), panels->rateUsPanel.Get());
  menu->GetNode()->SetSiblingIndex(menuIndex);
  LoadingPanel* loading = LoadingPanel::Create(canvas);
  SettingsPanel::CreateOpenButton(*screen->GetNode(), panels->settingsPanel.Get());

  screen->loadingPanel = loading;
  screen->menuUI = menu;
  menu->gameplayUI = screen;
  menu->loadingPanel = loading;
  // The level editor is a developer screen: players' scenes have none.
  if (GameplayServices::DeveloperMode()) {
    LevelEditorUI* editor = LevelEditorUI::Create(canvas, *rig.manager);
    editor->GetNode()->SetSiblingIndex(menuIndex + 1);
    editor->menuUI = menu;
    editor->loadingPanel = loading;
    menu->levelEditorUI = editor->GetNode();
    WidgetGalleryPanel::Create();
  }
  if (HomeTab* home = menu->GetNode()->GetComponentInChildren<HomeTab>(true)) {
    home->pathShown.Connect([](int level) {
      std::printf("%s\n", GameplayEventLog::Line("home_path", {{"level", level}}).c_str());
      std::fflush(stdout);
    });
  }
  // The designers' shape preview, the debug options and the SDK console, in the developer overlay.
  if (GameplayServices::DeveloperMode()) {
    PuzzleGeneratorPanel::Create(*rig.loader, menu);
    Debugger::Create(*rig.manager, *menu, *screen);
    if (!Quarn::CanvasSdkDebugger::Instance()) Quarn::CanvasSdkDebugger::CreateInstance();  // listed, hidden
  }
  return menu;
}

}  // namespace TolpaArrow
