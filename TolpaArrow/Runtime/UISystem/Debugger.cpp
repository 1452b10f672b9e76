// The game's debug options panel: its options, its quick-open button and frame-rate counter.
#include "TolpaArrow/Runtime/UISystem/Debugger.h"

#include <algorithm>
#include <exception>
#include <functional>

#include "Corvane/Runtime/Utils/FPSCounter.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Node.h"
#include "Engine/DevOverlay/RuntimeHierarchy.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Platform/Reflection/EnumNames.h"
#include "Platform/Storage/Prefs.h"
#include "Quarn/console/SdkDebugger.h"
#include "TolpaArrow/Runtime/CoreSystem/Global.h"
#include "TolpaArrow/Runtime/CoreSystem/PlayerData.h"
#include "TolpaArrow/Runtime/CoreSystem/ToastManager.h"
#include "TolpaArrow/Runtime/CoreSystem/UserAttributionType.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayManager.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayServices.h"
#include "TolpaArrow/Runtime/GameplaySystem/PuzzlePlayer.h"
#include "TolpaArrow/Runtime/UISystem/Gameplay/GameplayUI.h"
#include "TolpaArrow/Runtime/UISystem/Menu/MenuUI.h"
#include "TolpaArrow/Runtime/UISystem/Settings/ThemeWidgets.h"
#include "TolpaArrow/Runtime/UISystem/Theme.h"

