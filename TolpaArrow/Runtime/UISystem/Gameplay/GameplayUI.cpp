// GameplayUI: the level start, the overlay's controls and the result flow.
#include "TolpaArrow/Runtime/UISystem/Gameplay/GameplayUI.h"

#include <exception>
#include <string>

#include "Corvane/Runtime/UI/UIEffect.h"
#include "Corvane/Runtime/UI/UIZoom.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Runtime.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/HorizontalLayoutGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiTweens.h"
#include "Platform/Format.h"
#include "TolpaArrow/Runtime/CoreSystem/Analytics/TolpaArrowTracker.h"
#include "TolpaArrow/Runtime/CoreSystem/Configurations.h"
#include "TolpaArrow/Runtime/CoreSystem/DataManager.h"
#include "TolpaArrow/Runtime/CoreSystem/Global.h"
#include "TolpaArrow/Runtime/CoreSystem/PlayerData.h"
#include "TolpaArrow/Runtime/CoreSystem/RemoteConfigCollection.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayDatabase.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayManager.h"
#include "TolpaArrow/Runtime/GameplaySystem/LevelLoader.h"
#include "TolpaArrow/Runtime/GameplaySystem/LevelRuntimeData.h"
#include "TolpaArrow/Runtime/UISystem/AdBreak.h"
#include "TolpaArrow/Runtime/UISystem/Gameplay/ButtonBooster.h"
#include "TolpaArrow/Runtime/UISystem/Gameplay/DifficultBannerWarning.h"
#include "TolpaArrow/Runtime/UISystem/Gameplay/FailPanel.h"
#include "TolpaArrow/Runtime/UISystem/Gameplay/GameplayUIRules.h"
#include "TolpaArrow/Runtime/UISystem/Gameplay/LevelTutorial.h"
#include "TolpaArrow/Runtime/UISystem/Gameplay/PinchTutorial.h"
#include "TolpaArrow/Runtime/UISystem/Gameplay/TapTutorial.h"
#include "TolpaArrow/Runtime/UISystem/Gameplay/SuccessPanel.h"
#include "TolpaArrow/Runtime/UISystem/LoadingPanel.h"
#include "TolpaArrow/Runtime/UISystem/Menu/DeveloperLevelRun.h"
#include "TolpaArrow/Runtime/UISystem/Menu/MenuUI.h"
#include "TolpaArrow/Runtime/UISystem/Settings/ThemeWidgets.h"
#include "TolpaArrow/Runtime/UISystem/Theme.h"

