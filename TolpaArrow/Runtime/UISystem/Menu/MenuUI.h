// MenuUI: the menu screen of the main scene: shows the home tab, starts levels through the in-level
// screen (the first level at once for a player who has not finished it), and offers the developer
// entries: a level from a picked file, the run over every level (G) and the level editor.
#pragma once

#include <filesystem>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Platform/Reflection/TypeName.h"

namespace Engine {
class Node;
}

namespace TolpaArrow {

class GameplayUI;
class LoadingPanel;
class RateUsPanel;
class SettingsPanel;

class MenuUI : public Engine::Component {
 public:
  static constexpr const char* EDITOR_TOAST = "Coming Soon!";

  Engine::Ref<GameplayUI> gameplayUI;
  Engine::Ref<Engine::Node> levelEditorUI;  // the level editor's screen; none outside developer mode
  Engine::Ref<LoadingPanel> loadingPanel;
  // Shown only in developer mode.
  std::vector<Engine::Ref<Engine::Node>> developerControls;

  // Hides the menu and starts the level behind the loading panel.
  void LoadLevel(int levelIndex, bool directAccess);
  void ShowMenu();
  void HideMenu();
  // Hides the menu and opens the level editor; without one the menu stays and says "Coming Soon!".
  void OpenLevelEditor();
  // Starts the file pick: a picked level file loads behind the loading panel; one that holds no level is
  // answered with a toast and the menu stays; a cancel does nothing.
  void LoadLevelFromFile();
  // Hides the menu and starts the developer run from the current level (not waited for).
  void AutoLoadAndTestLevels();
  // Ten quick taps on the wordmark: the developer overlay's list of panels, in developer mode only.
  void OpenDeveloperOverlay();

  // The menu under `canvas`: the drifting backdrop, the wordmark, the settings control (opening
  // `settings`), the developer controls and the home tab with its path and play control.
  static MenuUI* Create(Engine::Node& canvas, SettingsPanel* settings, RateUsPanel* rateUs);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  Engine::Routine PickLevelFile();
  void OnLevelFilePicked(const std::filesystem::path& path);
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::MenuUI, "TolpaArrow.Runtime.UISystem.Menu", "MenuUI");
