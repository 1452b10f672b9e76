// The level editor's screen: loading, saving, hearts, drawing mode and the way back to the menu.
#include "TolpaArrow/Runtime/UISystem/LevelEditor/LevelEditorUI.h"

#include <unistd.h>

#include <cctype>
#include <charconv>
#include <exception>
#include <memory>

#include "Engine/Core/Debug.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/HorizontalLayoutGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Platform/FilePicker/FilePicker.h"
#include "Platform/FilePicker/FilePickerModel.h"
#include "Platform/Storage/Files.h"
#include "TolpaArrow/Runtime/CoreSystem/Global.h"
#include "TolpaArrow/Runtime/CoreSystem/ToastManager.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayManager.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayServices.h"
#include "TolpaArrow/Runtime/GameplaySystem/LevelLoader.h"
#include "TolpaArrow/Runtime/GameplaySystem/LevelRuntimeData.h"
#include "TolpaArrow/Runtime/LevelEditorSystem/EditorPointerTrigger.h"
#include "TolpaArrow/Runtime/LevelEditorSystem/PuzzleEditor.h"
#include "TolpaArrow/Runtime/UISystem/LevelEditor/ArrowInspector.h"
#include "TolpaArrow/Runtime/UISystem/Gameplay/GameplayUIRules.h"
#include "TolpaArrow/Runtime/UISystem/LoadingPanel.h"
#include "TolpaArrow/Runtime/UISystem/Menu/LevelFilePick.h"
#include "TolpaArrow/Runtime/UISystem/Menu/MenuUI.h"
#include "TolpaArrow/Runtime/UISystem/Settings/ThemeWidgets.h"
#include "TolpaArrow/Runtime/UISystem/Theme.h"

