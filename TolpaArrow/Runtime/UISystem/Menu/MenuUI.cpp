// MenuUI: the menu's operations, its developer entries and the game's menu screen.
#include "TolpaArrow/Runtime/UISystem/Menu/MenuUI.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "Corvane/Runtime/UI/MultiTapBtn.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Node.h"
#include "Engine/DevOverlay/DevOverlay.h"
#include "Engine/DevOverlay/DevPanels.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Platform/FilePicker/FilePicker.h"
#include "TolpaArrow/Runtime/CoreSystem/PlayerData.h"
#include "TolpaArrow/Runtime/CoreSystem/ToastManager.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayServices.h"
#include "TolpaArrow/Runtime/UISystem/Gameplay/GameplayUI.h"
#include "TolpaArrow/Runtime/UISystem/LoadingPanel.h"
#include "TolpaArrow/Runtime/UISystem/Menu/HomeTab/HomeTab.h"
#include "TolpaArrow/Runtime/UISystem/Menu/LevelFilePick.h"
#include "TolpaArrow/Runtime/UISystem/MoveUIBackground.h"
#include "TolpaArrow/Runtime/UISystem/Settings/SettingsPanel.h"
#include "TolpaArrow/Runtime/UISystem/Settings/ThemeWidgets.h"
#include "TolpaArrow/Runtime/UISystem/Theme.h"

