// Debugger: the game's debug options panel (developer mode only): the installation id, developer switches
// of the player record and the application globals, the current level, loading, winning or losing the
// running level, hiding the in-level screen, the run-time hierarchy and inspector, the SDK console and a
// frame-rate counter, as options of the debug options package. A quick-open button (shown once the panel
// was opened, at every later start too) and the counter remember their state in the preference store.
// F2 opens the options, F3 the SDK console.
#pragma once

#include <string>
#include <vector>

#include "Corvane/Runtime/Data/Singleton.h"
#include "Engine/Core/Ref.h"
#include "Engine/DevOverlay/DebugOptions.h"
#include "Engine/Input/KeyCode.h"
#include "Platform/Reflection/TypeName.h"

namespace Engine {
class Node;
}

namespace TolpaArrow {

class GameplayManager;
class GameplayUI;
class MenuUI;

class Debugger : public Corvane::Runtime::Data::Singleton<Debugger> {
 public:
  static constexpr const char* DEBUG_ENABLED_KEY = "DebugEnabled";
  static constexpr const char* FPS_COUNTER_ENABLED_KEY = "FPSCounterEnabled";
  static constexpr Engine::KeyCode OPTIONS_KEY = Engine::KeyCode::F2;
  static constexpr Engine::KeyCode CONSOLE_KEY = Engine::KeyCode::F3;

  Engine::Ref<Engine::Node> runtimeHierarchyAndInspector;  // inactive until opened
  Engine::Ref<Engine::Node> quickOpenButton;
  Engine::Ref<Engine::Node> fpsCounter;
  Engine::Ref<GameplayManager> gameplayManager;
  Engine::Ref<MenuUI> menuUI;

  // Opens the options package's panel, shows the quick-open button and stores "DebugEnabled" = 1.
  void OpenOptionsPanel();
  void OpenQuickOpenButton();
  void OpenRuntimeHierarchyAndInspector();
  void OpenAdVisualizer();
  // The player record's current level, from the menu.
  void LoadLevel();

  // The options' own actions.
  void ToggleFpsCounter();
  void ToggleSkipAllAds();
  // Clamped to the UserAttributionType values, with a toast naming the one set.
  void SetUserAttributionIndex(int index);
  void ForceWin();
  void ForceLose();
  void ToggleLoadLevelInFlipHorizontal();
  void ToggleUseLevelOverrides();
  void HideUI();

  // The options in the order they were added.
  const std::vector<Engine::DebugOption>& OptionDefinitions() const { return _optionDefinitions; }

  // The panel on its own node (kept across scene loads), with the quick-open button and the counter on
  // the overlay canvas and the hierarchy tool, for the main scene's screens.
  static Debugger* Create(GameplayManager& manager, MenuUI& menu, GameplayUI& screen);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void BuildOptions();
  // Ends the running attempt as won or lost, as a forced result; only while it is being played.
  void ForceResult(bool win);

  Engine::Ref<GameplayUI> _gameplayUI;
  std::vector<Engine::DebugOption> _optionDefinitions;
  bool _optionsShown = false;
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::Debugger, "TolpaArrow.Runtime.UISystem", "Debugger");