namespace TolpaArrow {
namespace {

using Engine::DebugOption;

// Offers debug options in the engine's options panel and carries them out on the game's managers,
// menu and screen. Create makes the one instance with its tools switched off; Start brings back
// what earlier runs had switched on and adds the options, and OnDestroy takes them out again. Two
// stored flags link the runs: whether the panel has been opened, which shows the quick-open
// button, and whether the frame-rate counter is on. Changes are refused outside developer mode at
// the moment an option is used.
const char* EnabledText(bool on) { return on ? "Enabled" : "Disabled"; }

// Taken from the enum's value table, so the limit follows when a type is added. Using it as an
// index limit needs values that run from 0 without gaps.
constexpr int USER_ATTRIBUTION_TYPES =
    static_cast<int>(std::size(Platform::Reflection::EnumNames<UserAttributionType>::VALUES));

// Where the counter and the quick-open button sit on the overlay canvas: the top-left corner above the
// settings control, and the bottom-left corner beside the boosters.
constexpr glm::vec2 FPS_SIZE{200, 52};
// Positions are centres, measured from the middle of a canvas 1080 wide and 1920 high, so -540 is
// its left edge and 960 its top. Adding half the width, 100, puts the counter's left side exactly
// SPACE_L from the edge.
constexpr glm::vec2 FPS_POSITION{-540 + Theme::SPACE_L + FPS_SIZE.x / 2, 960 - Theme::SPACE_XS - FPS_SIZE.y / 2};
constexpr glm::vec2 QUICK_OPEN_SIZE{200, 88};
// Counted up from the bottom edge at -960: the safe area, then half the height, 44, so the
// button's lower side rests on the safe area.
constexpr glm::vec2 QUICK_OPEN_POSITION{-540 + Theme::SPACE_L + QUICK_OPEN_SIZE.x / 2,
                                        -960 + Theme::SAFE_BOTTOM + QUICK_OPEN_SIZE.y / 2};

// Runs the panel's operation while the panel lives, and only in developer mode.
std::function<void()> Step(Debugger* owner, void (Debugger::*step)()) {
  // Both conditions are tested when the option is used, not when it is built, so leaving developer
  // mode also disables options already listed in the panel.
  return [self = Engine::Ref<Debugger>(owner), step] {
    Debugger* debugger = self.Get();
    if (debugger && GameplayServices::DeveloperMode()) (debugger->*step)();
  };
}

Platform::IPrefsStore& Store() { return Platform::Prefs::Store(); }

}  // namespace

Debugger* Debugger::Create(GameplayManager& manager, MenuUI& menu, GameplayUI& screen) {
  using namespace ThemeWidgets;
  Engine::Node* node = Engine::Node::Create("Debugger");
  auto* debugger = node->AddComponent<Debugger>();
  // The check needs the component added first, as that settles which instance counts. When an
  // earlier one holds the place, this call leaves its references as they are and builds no second
  // set of tools.
  if (Instance() != debugger) return Instance();  // the one of the run is kept; this one goes
  debugger->gameplayManager = &manager;
  debugger->menuUI = &menu;
  debugger->_gameplayUI = &screen;

  Engine::Node* tool = Engine::Node::Create("RuntimeHierarchyAndInspector", node);
  // Switched off before its component is added, so the tool does not run until it is opened.
  tool->SetActive(false);
  tool->AddComponent<Engine::RuntimeHierarchy>();
  debugger->runtimeHierarchyAndInspector = tool;

  Engine::Node& overlay = *Engine::UI::Canvas::Overlay().GetNode();
  const ButtonLook look{Theme::Sprites::BUTTON_LIGHT, Theme::PANEL_RIM, {}, Theme::INK, Theme::FONT_CAPTION};
  Engine::UI::Button* quickOpen = LabelledButton("Debug Options Button", overlay, "Debug", look, QUICK_OPEN_SIZE, QUICK_OPEN_POSITION);
  Bind(quickOpen, debugger, &Debugger::OpenOptionsPanel);
  // Hidden until the options panel has been opened once, in this run or an earlier one.
  quickOpen->GetNode()->SetActive(false);
  debugger->quickOpenButton = quickOpen->GetNode();

  Engine::Node* counter = Box("FPS Counter", overlay, FPS_SIZE, FPS_POSITION)->GetNode();
  counter->SetActive(false);  // the counter wakes with its text in place
  Engine::UI::Text* text = Label("Text", *counter, "FPS", Theme::FONT_CAPTION, Theme::TEXT_LIGHT, Theme::SHADOW);
  text->GetNode()->AddComponent<Corvane::Runtime::Utils::FPSCounter>();
  debugger->fpsCounter = counter;
  return debugger;
}

void Debugger::Start() {
  // Both flags default to 0, so a fresh install shows neither the button nor the counter.
  if (Store().GetInt(DEBUG_ENABLED_KEY, 0) == 1) OpenQuickOpenButton();
  if (Store().GetInt(FPS_COUNTER_ENABLED_KEY, 0) == 1) {
    if (Engine::Node* counter = fpsCounter.Get()) counter->SetActive(true);
  }
  // The definitions are kept in the member list, because OnDestroy needs the same names to remove
  // them.
  BuildOptions();
  for (const auto& option : _optionDefinitions) Engine::DebugOptions::AddOption(option);
}

void Debugger::OnDestroy() {
  // The callbacks belong to this object, so the options leave the panel with it. An instance that
  // never started has an empty list and takes nothing away from the kept one.
  for (const auto& option : _optionDefinitions) Engine::DebugOptions::RemoveOption(option.name);
}

void Debugger::Update() {
  if (!GameplayServices::DeveloperMode()) return;
  try {
    if (Engine::Input::GetKeyDown(OPTIONS_KEY)) OpenOptionsPanel();
    if (Engine::Input::GetKeyDown(CONSOLE_KEY)) OpenAdVisualizer();
    // The panel opened from the overlay's own list counts as opened too.
    const bool shown = Engine::DebugOptions::IsShown();
    // Acts on the change from hidden to shown, so the flag is written once per opening and not on
    // each frame the panel stays up.
    if (shown && !_optionsShown) {
      OpenQuickOpenButton();
      Store().SetInt(DEBUG_ENABLED_KEY, 1);
    }
    // Also notes a closed panel, which lets the next opening count as a new change.
    _optionsShown = shown;
  } catch (const std::exception& error) {
    Engine::Debug::LogException(error, this);
  }
}

void Debugger::BuildOptions() {
  // Building the list again replaces it instead of doubling each option.
  _optionDefinitions.clear();
  const auto self = Engine::Ref<Debugger>(this);
  _optionDefinitions.push_back(DebugOption::Text("Installation Id", "Info", [] {
    // While no Global exists, the option shows empty text.
    const Global* global = Global::Existing();
    return global ? global->installationId : std::string();
  }));
  _optionDefinitions.push_back(
      DebugOption::Action("Open Runtime Hierarchy and Inspector", "Debug", Step(this, &Debugger::OpenRuntimeHierarchyAndInspector)));
  _optionDefinitions.push_back(DebugOption::Action("Show FPS Counter", "Debug", Step(this, &Debugger::ToggleFpsCounter)));
  _optionDefinitions.push_back(DebugOption::Action("Toggle Skip All Ads", "Debug", Step(this, &Debugger::ToggleSkipAllAds)));
  _optionDefinitions.push_back(DebugOption::Action("Open Ad Visualizer", "Debug", Step(this, &Debugger::OpenAdVisualizer)));
  _optionDefinitions.push_back(DebugOption::Integer(
      "User Attribution Index", "Debug", [] { return PlayerData::Instance().userAttributionIndex; },
      [self](int value) {
        // The value goes through the setter, which brings it into range and tells the tester,
        // unlike the level number below.
        if (Debugger* debugger = self.Get(); debugger && GameplayServices::DeveloperMode()) debugger->SetUserAttributionIndex(value);
      }));
  // Any number, unchecked and not saved here: the next save keeps it.
  _optionDefinitions.push_back(DebugOption::Integer(
      "Current Level", "Level", [] { return PlayerData::Instance().currentLevel; },
      [](int value) {
        // Changes just the number; the level in play stays until Load Level is chosen.
        if (GameplayServices::DeveloperMode()) PlayerData::Instance().currentLevel = value;
      }));
  _optionDefinitions.push_back(DebugOption::Action("Load Level", "Level", Step(this, &Debugger::LoadLevel)));
  _optionDefinitions.push_back(DebugOption::Action("Force Win", "Level", Step(this, &Debugger::ForceWin)));
  _optionDefinitions.push_back(DebugOption::Action("Force Lose", "Level", Step(this, &Debugger::ForceLose)));
  _optionDefinitions.push_back(DebugOption::Action("Toggle Load Level In Flip Horizontal", "Level",
                                                   Step(this, &Debugger::ToggleLoadLevelInFlipHorizontal)));
  _optionDefinitions.push_back(DebugOption::Action("Use Level Overrides", "Level", Step(this, &Debugger::ToggleUseLevelOverrides)));
  _optionDefinitions.push_back(DebugOption::Action("Hide UI", "Creative", Step(this, &Debugger::HideUI)));
}

void Debugger::OpenOptionsPanel() {
  Engine::DebugOptions::Show();
  // Set here so that the next Update sees no change and does not repeat the two steps below.
  _optionsShown = true;
  OpenQuickOpenButton();
  // Makes Start show the quick-open button again in later runs.
  Store().SetInt(DEBUG_ENABLED_KEY, 1);
}

void Debugger::OpenQuickOpenButton() {
  if (Engine::Node* button = quickOpenButton.Get()) button->SetActive(true);
}

void Debugger::OpenRuntimeHierarchyAndInspector() {
  // The panel is closed first so that it does not cover the tool.
  Engine::DebugOptions::Hide();
  if (Engine::Node* tool = runtimeHierarchyAndInspector.Get()) tool->SetActive(true);
}

void Debugger::OpenAdVisualizer() { Quarn::SdkDebugger::Show(); }

void Debugger::LoadLevel() {
  MenuUI* menu = menuUI.Get();
  if (!menu) {
    Engine::Debug::LogError("Debugger: no menu to load the level from", this);
    return;
  }
  // Loads the number the Current Level option may have just set, and passes true for direct
  // access.
  menu->LoadLevel(PlayerData::Instance().currentLevel, true);
}

void Debugger::ToggleFpsCounter() {
  Engine::Node* counter = fpsCounter.Get();
  if (!counter) return;
  counter->SetActive(!counter->ActiveSelf());
  // The state is read back after the switch, so the flag stores what is now on screen and Start
  // can restore it.
  Store().SetInt(FPS_COUNTER_ENABLED_KEY, counter->ActiveSelf() ? 1 : 0);
}

void Debugger::ToggleSkipAllAds() {
  PlayerData& player = PlayerData::Instance();
  // AdBreak reads this flag at each Show, so the change counts from the next break; one already
  // counting down goes on.
  player.skipAllAd = !player.skipAllAd;
  ToastManager::Show(std::string("Skip all ads: ") + EnabledText(player.skipAllAd));
}

void Debugger::SetUserAttributionIndex(int index) {
  // With four types, 7 becomes 3 and -2 becomes 0. The cast to the enum below relies on this
  // range.
  const int clamped = std::clamp(index, 0, USER_ATTRIBUTION_TYPES - 1);
  PlayerData::Instance().userAttributionIndex = clamped;
  ToastManager::Show("User Attribution set to " + Platform::Reflection::EnumText(static_cast<UserAttributionType>(clamped)));
}

void Debugger::ForceWin() { ForceResult(true); }

void Debugger::ForceLose() { ForceResult(false); }

// Shared by both forced results, so they pass the same checks and differ only in the event raised.
void Debugger::ForceResult(bool win) {
  GameplayManager* manager = gameplayManager.Get();
  const PuzzlePlayer* player = manager ? manager->puzzlePlayer.Get() : nullptr;
  // Only an attempt being played has a result to force: another one would run the result flow twice.
  if (!manager || !manager->GetLevelRuntimeData() || !player || !player->IsPuzzleActive || manager->IsCompletionPending()) {
    ToastManager::Show("No level is being played");
    return;
  }
  // Paused and marked before the event is raised, so that listeners already find the level stopped
  // and its result known as forced.
  manager->PauseLevel();
  manager->MarkResultForced();
  if (win) {
    // The same event a played win raises, so the usual result flow follows.
    manager->OnGameCompleted.InvokeSafe();
  } else {
    manager->OnGameOver.InvokeSafe();
  }
}

void Debugger::ToggleLoadLevelInFlipHorizontal() {
  Global* global = Global::Instance();
  if (!global) return;
  // Only the flag changes here; the board in play is not rebuilt.
  global->loadLevelInFlipHorizontal = !global->loadLevelInFlipHorizontal;
  ToastManager::Show(std::string("Load level in flip horizontal: ") + EnabledText(global->loadLevelInFlipHorizontal));
}

void Debugger::ToggleUseLevelOverrides() {
  Global* global = Global::Instance();
  if (!global) return;
  // Like the flip, this leaves the current attempt as it is.
  global->useLevelOverrides = !global->useLevelOverrides;
  ToastManager::Show(std::string("Use level overrides: ") + EnabledText(global->useLevelOverrides));
}

void Debugger::HideUI() {
  // A toggle: choosing the option again brings the screen's interface back.
  if (GameplayUI* screen = _gameplayUI.Get()) screen->ToggleUI();
}

}  // namespace TolpaArrow
