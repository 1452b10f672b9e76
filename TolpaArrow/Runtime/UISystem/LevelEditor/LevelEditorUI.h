// LevelEditorUI: the level editor's screen (developer mode only): loads a database level by its number or
// a picked level file onto a board with every cell marked, shows "Level N", the hearts and a "Mirrored"
// label while the board is the mirror of its file, starts and ends drawing (also the C key), saves the
// board as a level file through the file dialog, and goes back to the menu.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Platform/FilePicker/FilePickerRequest.h"
#include "Platform/Reflection/TypeName.h"
#include "TolpaArrow/Runtime/GameplaySystem/NodeTemplate.h"

namespace Engine {
class Node;
}
namespace Engine::UI {
class Button;
class Image;
class InputField;
class Text;
}  // namespace Engine::UI

namespace TolpaArrow {

class ArrowInspector;
class GameplayManager;
class LoadingPanel;
class MenuUI;
class PuzzleEditor;

class LevelEditorUI : public Engine::Component {
 public:
  static constexpr const char* SAVE_TITLE = "Save Level As";
  static constexpr const char* SAVE_CONFIRM = "Save";
  static constexpr const char* LEVEL_EXTENSION = ".json";
  static constexpr const char* SAVED_TOAST = "Saved to ";
  static constexpr const char* SAVE_FAILED_TOAST = "Save failed";
  static constexpr const char* SAVE_FAILED_LOG = "Failed to save level JSON: ";
  static constexpr const char* MIRRORED_TEXT = "Mirrored";

  Engine::Ref<MenuUI> menuUI;
  Engine::Ref<GameplayManager> gameplayManager;
  Engine::Ref<PuzzleEditor> puzzleEditor;
  Engine::Ref<ArrowInspector> arrowInspector;
  Engine::Ref<LoadingPanel> loadingPanel;
  Engine::Ref<Engine::UI::Text> levelText;
  Engine::Ref<Engine::UI::InputField> levelInputField;
  Engine::Ref<Engine::Node> heartContainer;
  NodeTemplate heartPrefab;  // a node with an Image at its root
  std::string heartFullSprite;
  std::string heartEmptySprite;
  Engine::Ref<Engine::UI::Button> createArrowButton;
  Engine::Ref<Engine::UI::Button> cancelCreateArrowButton;
  Engine::Ref<Engine::Node> mirroredLabel;  // shown while the mirror switch is on

  // Bound to the screen's controls.
  void LoadLevel();
  void LoadLevelFromFile();
  void SaveLevelToFile();
  void SaveLevel();
  void CreateArrow();
  void CancelCreateArrow();
  void ExitToMenu();
  void ShowLevelEditorUI();
  void HideLevelEditorUI();

  int CurrentLevelIndex() const { return _currentLevelIndex; }
  const std::vector<Engine::Ref<Engine::UI::Image>>& Hearts() const { return _hearts; }

  // The level number typed: a decimal integer, white space and a sign allowed around it; none otherwise.
  static std::optional<int> ParseLevelNumber(std::string_view text);
  // The chosen path with ".json" added when its name has no extension.
  static std::filesystem::path WithLevelExtension(const std::filesystem::path& path);
  // The menu's level file dialog ("Select Level JSON").
  static Platform::FilePickerRequest LoadRequest();
  static Platform::FilePickerRequest SaveRequest();
  // Writes the text as the whole file through a temporary file renamed over it, so a failure leaves the
  // old file whole; an empty text or a file that may not be written is refused. False with the reason.
  static bool WriteLevelFile(const std::filesystem::path& path, const std::string& text, std::string* error);

  // The screen under `canvas` (inactive), with its inspector, and the board's editor node beside the rig.
  static LevelEditorUI* Create(Engine::Node& canvas, GameplayManager& gameplayManager);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  Engine::Routine PickLevelFile();
  Engine::Routine PickSaveFile();
  void OnLevelFilePicked(const std::filesystem::path& path);
  void SaveTo(std::filesystem::path path);
  void SaveFailed(const std::string& why);
  // Runs the action behind the loading panel (at once without one).
  void BehindLoadingPanel(std::function<void()> action);
  void OnLevelLoaded();
  void CreateHeart();
  void UpdateHearts(int hearts);

  std::vector<Engine::Ref<Engine::UI::Image>> _hearts;
  int _currentLevelIndex = 0;
  Engine::ScopedConnection _levelLoaded;
  Engine::ScopedConnection _arrowSelected;
  Engine::ScopedConnection _heartChanged;
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::LevelEditorUI, "TolpaArrow.Runtime.UISystem.LevelEditor", "LevelEditorUI");
