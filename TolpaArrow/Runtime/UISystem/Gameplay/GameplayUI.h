// GameplayUI: the in-level screen: the attempt's hearts, the level's number and difficulty (label and
// blinking banner), the booster buttons, the hint (a rewarded ad), re-centre and indicator lines, and
// the result flow: the fail panel's revive, restart and return to the menu, and the success panel's
// continuation to the next level. Levels start here, behind the loading panel.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Engine/Tween/Tween.h"
#include "Platform/Reflection/TypeName.h"
#include "TolpaArrow/Runtime/GameplaySystem/NodeTemplate.h"

namespace Engine {
class Node;
}
namespace Engine::UI {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace Engine::UI
namespace Corvane::Runtime::UI {
class UIEffect;
}

namespace TolpaArrow {

class AdBreak;
class ButtonBooster;
class DifficultBannerWarning;
class FailPanel;
class GameplayManager;
class LevelRuntimeData;
class LevelTutorial;
class LoadingPanel;
class MenuUI;
class SuccessPanel;

class GameplayUI : public Engine::Component {
 public:
  static constexpr float FADE_IN_SECONDS = 0.1f;
  static constexpr float FADE_OUT_SECONDS = 0.3f;
  // The screen's tutorials: the level (0-based) each belongs to and its preference key.
  static constexpr int TAP_TUTORIAL_LEVEL = 0;
  static constexpr int PINCH_TUTORIAL_LEVEL = 6;
  static constexpr std::string_view TAP_TUTORIAL_KEY = "tutorial_tap";
  static constexpr std::string_view PINCH_TUTORIAL_KEY = "tutorial_pinch";

  Engine::Ref<MenuUI> menuUI;
  Engine::Ref<Engine::UI::CanvasGroup> gameplayCanvasGroup;
  Engine::Ref<GameplayManager> gameplayManager;
  Engine::Ref<AdBreak> adBreak;
  Engine::Ref<Engine::Node> boosterBox;
  Engine::Ref<SuccessPanel> successPanel;
  Engine::Ref<FailPanel> failPanel;
  Engine::Ref<LoadingPanel> loadingPanel;
  Engine::Ref<Corvane::Runtime::UI::UIEffect> recenterButton;
  Engine::Ref<Engine::Node> showIndicatorLinesButton;  // bound in the scene; not read
  Engine::Ref<Engine::Node> indicatorActives;
  Engine::Ref<DifficultBannerWarning> difficultBannerWarning;
  Engine::Ref<Engine::Node> topButtons;
  Engine::Ref<Engine::Node> heartContainer;
  NodeTemplate heartPrefab;  // builds one heart image under the container
  std::string heartFullSprite;
  std::string heartEmptySprite;
  std::vector<Engine::Ref<Engine::Node>> gameUI;  // the parts ToggleUI switches
  Engine::Ref<Engine::UI::Text> difficultText;    // its parent element shows and hides with it
  Engine::Ref<Engine::UI::Image> difficultyIconImage;
  std::array<glm::vec4, 4> levelTextColors{};     // by difficulty value; index 0 is not read
  std::array<std::string, 3> iconDiffSprites;     // by difficulty value - 1
  std::vector<Engine::Ref<ButtonBooster>> boosterButtons;
  Engine::Ref<Engine::UI::RectTransform> parentLayout;  // rebuilt after a refresh, when set
  Engine::Ref<Engine::UI::Text> levelText;              // "Level N", when set
  Engine::Ref<LevelTutorial> levelTutorial;             // enabled anew at each level load, when set

  // The level behind the loading panel: the screen shows, then the attempt starts.
  void LoadLevel(int levelIndex, bool directAccess = false);
  void LoadLevelFromFile(const std::string& path);
  // Activates the screen and fades it in over 0.1 s.
  void ShowGameplayUI();
  void HideGameplayUI();
  // Each part of gameUI becomes the opposite of whether it shows now (the debug options' switch).
  void ToggleUI();
  // A rewarded ad; its reward reports the booster, marks the attempt as helped by an ad and shows a hint.
  void ShowHint();
  void ReCenter();
  void ToggleIndicatorLines();
  void SetIndicatorLinesButtonState(bool isActive);

  void OnLevelLoaded();
  void RefreshLevelDisplay();
  void CreateHeart();
  void SetupButtonBooster();
  void OnHeartChanged(int currentHeart);
  void UpdateHearts(int currentHeart);

  // Hearts gone: the booster box hides and the fail panel offers revive, restart and the menu.
  void OnLivesRunOut();
  // The board cleared: the win is saved at once, the screen fades out and the success panel celebrates,
  // then goes on.
  void OnLevelCompleted();
  // The same level again behind the loading panel, after an ad break from the tunable level on.
  void RestartLevel();
  // The board unloaded and the screen hidden behind the loading panel, then the menu.
  void ExitToMenu();
  // The developer run over every level from `startIndex`: each behind the loading panel, auto-tested,
  // until Escape goes back to the menu.
  Engine::Task<> AutoLoadAndTestLevels(int startIndex);

  // The game's in-level screen under the canvas root `parent`, for `manager`: the overlay (this component,
  // inactive until a level loads), then the fail and success panels and the ad break above it.
  static GameplayUI* Create(Engine::Node& parent, GameplayManager& manager);

  // The heart images of the current level, in order.
  const std::vector<Engine::Ref<Engine::UI::Image>>& Hearts() const { return _hearts; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // The re-centre control follows whether the board's centre is in view.
  void Update() override;

 private:
  LevelRuntimeData* Attempt() const;
  void Revive();
  void QuitFromFailPanel();
  // The level won: the current level advanced and the game data saved.
  void KeepWin();
  // After a win has been saved: the next level at once, or the menu from the tunable level on.
  void GoToNextLevel();
  // A level that started with no pieces could never end: it is passed over.
  void SkipUnplayableLevel();
  void FollowRecenter();
  void ShowLoadingPanel(std::function<void()> onShown);
  void MenuLoadLevel(int levelIndex, bool directAccess);
  void ShowMenu();
  // A callback that runs `step` on this screen while it lives.
  std::function<void()> Bound(void (GameplayUI::*step)());

  std::vector<Engine::Ref<Engine::UI::Image>> _hearts;
  Engine::ScopedConnection _levelLoaded;
  Engine::ScopedConnection _gameCompleted;
  Engine::ScopedConnection _gameOver;
  Engine::ScopedConnection _indicatorLines;
  Engine::ScopedConnection _heartChanged;
  Engine::Tween _fade;
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::GameplayUI, "TolpaArrow.Runtime.UISystem.Gameplay", "GameplayUI");