namespace TolpaArrow {

// ---- Rules ------------------------------------------------------------------------------------------

std::optional<int> LevelEditorUI::ParseLevelNumber(std::string_view text) {
  // The cast matters: std::isspace is undefined for negative values, which a plain char can hold
  // for bytes outside ASCII.
  auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  // std::from_chars takes a minus sign but no plus, so a plus is removed by hand: " +12 " gives
  // 12.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Text left over after the digits, as in "12a", fails the end test, and a number too large for
  // int, such as 3000000000, fails the error test. "-4" passes here and is turned away by
  // LoadLevel.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::filesystem::path LevelEditorUI::WithLevelExtension(const std::filesystem::path& path) {
  // Only the file name is looked at, so a dot in a folder's name does not count as an extension.
  if (Platform::FilePickerModel::HasAnyExtension(path.filename().string())) return path;
  std::filesystem::path named = path;
  // += appends to the name itself, where /= would start a new path component: "maps/board" becomes
  // "maps/board.json".
  named += LEVEL_EXTENSION;
  return named;
}

Platform::FilePickerRequest LevelEditorUI::LoadRequest() { return LevelFilePick::Request(); }

Platform::FilePickerRequest LevelEditorUI::SaveRequest() {
  // Starts from the load dialog's request, so both dialogs share whatever is not overridden below.
  auto request = LevelFilePick::Request();
  request.mode = Platform::EFilePickerMode::Save;
  request.title = SAVE_TITLE;
  request.confirmText = SAVE_CONFIRM;
  // Added inside the dialog, so that the overwrite question is asked about the file really written.
  request.defaultExtension = LEVEL_EXTENSION;
  return request;
}

// The error pointer may be null, in which case only the result tells of the failure. A path that
// does not exist yet skips the permission test, because access() also fails for a missing file and
// every new save would be refused.
bool LevelEditorUI::WriteLevelFile(const std::filesystem::path& path, const std::string& text, std::string* error) {
  if (text.empty()) {
    if (error) *error = "there is no level to write";
    return false;
  }
  // The rename would replace even a file its owner made read-only.
  if (Platform::FileExists(path) && ::access(path.c_str(), W_OK) != 0) {
    if (error) *error = "'" + path.string() + "' may not be written";
    return false;
  }
  return Platform::WriteTextFileAtomic(path, text, error);
}

// ---- The screen's operations ------------------------------------------------------------------------

void LevelEditorUI::OnEnable() {
  // The connections are kept in fields that OnDisable disconnects, so the screen follows the
  // manager and the editor only while it is enabled.
  if (GameplayManager* manager = gameplayManager.Get()) {
    _levelLoaded = manager->OnLevelLoaded.Connect([self = Engine::Ref<LevelEditorUI>(this)] {
      if (LevelEditorUI* screen = self.Get()) screen->OnLevelLoaded();
    });
  }
  if (PuzzleEditor* editor = puzzleEditor.Get()) {
    editor->GetNode()->SetActive(true);
    _arrowSelected = editor->OnArrowSelected.Connect([self = Engine::Ref<LevelEditorUI>(this)](Arrow* piece) {
      LevelEditorUI* screen = self.Get();
      // A null piece is passed on too, and closes the inspector.
      if (ArrowInspector* inspector = screen ? screen->arrowInspector.Get() : nullptr) inspector->InspectArrow(piece);
    });
  }
  if (Global* global = Global::Existing()) global->ShowBanner(false);
}

// Undoes OnEnable and also drops the heart connection, which OnLevelLoaded makes; after the screen
// is enabled again, heart changes are followed from the next level load on.
void LevelEditorUI::OnDisable() {
  _levelLoaded.Disconnect();
  _arrowSelected.Disconnect();
  _heartChanged.Disconnect();
  if (PuzzleEditor* editor = puzzleEditor.Get()) editor->GetNode()->SetActive(false);
}

void LevelEditorUI::Update() {
  if (Engine::Node* label = mirroredLabel.Get()) {
    // The switch is read each frame instead of being listened to, and the label is touched only
    // when the two differ.
    const bool mirrored = GameplayServices::Switches().LoadLevelInFlipHorizontal();
    if (label->ActiveSelf() != mirrored) label->SetActive(mirrored);
  }
  if (!Engine::Input::GetKeyDown(Engine::KeyCode::C)) return;
  const PuzzleEditor* editor = puzzleEditor.Get();
  // C works as a toggle: while drawing it presses the cancel button, otherwise the create button.
  // Pressing the button keeps the key on the same path as a click.
  Engine::UI::Button* button = editor && editor->IsArrowCreatingMode ? cancelCreateArrowButton.Get() : createArrowButton.Get();
  if (button) button->Press();
}

// With a panel, the action is handed over and may run after this call returns, so callers capture
// a reference to the screen and check it again inside the action, not a bare this.
void LevelEditorUI::BehindLoadingPanel(std::function<void()> action) {
  if (LoadingPanel* panel = loadingPanel.Get()) {
    panel->ShowLoadingPanel(std::move(action));
  } else {
    action();
  }
}

void LevelEditorUI::LoadLevel() {
  const Engine::UI::InputField* field = levelInputField.Get();
  const auto number = field ? ParseLevelNumber(field->GetText()) : std::nullopt;
  // Empty or unreadable text, zero and negative numbers leave the board as it is, without a
  // message.
  if (!number || *number < 1) return;
  // Levels are typed from 1 and indexed from 0: "12" loads index 11.
  const int index = *number - 1;
  BehindLoadingPanel([self = Engine::Ref<LevelEditorUI>(this), index] {
    LevelEditorUI* screen = self.Get();
    if (!screen) return;
    // Set inside the action, so the index stays at its old value until the load is really started.
    // Loading from a file does not change it.
    screen->_currentLevelIndex = index;
    if (GameplayManager* manager = screen->gameplayManager.Get()) manager->LoadLevelForEditing(index, index);
  });
}

// The dialog answers later, so the work is a routine that waits for it over several frames;
// SaveLevelToFile does the same.
void LevelEditorUI::LoadLevelFromFile() { StartRoutine(PickLevelFile()); }

void LevelEditorUI::SaveLevelToFile() { StartRoutine(PickSaveFile()); }

void LevelEditorUI::SaveLevel() {
  LevelLoader* loader = gameplayManager ? gameplayManager->levelLoader.Get() : nullptr;
  if (loader) loader->GetSerializedLevelData();
}

void LevelEditorUI::CreateArrow() {
  if (PuzzleEditor* editor = puzzleEditor.Get()) editor->EnterArrowCreatingMode();
}

void LevelEditorUI::CancelCreateArrow() {
  if (PuzzleEditor* editor = puzzleEditor.Get()) editor->ExitArrowCreatingMode();
}

void LevelEditorUI::ExitToMenu() {
  BehindLoadingPanel([self = Engine::Ref<LevelEditorUI>(this)] {
    LevelEditorUI* screen = self.Get();
    if (!screen) return;
    // Drawing is ended and the piece let go before UnloadLevel, while the board they refer to is
    // still there; the inspector needs the live piece to take its highlight off.
    if (PuzzleEditor* editor = screen->puzzleEditor.Get()) editor->ExitArrowCreatingMode();
    if (ArrowInspector* inspector = screen->arrowInspector.Get()) inspector->InspectArrow(nullptr);
    if (GameplayManager* manager = screen->gameplayManager.Get()) manager->UnloadLevel();
    // Hiding comes before the menu is shown, so the editor's own connections and board node are
    // shut down by the time the menu opens.
    screen->HideLevelEditorUI();
    if (MenuUI* menu = screen->menuUI.Get()) menu->ShowMenu();
  });
}

void LevelEditorUI::ShowLevelEditorUI() { GetNode()->SetActive(true); }

void LevelEditorUI::HideLevelEditorUI() { GetNode()->SetActive(false); }

// Dialog answers wait in a shared slot: set once, to the picked path or none for a cancel.
using DialogAnswer = std::shared_ptr<std::optional<std::optional<std::filesystem::path>>>;

namespace {

// The slot has three states: outer optional empty while the dialog is open, inner one empty after
// a cancel, and a path after a choice. The callback and the waiting routine share ownership, so a
// late answer still has a place to be written if the routine has ended.
DialogAnswer AskDialog(Platform::FilePickerRequest request) {
  auto answer = std::make_shared<std::optional<std::optional<std::filesystem::path>>>();
  Platform::FilePicker::Current().Show(std::move(request),
                                       [answer](std::optional<std::filesystem::path> path) { *answer = std::move(path); });
  return answer;
}

}  // namespace

Engine::Routine LevelEditorUI::PickLevelFile() {
  DialogAnswer answer = AskDialog(LoadRequest());
  // Waits on the outer optional alone, so a cancel ends the wait just as a choice does.
  auto closed = Engine::WaitUntil([answer] { return answer->has_value(); });
  co_await closed;
  // The first star follows the shared pointer, the second opens the outer optional, which is
  // certain to be filled once the wait is over. What remains is the choice; a cancel or an empty
  // path loads nothing.
  if (const auto& picked = **answer; picked && !picked->empty()) OnLevelFilePicked(*picked);
}

// The path is copied into the action as a string, because the reference points into the routine's
// answer slot, which may be gone when the loading panel gets to the action.
void LevelEditorUI::OnLevelFilePicked(const std::filesystem::path& path) {
  // The loader reads and checks the file before it clears anything: a file that is no level leaves the
  // board, the attempt and the level text as they were, with the loader's error line.
  BehindLoadingPanel([self = Engine::Ref<LevelEditorUI>(this), file = path.string()] {
    LevelEditorUI* screen = self.Get();
    if (GameplayManager* manager = screen ? screen->gameplayManager.Get() : nullptr) manager->LoadLevelFromFileForEditing(file);
  });
}

// Takes the same steps as PickLevelFile, but writes straight away in SaveTo, without the loading
// panel.
Engine::Routine LevelEditorUI::PickSaveFile() {
  DialogAnswer answer = AskDialog(SaveRequest());
  auto closed = Engine::WaitUntil([answer] { return answer->has_value(); });
  co_await closed;
  if (const auto& picked = **answer; picked && !picked->empty()) SaveTo(*picked);
}

// Takes the path by value, so that the extension can be added to its own copy.
void LevelEditorUI::SaveTo(std::filesystem::path path) {
  // Path handling, serialising and string building can all throw; catching here turns that into
  // the same log line and toast as an ordinary failure, and keeps the exception out of the routine
  // that called.
  try {
    // Repeats what the dialog was asked to do, for a path that comes back without an extension;
    // one that already has any is left alone.
    path = WithLevelExtension(path);
    LevelLoader* loader = gameplayManager ? gameplayManager->levelLoader.Get() : nullptr;
    // Tested before serialising, so an empty board is reported by its own reason and not as empty
    // text from WriteLevelFile.
    if (!loader || !loader->CurrentLevelData()) {
      SaveFailed("no level on the board");
      return;
    }
    std::string error;
    if (!WriteLevelFile(path, loader->GetSerializedLevelData(), &error)) {
      SaveFailed(error);
      return;
    }
    ToastManager::Show(SAVED_TOAST + path.filename().string());
  } catch (const std::exception& error) {
    SaveFailed(error.what());
  }
}

// The reason goes to the log only; the player sees a short fixed toast.
void LevelEditorUI::SaveFailed(const std::string& why) {
  Engine::Debug::LogError(SAVE_FAILED_LOG + why, this);
  ToastManager::Show(SAVE_FAILED_TOAST);
}

// Runs for loads by number and by file alike, as both go through the manager. Without an attempt,
// the text and the hearts stay as they were.
void LevelEditorUI::OnLevelLoaded() {
  const GameplayManager* manager = gameplayManager.Get();
  LevelRuntimeData* attempt = manager ? manager->GetLevelRuntimeData() : nullptr;
  if (!attempt) return;
  if (Engine::UI::Text* text = levelText.Get()) text->SetText("Level " + std::to_string(attempt->levelIndex + 1));
  CreateHeart();
  // The event belongs to the attempt, not to the manager, so the connection has to be made anew
  // for each load. It follows CreateHeart, so the icons exist before a change can arrive.
  _heartChanged = attempt->OnHeartChanged.Connect([self = Engine::Ref<LevelEditorUI>(this)](int hearts) {
    if (LevelEditorUI* screen = self.Get()) screen->UpdateHearts(hearts);
  });
}

void LevelEditorUI::CreateHeart() {
  // The old icons go before the checks below, so a missing attempt, container or template leaves
  // an empty row and not the last level's hearts. An icon already destroyed yields null and is
  // passed over.
  for (const auto& heart : _hearts) {
    if (Engine::UI::Image* image = heart.Get()) Engine::Destroy(image->GetNode());
  }
  _hearts.clear();
  const LevelRuntimeData* attempt = gameplayManager ? gameplayManager->GetLevelRuntimeData() : nullptr;
  Engine::Node* container = heartContainer.Get();
  if (!attempt || !container || !heartPrefab) return;
  for (int i = 0; i < attempt->maxHeart; ++i) {
    Engine::Node* node = heartPrefab(container);
    auto* image = node ? node->GetComponent<Engine::UI::Image>() : nullptr;
    if (!image) continue;
    // New icons start full; UpdateHearts changes them only when the attempt reports a new count.
    image->SetSprite(heartFullSprite);
    _hearts.emplace_back(image);
  }
}

void LevelEditorUI::UpdateHearts(int hearts) {
  // Each icon is set again on every change, so regained hearts fill up just as lost ones empty.
  // The index is the icon's place in the row.
  for (std::size_t i = 0; i < _hearts.size(); ++i) {
    if (Engine::UI::Image* image = _hearts[i].Get()) {
      image->SetSprite(GameplayUIRules::HeartFull(static_cast<int>(i), hearts) ? heartFullSprite : heartEmptySprite);
    }
  }
}

// ---- The screen -------------------------------------------------------------------------------------

namespace {

using namespace ThemeWidgets;

// The upper limit for controls, measured from the middle of the 1920-unit-high screen; rows below
// are placed by subtracting from it.
constexpr float TOP = 960 - Theme::SAFE_TOP;
// Half of this is the 55 in the top row's position: centred at TOP - 55, the row reaches exactly
// up to TOP.
constexpr float ROW_HEIGHT = 110;
constexpr float HEART = 72;
constexpr int FONT_CONTROL = Theme::FONT_BODY;

// The label serves as the node's name too, so changing a button's text also renames its node.
Engine::UI::Button* ControlButton(Engine::Node& parent, const std::string& label, std::string_view sprite,
                                  Theme::Rgba rim, float width, glm::vec2 position) {
  return LabelledButton(label, parent, label, {sprite, rim, {}, Theme::TEXT_LIGHT, FONT_CONTROL}, {width, ROW_HEIGHT},
                        position);
}

Engine::UI::InputField* NumberField(Engine::Node& parent, glm::vec2 size, glm::vec2 position) {
  Engine::UI::Image* face = Sliced("LevelInput", parent, Theme::Sprites::PANEL_INSET, size, position, Theme::PANEL);
  // Lets the face receive the pointer, so a press anywhere on it can reach the field.
  face->SetRaycastTarget(true);
  Engine::Node& node = *face->GetNode();
  auto* field = node.AddComponent<Engine::UI::InputField>();
  // Nine digits reach 999999999 at most, which fits an int, so typed digits cannot overflow
  // ParseLevelNumber.
  field->characterLimit = 9;
  field->selection = Sliced("Selection", node, Theme::Sprites::PILL, {0, 0}, {}, Theme::SECONDARY.WithAlpha(140));
  auto* area = Fill("TextArea", node);
  // Insets the text by PADDING on both sides; the right offset is negative because it is measured
  // from the area's right edge.
  area->SetOffsetMin({Engine::UI::InputField::PADDING, 0});
  area->SetOffsetMax({-Engine::UI::InputField::PADDING, 0});
  field->textComponent = Label("Text", *area->GetNode(), "", FONT_CONTROL, Theme::INK, std::nullopt, false);
  field->textComponent.Get()->SetAlignment(Engine::TextAnchor::MiddleLeft);
  field->placeholder = Label("Placeholder", *area->GetNode(), "Level", FONT_CONTROL, Theme::INK_SOFT, std::nullopt, false);
  field->placeholder.Get()->SetAlignment(Engine::TextAnchor::MiddleLeft);
  field->caret = Sliced("Caret", node, Theme::Sprites::PILL, {0, 0}, {}, Theme::INK);
  return field;
}

}  // namespace

// Leaves menuUI and loadingPanel for the caller to set. Until then, actions run at once and
// ExitToMenu hides the editor without opening a menu.
LevelEditorUI* LevelEditorUI::Create(Engine::Node& canvas, GameplayManager& gameplayManager) {
  UseThemeSlices();
  Engine::Node& node = *Fill("LevelEditor", canvas)->GetNode();
  node.SetActive(false);  // the fields are in place before it wakes
  auto* screen = node.AddComponent<LevelEditorUI>();
  screen->gameplayManager = &gameplayManager;

  // The board's pointer: a node of its own, awake only while the screen is open.
  Engine::Node* board = Engine::Node::Create("PuzzleEditor");
  board->SetActive(false);
  auto* editor = board->AddComponent<PuzzleEditor>();
  // Copied at this moment, so the manager must already have its loader when Create is called.
  editor->levelLoader = gameplayManager.levelLoader;
  auto* trigger = board->AddComponent<EditorPointerTrigger>();
  const Engine::Ref<PuzzleEditor> target(editor);
  // Presses are claimed only during drawing; at other times the trigger leaves them to whatever
  // else wants them.
  trigger->claimsPress = [target] { return target && target->IsArrowCreatingMode; };
  // The handlers hold a reference to the editor and look it up on each event, so an event after
  // its end is ignored.
  trigger->pointerDown.Connect([target](const Engine::UI::PointerEventData* e) {
    if (PuzzleEditor* p = target.Get()) p->OnPointerDown(e);
  });
  trigger->pointerDrag.Connect([target](const Engine::UI::PointerEventData* e) {
    if (PuzzleEditor* p = target.Get()) p->OnPointerDrag(e);
  });
  trigger->pointerUp.Connect([target](const Engine::UI::PointerEventData* e) {
    if (PuzzleEditor* p = target.Get()) p->OnPointerUp(e);
  });
  screen->puzzleEditor = editor;

  // Top row: the way out, the level, the mirror label; the hearts below.
  Bind(ControlButton(node, "Exit", Theme::Sprites::BUTTON_DANGER, Theme::DANGER_RIM, 180, {-540 + Theme::SPACE_L + 90, TOP - 55}),
       screen, &LevelEditorUI::ExitToMenu);
  auto* title = Box("LevelText", node, {480, 110}, {0, TOP - 55});
  screen->levelText = Label("Text", *title->GetNode(), "Level", Theme::FONT_HEADING, Theme::TEXT_LIGHT, Theme::SHADOW);
  // Centred 120 plus SPACE_L in from the right edge at 540, so its margin there matches the Exit
  // button's on the left.
  Engine::UI::Image* chip = Sliced("Mirrored", node, Theme::Sprites::PANEL, {240, 80}, {540 - Theme::SPACE_L - 120, TOP - 55},
                                   Theme::ACCENT);
  Label("Text", *chip->GetNode(), MIRRORED_TEXT, Theme::FONT_CAPTION, Theme::INK);
  screen->mirroredLabel = chip->GetNode();
  // Wide enough for three hearts and the two gaps between them; the icons are centred, so another
  // count still sits around the middle. With a height of 72 the row starts 14 units below the top
  // row.
  auto* hearts = Box("Hearts", node, {3 * HEART + 2 * Theme::SPACE_S, HEART}, {0, TOP - 160});
  auto* heartRow = hearts->GetNode()->AddComponent<Engine::UI::HorizontalLayoutGroup>();
  heartRow->SetSpacing(Theme::SPACE_S);
  heartRow->SetChildAlignment(Engine::TextAnchor::MiddleCenter);
  screen->heartContainer = hearts->GetNode();
  screen->heartFullSprite = std::string(Theme::Sprites::HEART_FULL);
  screen->heartEmptySprite = std::string(Theme::Sprites::HEART_EMPTY);
  screen->heartPrefab = [](Engine::Node* container) -> Engine::Node* {
    return container ? Picture("Heart", *container, Theme::Sprites::HEART_FULL, {HEART, HEART})->GetNode() : nullptr;
  };

  // Loading and saving.
  const float rowY = TOP - 280;
  // The four controls of this row are 250, 200, 240 and 240 wide with gaps of 16, 978 units in all
  // from -489 to 489. Changing one width means moving its neighbours.
  Engine::UI::InputField* field = NumberField(node, {250, ROW_HEIGHT}, {-364, rowY});
  // Submitting the field does the same as the Load button.
  field->onSubmit.Connect([self = Engine::Ref<LevelEditorUI>(screen)](const std::string&) {
    if (LevelEditorUI* s = self.Get()) s->LoadLevel();
  });
  screen->levelInputField = field;
  Bind(ControlButton(node, "Load", Theme::Sprites::BUTTON_PRIMARY, Theme::PRIMARY_RIM, 200, {-123, rowY}), screen,
       &LevelEditorUI::LoadLevel);
  Bind(ControlButton(node, "Open File", Theme::Sprites::BUTTON_SECONDARY, Theme::SECONDARY_RIM, 240, {113, rowY}), screen,
       &LevelEditorUI::LoadLevelFromFile);
  Bind(ControlButton(node, "Save File", Theme::Sprites::BUTTON_ACCENT, Theme::ACCENT_RIM, 240, {369, rowY}), screen,
       &LevelEditorUI::SaveLevelToFile);

  // Drawing, at the bottom, where the inspector covers it while a piece is inspected (drawing closes it).
  const float drawY = -960 + Theme::SAFE_BOTTOM + ROW_HEIGHT / 2;
  // The two drawing buttons are 320 wide and centred at -170 and 170, which leaves a gap of 20
  // around the middle.
  Engine::UI::Button* create = ControlButton(node, "New Arrow", Theme::Sprites::BUTTON_PRIMARY, Theme::PRIMARY_RIM, 320, {-170, drawY});
  Bind(create, screen, &LevelEditorUI::CreateArrow);
  Engine::UI::Button* cancel = ControlButton(node, "Stop Drawing", Theme::Sprites::BUTTON_SECONDARY, Theme::SECONDARY_RIM, 320, {170, drawY});
  Bind(cancel, screen, &LevelEditorUI::CancelCreateArrow);
  // Kept so that Update can press them for the C key.
  screen->createArrowButton = create;
  screen->cancelCreateArrowButton = cancel;

  // Added after the drawing buttons, as the last child of the screen, so that it lies over them
  // when it opens.
  screen->arrowInspector = ArrowInspector::Create(node);
  return screen;
}

}  // namespace TolpaArrow