namespace TolpaArrow {

// Builds the menu screen and carries each request from it to the in-level screen. Create assembles
// everything under an inactive node and activates it last, so that waking finds the developer
// controls listed and can show or hide them. A level chosen by index goes directly to the in-level
// screen, while a picked file first waits for the dialog, then passes the level check, then loads
// behind the loading panel. Create leaves the links to the in-level screen, the editor and the
// loading panel empty, and for a new player the first must be set before Start runs.
void MenuUI::Awake() {
  const bool developer = GameplayServices::DeveloperMode();
  for (const auto& control : developerControls) {
    if (Engine::Node* node = control.Get()) node->SetActive(developer);
  }
}

void MenuUI::Start() {
  // A failure to get the player record is logged here, and the menu stays open.
  try {
    // A player who has not finished the first level goes straight into it.
    if (PlayerData::Instance().currentLevel == 0) LoadLevel(0, true);
  } catch (const std::exception& error) {
    Engine::Debug::LogException(error, this);
  }
}

void MenuUI::Update() {
  // The mode is tested first, so outside developer mode the key is not even read.
  if (GameplayServices::DeveloperMode() && Engine::Input::GetKeyDown(Engine::KeyCode::G)) AutoLoadAndTestLevels();
}

void MenuUI::OpenDeveloperOverlay() {
  // The wordmark's taps are connected for every player, so this test is what keeps the overlay to
  // developers.
  if (!GameplayServices::DeveloperMode()) return;
  if (Engine::DevPanels::Show(Engine::DevOverlay::PANEL_LIST)) Engine::Debug::Log("MenuUI: developer overlay opened", this);
}

void MenuUI::LoadLevel(int levelIndex, bool directAccess) {
  HideMenu();
  if (GameplayUI* screen = gameplayUI.Get()) {
    screen->LoadLevel(levelIndex, directAccess);
  } else {
    Engine::Debug::LogError("MenuUI: no in-level screen to start the level on", this);
  }
}

void MenuUI::ShowMenu() { GetNode()->SetActive(true); }

void MenuUI::HideMenu() { GetNode()->SetActive(false); }

void MenuUI::OpenLevelEditor() {
  // Looked up before the menu is hidden, so that without an editor the player still has a screen
  // to use.
  Engine::Node* editor = levelEditorUI.Get();
  if (!editor) {
    ToastManager::Show(EDITOR_TOAST);
    return;
  }
  HideMenu();
  editor->SetActive(true);
}

// Returns at once; the wait for the dialog goes on in the routine.
void MenuUI::LoadLevelFromFile() { StartRoutine(PickLevelFile()); }

void MenuUI::AutoLoadAndTestLevels() {
  try {
    GameplayUI* screen = gameplayUI.Get();
    if (!screen) {
      Engine::Debug::LogError("MenuUI: no in-level screen for the run over the levels", this);
      return;
    }
    // Read while the menu is still showing: if the record throws, the catch below logs it and
    // nothing has been hidden.
    const int current = PlayerData::Instance().currentLevel;
    HideMenu();
    screen->AutoLoadAndTestLevels(current);
  } catch (const std::exception& error) {
    Engine::Debug::LogException(error, this);
  }
}

Engine::Routine MenuUI::PickLevelFile() {
  // Set once the dialog answers: the picked file, or none for a cancel.
  auto answer = std::make_shared<std::optional<std::optional<std::filesystem::path>>>();
  // The callback holds its own share of `answer`, so the place it writes to exists even if the
  // routine has ended before the dialog answers.
  Platform::FilePicker::Current().Show(LevelFilePick::Request(),
                                       [answer](std::optional<std::filesystem::path> path) { *answer = std::move(path); });
  // The outer optional tells whether the dialog has answered, the inner one whether a file was
  // picked. A cancel therefore ends the wait too: the outer holds a value and the inner is empty.
  auto closed = Engine::WaitUntil([answer] { return answer->has_value(); });
  co_await closed;
  // The first star opens the shared pointer and the second the outer optional, which holds a value
  // only after the wait above. An empty path is treated like a cancel.
  if (const auto& picked = **answer; picked && !picked->empty()) OnLevelFilePicked(*picked);
}

void MenuUI::OnLevelFilePicked(const std::filesystem::path& path) {
  try {
    std::string why;
    // Checked before the loading panel opens, so a wrong file leaves the menu as it was. The
    // reason goes to the log with the path, while the player sees only the fixed toast.
    if (!LevelFilePick::HoldsLevel(path, &why)) {
      Engine::Debug::LogWarning("MenuUI: no level in '" + path.string() + "': " + why, this);
      ToastManager::Show(LevelFilePick::NOT_A_LEVEL_TOAST);
      return;
    }
    LoadingPanel* panel = loadingPanel.Get();
    if (!panel) {
      Engine::Debug::LogError("MenuUI: no loading panel for the picked level", this);
      return;
    }
    // The callback may run after this call has returned, so it keeps a copy of the path as text
    // and a reference it can test, not `path` or `this`. The menu is hidden inside it, so it stays
    // in place until the panel calls back.
    panel->ShowLoadingPanel([self = Engine::Ref<MenuUI>(this), file = path.string()] {
      MenuUI* menu = self.Get();
      if (!menu) return;
      menu->HideMenu();
      if (GameplayUI* screen = menu->gameplayUI.Get()) screen->LoadLevelFromFile(file);
    });
  } catch (const std::exception& error) {
    Engine::Debug::LogException(error, this);
  }
}

// ---- The screen -------------------------------------------------------------------------------------

namespace {

using namespace ThemeWidgets;

constexpr float TOP_ROW_Y = 960 - Theme::SAFE_TOP - Theme::HUD_BUTTON / 2;
constexpr glm::vec2 WORDMARK_SIZE{541, 248};
constexpr float WORDMARK_Y = 690;
constexpr glm::vec2 DEV_BUTTON{230, 96};

Engine::Node* DeveloperButton(Engine::Node& parent, const std::string& label, float y) {
  // The x is the button's centre: half the width, 115, is taken off so that the right edge ends
  // SPACE_L short of 540.
  const ButtonLook look{Theme::Sprites::BUTTON_LIGHT, Theme::PANEL_RIM, {}, Theme::INK, Theme::FONT_CAPTION};
  return LabelledButton(label, parent, label, look, DEV_BUTTON, {540 - Theme::SPACE_L - DEV_BUTTON.x / 2, y})->GetNode();
}

}  // namespace

MenuUI* MenuUI::Create(Engine::Node& canvas, SettingsPanel* settings, RateUsPanel* rateUs) {
  UseThemeSlices();
  Engine::Node& node = *Fill("Menu", canvas)->GetNode();
  node.SetActive(false);  // the fields are in place before it wakes
  MoveUIBackground::CreateBackdrop(node);
  auto* menu = node.AddComponent<MenuUI>();

  Engine::UI::Image* wordmark = Picture("Wordmark", node, Theme::Sprites::WORDMARK, WORDMARK_SIZE, {0, WORDMARK_Y});
  wordmark->GetNode()->AddComponent<Engine::UI::Button>();  // plain: the logo does not squeeze
  auto* taps = wordmark->GetNode()->AddComponent<Corvane::Runtime::UI::MultiTapBtn>();
  // Holds a reference that is tested on each call, so a tap reported after the menu is gone does
  // nothing.
  taps->onMultiTap.Connect([self = Engine::Ref<MenuUI>(menu)] {
    if (MenuUI* owner = self.Get()) owner->OpenDeveloperOverlay();
  });
  SettingsPanel::CreateOpenButton(node, settings);

  // Made before the developer buttons because the file button is bound to it.
  HomeTab* home = HomeTab::Create(node, *menu, rateUs);

  Engine::Node* file = DeveloperButton(node, "Load JSON", TOP_ROW_Y + 20);
  Bind(file->GetComponent<Engine::UI::Button>(), home, &HomeTab::LoadLevelFromFile);
  home->loadLevelFromFileShortcutButton = file;
  // One button height (96) plus SPACE_S below the file button, which leaves a gap of SPACE_S
  // between the two.
  Engine::Node* editor = DeveloperButton(node, "Editor", TOP_ROW_Y + 20 - DEV_BUTTON.y - Theme::SPACE_S);
  Bind(editor->GetComponent<Engine::UI::Button>(), menu, &MenuUI::OpenLevelEditor);
  menu->developerControls = {Engine::Ref<Engine::Node>(file), Engine::Ref<Engine::Node>(editor)};

  // Must come after the list above is filled: Awake goes through it once, and with an empty list
  // both buttons would stay visible outside developer mode.
  node.SetActive(true);
  return menu;
}

}  // namespace TolpaArrow