namespace TolpaArrow {
namespace {

// Runs `step` and logs what it throws: every entry point the engine or a button drives goes on.
template <typename Step>
void Guarded(const Engine::Object* context, Step&& step) {
  // A throw ends the step where it stands and leaves what it already did in place; the caller then
  // carries on. Only exceptions derived from std::exception are caught here.
  try {
    step();
  } catch (const std::exception& error) {
    Engine::Debug::LogException(error, context);
  }
}

// OnLevelLoaded refreshes the labels before it creates the hearts, so the rebuild waits for the
// end of the frame, when both are in place. The reference is checked after the wait because the
// layout may have been destroyed meanwhile.
Engine::Routine RebuildAtEndOfFrame(Engine::Ref<Engine::UI::RectTransform> layout) {
  co_await Engine::EndOfFrame();
  if (Engine::UI::RectTransform* rect = layout.Get()) Engine::UI::LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

}  // namespace

// Wraps a member function as a callback that can outlive the screen: it holds a Ref instead of a
// bare this, does nothing once the screen is gone, and logs exceptions through Guarded. Signals,
// result panels and the ad break all receive their steps in this form.
std::function<void()> GameplayUI::Bound(void (GameplayUI::*step)()) {
  return [self = Engine::Ref<GameplayUI>(this), step] {
    if (GameplayUI* screen = self.Get()) Guarded(screen, [&] { (screen->*step)(); });
  };
}

// Asked afresh at each use instead of being cached, because the manager can replace or drop the
// attempt between calls. Null without a manager or an attempt, so callers check it.
LevelRuntimeData* GameplayUI::Attempt() const {
  const GameplayManager* manager = gameplayManager.Get();
  return manager ? manager->GetLevelRuntimeData() : nullptr;
}

// ---- Level start and the screen ---------------------------------------------------------------------

void GameplayUI::LoadLevel(int levelIndex, bool directAccess) {
  ShowLoadingPanel([self = Engine::Ref<GameplayUI>(this), levelIndex, directAccess] {
    GameplayUI* screen = self.Get();
    if (!screen) return;
    // The screen is activated before the manager loads, since OnEnable connects the handler for
    // OnLevelLoaded. In the other order a load that finishes at once would go unheard, and the
    // hearts and labels would not be set up.
    screen->ShowGameplayUI();
    if (GameplayManager* manager = screen->gameplayManager.Get()) manager->LoadLevel(levelIndex, levelIndex, directAccess);
  });
}

void GameplayUI::LoadLevelFromFile(const std::string& path) {
  // The path is captured by value because the callback may run after the caller's string is gone.
  ShowLoadingPanel([self = Engine::Ref<GameplayUI>(this), path] {
    GameplayUI* screen = self.Get();
    if (!screen) return;
    screen->ShowGameplayUI();
    if (GameplayManager* manager = screen->gameplayManager.Get()) manager->LoadLevelFromFile(path);
  });
}

void GameplayUI::ShowLoadingPanel(std::function<void()> onShown) {
  if (LoadingPanel* panel = loadingPanel.Get()) {
    panel->ShowLoadingPanel(std::move(onShown));
  } else if (onShown) {
    onShown();  // no panel in the scene: the step runs at once
  }
}

void GameplayUI::ShowGameplayUI() {
  GetNode()->SetActive(true);
  if (Engine::UI::CanvasGroup* group = gameplayCanvasGroup.Get()) {
    // A win leaves a fade towards 0 that may still be running. It is stopped first, or two tweens
    // would pull the same alpha in opposite directions.
    _fade.Kill(false);
    _fade = Engine::UI::TweenFade(group, 1, FADE_IN_SECONDS);
  }
}

// Deactivating the node also runs OnDisable, which drops the signal connections and the fade, so a
// hidden screen no longer reacts to the manager.
void GameplayUI::HideGameplayUI() { GetNode()->SetActive(false); }

// Each part flips from its own state, not from a shared flag, so parts that differ before the call
// still differ after it.
void GameplayUI::ToggleUI() {
  for (const auto& part : gameUI) {
    if (Engine::Node* node = part.Get()) node->SetActive(!node->ActiveInHierarchy());
  }
}

// Connects on each activation and pairs with OnDisable. The manager has to be assigned before the
// node first becomes active, otherwise nothing is connected until the next activation; Create
// keeps that order.
void GameplayUI::OnEnable() {
  GameplayManager* manager = gameplayManager.Get();
  if (!manager) return;
  _levelLoaded = manager->OnLevelLoaded.Connect(Bound(&GameplayUI::OnLevelLoaded));
  _gameCompleted = manager->OnGameCompleted.Connect(Bound(&GameplayUI::OnLevelCompleted));
  _gameOver = manager->OnGameOver.Connect(Bound(&GameplayUI::OnLivesRunOut));
  _indicatorLines = manager->OnIndicatorLinesToggled.Connect(
      [self = Engine::Ref<GameplayUI>(this)](bool shown) {
        if (GameplayUI* screen = self.Get()) screen->SetIndicatorLinesButtonState(shown);
      });
}

void GameplayUI::OnDisable() {
  _levelLoaded.Disconnect();
  _gameCompleted.Disconnect();
  _gameOver.Disconnect();
  _indicatorLines.Disconnect();
  // This connection belongs to the attempt, not the manager, and is made in OnLevelLoaded rather
  // than in OnEnable.
  _heartChanged.Disconnect();
  _fade.Kill(false);
}

// ---- Controls ---------------------------------------------------------------------------------------

void GameplayUI::ShowHint() {
  Global* global = Global::Instance();
  if (!global) return;
  global->ShowRewarded(Configurations::RW_HINT, [self = Engine::Ref<GameplayUI>(this)] {
    GameplayUI* screen = self.Get();
    if (!screen) return;
    // This callback is not made by Bound, so it brings its own guard. The attempt and the manager
    // are looked up when the reward arrives, not when the ad was requested, so the ad flag lands
    // on the attempt that exists at that moment.
    Guarded(screen, [screen] {
      TolpaArrowTracker::TrackBooster("Hint", 1, true, true);
      if (LevelRuntimeData* attempt = screen->Attempt()) attempt->isViewAds = true;
      if (GameplayManager* manager = screen->gameplayManager.Get()) manager->GetHint();
    });
  });
}

void GameplayUI::ReCenter() {
  if (GameplayManager* manager = gameplayManager.Get()) manager->ReCenter();
}

// Only asks the manager, which owns the state. The mark follows through OnIndicatorLinesToggled
// and SetIndicatorLinesButtonState, so the top button and the grid booster, both bound here,
// cannot disagree about it.
void GameplayUI::ToggleIndicatorLines() {
  if (GameplayManager* manager = gameplayManager.Get()) manager->ToggleIndicatorLines();
}

void GameplayUI::SetIndicatorLinesButtonState(bool isActive) {
  if (Engine::Node* mark = indicatorActives.Get()) mark->SetActive(isActive);
}

void GameplayUI::Update() {
  Guarded(this, [this] { FollowRecenter(); });
}

// Asking a hidden or hiding control to close again every frame would restart its hide; it is asked once.
void GameplayUI::FollowRecenter() {
  const GameplayManager* manager = gameplayManager.Get();
  Corvane::Runtime::UI::UIEffect* effect = recenterButton.Get();
  // Without a loaded level there is no board to centre, so the button keeps its present state.
  if (!manager || !effect || !manager->GetLevelRuntimeData()) return;
  Engine::Node* button = effect->GetNode();
  // The button closes through its effect and is shown by activating its node. While it is still
  // hiding it counts as active, so if the centre leaves the view again meanwhile, the button
  // returns only after the hide has finished.
  if (manager->IsBoardCenterVisibleFromCamera()) {
    if (button->ActiveInHierarchy() && !effect->IsHiding()) effect->Close();
  } else if (!button->ActiveInHierarchy()) {
    button->SetActive(true);
  }
}

// ---- Level loaded -----------------------------------------------------------------------------------

void GameplayUI::OnLevelLoaded() {
  LevelRuntimeData* attempt = Attempt();
  if (!attempt) return;
  // The fail and win handlers switch the booster row off, so each new level has to bring it back.
  if (Engine::Node* box = boosterBox.Get()) box->SetActive(true);
  RefreshLevelDisplay();
  CreateHeart();
  SetupButtonBooster();
  // Connected after CreateHeart has drawn a full row, so the signal only has to report later
  // changes. It is tied to this attempt, which is why it is made anew for each level.
  _heartChanged = attempt->OnHeartChanged.Connect([self = Engine::Ref<GameplayUI>(this)](int hearts) {
    if (GameplayUI* screen = self.Get()) screen->OnHeartChanged(hearts);
  });
  // The tutorials look for the new level's hint each time they are enabled.
  if (Engine::Node* tutorials = levelTutorial ? levelTutorial->GetNode() : nullptr) {
    tutorials->SetActive(false);
    tutorials->SetActive(true);
  }
  // Kept last because skipping starts another load or leaves for the menu; the setup above should
  // not run after that has begun.
  if (attempt->CurrentArrowCount() <= 0) SkipUnplayableLevel();
}

// Brings the level number, difficulty chip and warning banner in line with the attempt. It can be
// called again at any time, as each part is set both ways, shown or hidden; without an attempt it
// changes nothing.
void GameplayUI::RefreshLevelDisplay() {
  const LevelRuntimeData* attempt = Attempt();
  if (!attempt) return;
  if (Engine::Node* top = topButtons.Get()) top->SetActive(GameplayUIRules::TopButtonsShown(attempt->levelIndex));
  if (Engine::UI::Text* level = levelText.Get()) level->SetText(Platform::Format("Level {0}", attempt->GetCurrentLevel()));

  const LevelDifficulty difficulty = GameplayUIRules::AttemptDifficulty(GameplayDatabase::Find(true), *attempt);
  const bool labelled = GameplayUIRules::HasDifficultyLabel(difficulty);
  // The colour array has an entry for Normal, the icon array does not: SuperHard is 2 and takes
  // colour 2 but icon 1. For Normal, d - 1 would wrap around to a huge index, so the icon is read
  // only when labelled is true.
  const auto d = static_cast<std::size_t>(difficulty);
  if (Engine::UI::Text* label = difficultText.Get()) {
    // The label's parent is the whole chip, so hiding it takes the pill and the icon along with
    // the text.
    if (Engine::Node* parent = label->GetNode()->Parent()) parent->SetActive(labelled);
    if (labelled) {
      label->SetText(std::string(GameplayUIRules::DifficultyLabel(difficulty)));
      label->SetColor(levelTextColors[d]);
    }
  }
  if (Engine::UI::Image* icon = difficultyIconImage.Get()) {
    if (labelled) icon->SetSprite(iconDiffSprites[d - 1]);
    icon->GetNode()->SetActive(labelled);
  }
  if (DifficultBannerWarning* banner = difficultBannerWarning.Get()) banner->OnBannerWarningStart(difficulty);
  if (parentLayout) StartRoutine(RebuildAtEndOfFrame(parentLayout));
}

// Rebuilds the row from nothing, since maxHeart belongs to the attempt and may differ from the
// last one. The old images go first, even when there turns out to be no attempt to draw.
void GameplayUI::CreateHeart() {
  for (const auto& heart : _hearts) {
    if (Engine::UI::Image* image = heart.Get()) Engine::Destroy(image->GetNode());
  }
  // The references are dropped at once, so UpdateHearts cannot write to images that are being
  // destroyed.
  _hearts.clear();
  const LevelRuntimeData* attempt = Attempt();
  Engine::Node* container = heartContainer.Get();
  if (!attempt || !container || !heartPrefab) return;
  for (int i = 0; i < attempt->maxHeart; ++i) {
    Engine::Node* node = heartPrefab(container);
    Engine::UI::Image* image = node ? node->GetComponent<Engine::UI::Image>() : nullptr;
    if (!image) continue;
    image->SetSprite(heartFullSprite);
    _hearts.emplace_back(image);
  }
}

// Run at each level load because the player's level has moved on since the last one and may now
// reach an unlock level.
void GameplayUI::SetupButtonBooster() {
  for (const auto& button : boosterButtons) {
    if (ButtonBooster* booster = button.Get()) booster->Setup();
  }
}

void GameplayUI::OnHeartChanged(int currentHeart) { UpdateHearts(currentHeart); }

// Redraws every heart from the count instead of changing one, so the same path serves a lost heart
// and a revive that refills the row.
void GameplayUI::UpdateHearts(int currentHeart) {
  for (std::size_t i = 0; i < _hearts.size(); ++i) {
    if (Engine::UI::Image* image = _hearts[i].Get()) {
      image->SetSprite(GameplayUIRules::HeartFull(static_cast<int>(i), currentHeart) ? heartFullSprite : heartEmptySprite);
    }
  }
}

// A level that could not be built has no pieces and would never end: it counts as passed, so the player
// is never stuck on it.
void GameplayUI::SkipUnplayableLevel() {
  const LevelRuntimeData* attempt = Attempt();
  Engine::Debug::LogError(Platform::Format("GameplayUI: level {0} started with no pieces; moving on to the next level",
                                           attempt ? attempt->GetCurrentLevel() : 0),
                          this);
  // The record has to advance before GoToNextLevel, which reads the current level from it;
  // otherwise the same empty level would be loaded again.
  KeepWin();
  GoToNextLevel();
}

// The level advances in memory first and is then saved. A save that throws is logged and swallowed
// here, so the result flow goes on with the new level.
void GameplayUI::KeepWin() {
  PlayerData::Instance().IncreaseLevel();
  Guarded(this, [] { DataManager::Instance().Save(); });
}

// ---- Result flow ------------------------------------------------------------------------------------

void GameplayUI::OnLivesRunOut() {
  LevelRuntimeData* attempt = Attempt();
  FailPanel* panel = failPanel.Get();
  if (!attempt || !panel) return;
  if (Engine::Node* box = boosterBox.Get()) box->SetActive(false);
  // maxHeart is passed as the number of marks because it is what Revive gives back, not what is
  // left, which is nothing. The panel borrows the attempt pointer and calls exactly one of the
  // three steps.
  panel->OpenPanel(attempt->maxHeart, Bound(&GameplayUI::Revive), Bound(&GameplayUI::RestartLevel),
                   Bound(&GameplayUI::QuitFromFailPanel), attempt);
}

void GameplayUI::Revive() {
  // The hearts are refilled before the level resumes, so play does not continue for a moment with
  // none.
  if (LevelRuntimeData* attempt = Attempt()) attempt->SetCurrentHeart(attempt->maxHeart);
  if (GameplayManager* manager = gameplayManager.Get()) manager->ResumeLevel();
  if (Engine::Node* box = boosterBox.Get()) box->SetActive(true);
}

void GameplayUI::QuitFromFailPanel() {
  const int currentLevel = PlayerData::Instance().currentLevel;
  AdBreak* gate = adBreak.Get();
  // Without an ad break in the scene, or when the remote rule asks for none at this level, the
  // player goes straight to the menu. Otherwise the same step is handed to the break to run
  // afterwards.
  if (!gate || !GameplayUIRules::BreakBeforeMenu(currentLevel, Configurations::remoteConfig().interAdsConfig.value)) {
    ExitToMenu();
    return;
  }
  gate->Show(Bound(&GameplayUI::ExitToMenu), Configurations::FA_FAIL_LEVEL);
}

void GameplayUI::RestartLevel() {
  auto restart = [self = Engine::Ref<GameplayUI>(this)] {
    GameplayUI* screen = self.Get();
    if (!screen) return;
    // The outer callback may run after an ad break and the inner one after the loading panel has
    // appeared, so each resolves the reference again instead of trusting the pointer found
    // earlier.
    screen->ShowLoadingPanel([self] {
      GameplayUI* live = self.Get();
      if (GameplayManager* manager = live ? live->gameplayManager.Get() : nullptr) manager->RestartLevel();
    });
  };
  const int currentLevel = PlayerData::Instance().currentLevel;
  AdBreak* gate = adBreak.Get();
  if (!gate || !GameplayUIRules::BreakBeforeReplay(currentLevel, Configurations::remoteConfig().interAdsConfig.value)) {
    restart();
    return;
  }
  // The break receives the same function that runs directly above, so both routes restart in the
  // same way, behind the loading panel.
  gate->Show(restart, Configurations::FA_REPLAY);
}

void GameplayUI::ExitToMenu() {
  // Unloading, hiding and showing the menu all wait until the loading panel is up, so the player
  // does not see the board vanish or an empty screen between the two.
  ShowLoadingPanel([self = Engine::Ref<GameplayUI>(this)] {
    GameplayUI* screen = self.Get();
    if (!screen) return;
    if (GameplayManager* manager = screen->gameplayManager.Get()) manager->UnloadLevel();
    screen->HideGameplayUI();
    screen->ShowMenu();
  });
}

void GameplayUI::OnLevelCompleted() {
  LevelRuntimeData* attempt = Attempt();
  SuccessPanel* panel = successPanel.Get();
  if (!attempt || !panel) return;
  // The win counts the moment it is declared: a player who leaves during the celebration finds the next
  // level waiting. The result flow's thresholds still compare the index of the level just won.
  const int wonIndex = PlayerData::Instance().currentLevel;
  KeepWin();
  if (Engine::Node* box = boosterBox.Get()) box->SetActive(false);
  if (Engine::UI::CanvasGroup* group = gameplayCanvasGroup.Get()) {
    _fade.Kill(false);
    // Only the alpha fades; the node stays active and keeps its connections. The next
    // ShowGameplayUI fades it back in from wherever this tween has got to.
    _fade = Engine::UI::TweenFade(group, 0, FADE_OUT_SECONDS);
  }
  // Takes the index saved before KeepWin: after a win at index 7 the panel still gets 7, while the
  // record has already moved on.
  panel->OpenPanel(Bound(&GameplayUI::GoToNextLevel), adBreak.Get(), attempt, wonIndex);
}

// The win has already advanced and saved the current level.
void GameplayUI::GoToNextLevel() {
  const int currentLevel = PlayerData::Instance().currentLevel;
  if (GameplayUIRules::ReturnsToMenu(currentLevel, Configurations::remoteConfig().noReturnToMenuLevel.value)) {
    ExitToMenu();
  } else {
    // Goes through the menu when there is one and falls back to this screen's own LoadLevel, so
    // the flow also works in a scene without a menu.
    MenuLoadLevel(currentLevel, true);
  }
}

void GameplayUI::MenuLoadLevel(int levelIndex, bool directAccess) {
  if (MenuUI* menu = menuUI.Get()) {
    menu->LoadLevel(levelIndex, directAccess);
  } else {
    LoadLevel(levelIndex, directAccess);
  }
}

void GameplayUI::ShowMenu() {
  if (MenuUI* menu = menuUI.Get()) menu->ShowMenu();
}

// Hands the run references and bound steps instead of this screen itself, so a run that lasts
// longer than the screen finds empty references and steps that do nothing.
Engine::Task<> GameplayUI::AutoLoadAndTestLevels(int startIndex) {
  DeveloperLevelRun::Screen run;
  run.loadingPanel = loadingPanel;
  run.gameplayManager = gameplayManager;
  run.showGameplayUI = Bound(&GameplayUI::ShowGameplayUI);
  run.exitToMenu = Bound(&GameplayUI::ExitToMenu);
  return DeveloperLevelRun::Run(startIndex, std::move(run));
}

// ---- The screen ---------------------------------------------------------------------------------------

namespace {

// Positions are measured from the centre of a 1080 by 1920 layout, hence 960 to the top or bottom
// and 540 to either side, less the safe areas and the margin.
constexpr float TOP = 960 - Theme::SAFE_TOP;        // reference units above the screen's centre
constexpr float BOTTOM = -960 + Theme::SAFE_BOTTOM;
constexpr float EDGE = 540 - Theme::SPACE_L;         // the screen's side margin
constexpr float HEART = 96;
constexpr float BOOSTER = 168;                       // a booster button
constexpr glm::vec2 BANNER_SIZE{940, 200};

// A round control with a glyph: the HUD's buttons.
Engine::UI::Button* RoundButton(const std::string& name, Engine::Node& parent, std::string_view glyph, glm::vec2 at,
                                float size = Theme::HUD_BUTTON) {
  using namespace ThemeWidgets;
  Engine::UI::Image* face = Picture(name, parent, Theme::Sprites::BUTTON_ROUND, {size, size}, at);
  // The glyph scales with the button: a size of 100 gives a glyph of 56, raised by 4.
  Picture("Glyph", *face->GetNode(), glyph, glm::vec2(size * 0.56f), {0, size * 0.04f}, Theme::INK);
  return MakeButton(*face);
}

// Gives back two things: the button as the result, for binding a tap, and the ButtonBooster
// through the last parameter, for the list that SetupButtonBooster walks.
Engine::UI::Button* BoosterButton(const std::string& name, Engine::Node& parent, std::string_view picture,
                                  Booster::BoosterType type, glm::vec2 at, ButtonBooster*& booster) {
  using namespace ThemeWidgets;
  Engine::UI::Image* face = Picture(name, parent, picture, {BOOSTER, BOOSTER}, at);
  booster = face->GetNode()->AddComponent<ButtonBooster>();
  booster->type = type;
  return MakeButton(*face);
}

// A hint on a pill above the boosters, hidden until its level's tutorial shows it; as tall as a toast and
// just above the band under it that the toasts take.
Engine::Node* TutorialHint(const std::string& name, Engine::Node& parent, const std::string& text, std::string_view glyph) {
  using namespace ThemeWidgets;
  constexpr glm::vec2 SIZE{940, 96};
  Engine::Node& node = *Sliced(name, parent, Theme::Sprites::PILL, SIZE,
                               {0, BOTTOM + BOOSTER + 3 * Theme::SPACE_XL + Theme::SPACE_S},
                               Theme::BACKGROUND_DEEP.WithAlpha(220))
                            ->GetNode();
  Picture("Glyph", node, glyph, {64, 64}, {-SIZE.x / 2 + 70, 0});
  // The caption is 740 wide and shifted right by 50, so it runs from -320 to 420 and clears the
  // glyph, which ends at -368.
  Engine::Node& caption = *Box("Caption", node, {SIZE.x - 200, SIZE.y}, {50, 0})->GetNode();
  Label("Text", caption, text, Theme::FONT_BODY, Theme::TEXT_LIGHT, std::nullopt, true);
  node.SetActive(false);
  return &node;
}

DifficultBannerWarning* Banner(Engine::Node& parent) {
  using namespace ThemeWidgets;
  Engine::Node& node = *Box("Difficulty Banner", parent, BANNER_SIZE, {0, 430})->GetNode();
  node.SetActive(false);
  auto* warning = node.AddComponent<DifficultBannerWarning>();
  warning->banner = Sliced("Ribbon", node, Theme::Sprites::DIFFICULTY_BANNER, BANNER_SIZE);
  warning->difficultyIcon = Picture("Icon", node, Theme::Sprites::DifficultyIcon(1), {150, 150}, {-BANNER_SIZE.x / 2 + 110, 10});
  Engine::Node& caption = *Box("Warning", node, {600, 120}, {60, 10})->GetNode();
  warning->warningText = Label("Text", caption, "Hard", Theme::FONT_TITLE - 16, Theme::TEXT_LIGHT, Theme::SHADOW, true, true);
  // Difficulties 1 to 3 fill slots 0 to 2, the same shift that OnBannerWarningStart applies when
  // it reads them.
  for (int d = 1; d <= 3; ++d) {
    warning->colors[static_cast<std::size_t>(d - 1)] = Theme::DifficultyColor(d).ToVec4();
    warning->icons[static_cast<std::size_t>(d - 1)] = std::string(Theme::Sprites::DifficultyIcon(d));
  }
  return warning;
}

}  // namespace

// Builds the whole in-level screen in code and wires it to the manager. The result is inactive and
// transparent; menuUI and loadingPanel are left for the caller to set, and both have a fallback
// when empty.
GameplayUI* GameplayUI::Create(Engine::Node& parent, GameplayManager& manager) {
  using namespace ThemeWidgets;
  UseThemeSlices();
  Engine::Node& node = *Fill("GameplayUI", parent)->GetNode();
  // Inactive before GameplayUI is added, so OnEnable waits for the first ShowGameplayUI, by which
  // time gameplayManager has been assigned.
  node.SetActive(false);
  auto* group = node.AddComponent<Engine::UI::CanvasGroup>();
  group->SetAlpha(0);
  auto* screen = node.AddComponent<GameplayUI>();
  screen->gameplayCanvasGroup = group;
  screen->gameplayManager = &manager;

  // The level's number, its difficulty chip and the hearts, centred at the top.
  Engine::Node& title = *Box("Level", node, {640, 100}, {0, TOP - 60})->GetNode();
  screen->levelText = Label("Text", title, "Level 1", Theme::FONT_HEADING, Theme::TEXT_LIGHT, Theme::SHADOW, true, true);
  // The chip is the label's parent, shown and hidden with it; the label is centred right of the icon.
  constexpr float CHIP_SHIFT = 36;
  Engine::Node& chipNode = *Box("Difficulty", node, {320, 84}, {CHIP_SHIFT, TOP - 150})->GetNode();
  // The pill moves back by the amount the chip is shifted, which centres it on the screen from
  // -200 to 200. The icon ends up at -150, inside its left end, and the label stays centred at 36.
  Sliced("Pill", chipNode, Theme::Sprites::PILL, {400, 84}, {-CHIP_SHIFT, 0}, Theme::BACKGROUND_DEEP);
  screen->difficultyIconImage = Picture("Icon", chipNode, Theme::Sprites::DifficultyIcon(1), {70, 70}, {-CHIP_SHIFT - 150, 2});
  screen->difficultText = Label("Text", chipNode, "Hard", Theme::FONT_BODY, Theme::DifficultyColor(1), Theme::SHADOW);
  // Starts at 0, unlike the icons below, because the colours are indexed by the difficulty itself.
  for (int d = 0; d <= 3; ++d) screen->levelTextColors[static_cast<std::size_t>(d)] = Theme::DifficultyColor(d).ToVec4();
  for (int d = 1; d <= 3; ++d) {
    screen->iconDiffSprites[static_cast<std::size_t>(d - 1)] = std::string(Theme::Sprites::DifficultyIcon(d));
  }
  chipNode.SetActive(false);

  auto* hearts = Box("Hearts", node, {3 * HEART + 2 * Theme::SPACE_S, HEART}, {0, TOP - 260});
  auto* row = hearts->GetNode()->AddComponent<Engine::UI::HorizontalLayoutGroup>();
  row->SetSpacing(Theme::SPACE_S);
  row->SetChildAlignment(Engine::TextAnchor::MiddleCenter);
  screen->heartContainer = hearts->GetNode();
  screen->parentLayout = hearts;
  screen->heartFullSprite = std::string(Theme::Sprites::HEART_FULL);
  screen->heartEmptySprite = std::string(Theme::Sprites::HEART_EMPTY);
  // A factory instead of a stored node: CreateHeart calls it once for each heart of an attempt and
  // owns what it returns.
  screen->heartPrefab = [](Engine::Node* container) -> Engine::Node* {
    if (!container) return nullptr;
    return Picture("Heart", *container, Theme::Sprites::HEART_FULL, {HEART, HEART})->GetNode();
  };

  // The top row: the indicator lines, with a mark while they show.
  Engine::Node& top = *Box("Top Buttons", node, {1080, Theme::HUD_BUTTON}, {0, TOP - 60})->GetNode();
  screen->topButtons = &top;
  Engine::UI::Button* lines = RoundButton("Indicator Lines", top, Theme::Sprites::ICON_LINES, {EDGE - Theme::HUD_BUTTON / 2, 0});
  Bind(lines, screen, &GameplayUI::ToggleIndicatorLines);
  screen->showIndicatorLinesButton = lines->GetNode();
  Engine::UI::Image* mark = Picture("Shown", *lines->GetNode(), Theme::Sprites::CHECK_BADGE, {56, 56},
                                    {Theme::HUD_BUTTON / 2 - 12, Theme::HUD_BUTTON / 2 - 12});
  screen->indicatorActives = mark->GetNode();
  mark->GetNode()->SetActive(false);

  screen->difficultBannerWarning = Banner(node);

  // The boosters along the bottom, the lines' grid left of the hint (a rewarded ad, its badge on the bulb),
  // in a centred row: a booster still locked leaves the row, and what is shown stays centred.
  auto* boosters = Box("Boosters", node, {1080, BOOSTER}, {0, BOTTOM + BOOSTER / 2 + Theme::SPACE_M});
  Engine::Node& box = *boosters->GetNode();
  auto* boosterRow = box.AddComponent<Engine::UI::HorizontalLayoutGroup>();
  boosterRow->SetSpacing(2 * Theme::SPACE_L);
  boosterRow->SetChildAlignment(Engine::TextAnchor::MiddleCenter);
  screen->boosterBox = &box;
  ButtonBooster* grid = nullptr;
  // The zero positions do not matter for the boosters, since the row's layout group places them.
  Bind(BoosterButton("Grid", box, Theme::Sprites::BOOSTER_GRID, Booster::BoosterType::Grid, {0, 0}, grid), screen,
       &GameplayUI::ToggleIndicatorLines);
  ButtonBooster* hint = nullptr;
  Engine::UI::Button* hintButton = BoosterButton("Hint", box, Theme::Sprites::HINT_BULB, Booster::BoosterType::Hint, {0, 0}, hint);
  Picture("Ad Badge", *hintButton->GetNode(), Theme::Sprites::AD_BADGE, {96, 64}, {BOOSTER / 2 - 16, BOOSTER / 2 - 16});
  Bind(hintButton, screen, &GameplayUI::ShowHint);
  screen->boosterButtons = {hint, grid};

  // Re-centre, bottom right, shown while the board's centre is out of view.
  Engine::UI::Button* recenter = RoundButton("Recenter", node, Theme::Sprites::ICON_RECENTER,
                                             {EDGE - Theme::HUD_BUTTON / 2, BOTTOM + BOOSTER + Theme::HUD_BUTTON}, Theme::HUD_BUTTON);
  Bind(recenter, screen, &GameplayUI::ReCenter);
  recenter->GetNode()->SetActive(false);
  auto* zoom = recenter->GetNode()->AddComponent<Corvane::Runtime::UI::UIZoom>();
  zoom->startScale = glm::vec3(0.4f);
  zoom->duration = Theme::DURATION_FAST;
  zoom->closeDuration = Theme::DURATION_FAST;
  // Holds the zoom effect rather than the button, because FollowRecenter needs its Close and
  // IsHiding and can reach the button's node through it.
  screen->recenterButton = zoom;
  // The recentre button is left out on purpose of function: FollowRecenter sets its visibility
  // every frame and would undo a toggle.
  screen->gameUI = {&title, &chipNode, hearts->GetNode(), &top, &box};

  // The one-shot hints: tapping on the first level, pinching on the first large board.
  Engine::Node& tutorials = *Fill("Tutorials", node)->GetNode();
  auto* levelTutorial = tutorials.AddComponent<LevelTutorial>();
  Engine::Node* tap = TutorialHint("Tap Tutorial", tutorials, "Tap a creature to send it off", Theme::Sprites::ICON_PLAY);
  tap->AddComponent<TapTutorial>()->gameplayManager = &manager;
  Engine::Node* pinch = TutorialHint("Pinch Tutorial", tutorials, "Pinch to zoom, drag to move", Theme::Sprites::ICON_RECENTER);
  // The pinch hint watches the loader's node as its board, so the manager's levelLoader has to be
  // set before Create is called.
  if (LevelLoader* loader = manager.levelLoader.Get()) pinch->AddComponent<PinchTutorial>()->board = loader->GetNode();
  levelTutorial->tutConfigs = {{TAP_TUTORIAL_LEVEL, tap, std::string(TAP_TUTORIAL_KEY)},
                               {PINCH_TUTORIAL_LEVEL, pinch, std::string(PINCH_TUTORIAL_KEY)}};
  screen->levelTutorial = levelTutorial;

  // The result panels and the ad break over everything of the level.
  screen->failPanel = FailPanel::Create(parent);
  screen->successPanel = SuccessPanel::Create(parent);
  screen->adBreak = AdBreak::Create(parent);
  return screen;
}

}  // namespace TolpaArrow
