// The level generator's developer window.
#include "TolpaArrow/Runtime/LevelGenerationSystem/PuzzleGeneratorPanel.h"

#include <algorithm>
#include <exception>

#include "Engine/Core/Debug.h"
#include "Engine/Core/Node.h"
#include "Engine/DevOverlay/DevPanels.h"
#include "Engine/DevOverlay/DevWidgets.h"
#include "Platform/Format.h"
#include "TolpaArrow/Runtime/GameplaySystem/LevelLoader.h"
#include "TolpaArrow/Runtime/LevelGenerationSystem/PuzzleGenerator.h"
#include "TolpaArrow/Runtime/UISystem/Menu/MenuUI.h"

namespace TolpaArrow {

namespace Widgets = Engine::DevWidgets;

// Builds and drives a window that edits the generator's loaded configurations in memory and
// previews them on the game board. Create puts the generator and the panel on one node, and Awake
// registers the drawing callback. Draw then passes field and button input to SelectConfig,
// SetBoardSize, SetShape, Preview and ClosePreview. Edits go straight into the settings the
// generator reads, so the next preview uses them. The _previewing flag records that the panel has
// put the menu away, which allows a repeated preview and makes closing meaningful.
PuzzleGeneratorPanel* PuzzleGeneratorPanel::Create(LevelLoader& loader, MenuUI* menu) {
  Engine::Node* node = Engine::Node::Create("PuzzleGenerator");
  auto* puzzleGenerator = node->AddComponent<PuzzleGenerator>();
  puzzleGenerator->levelLoader = &loader;
  puzzleGenerator->LevelGenConfig = LevelGenConfig::LoadAsset();  // a missing asset is logged there
  auto* panel = node->AddComponent<PuzzleGeneratorPanel>();
  panel->generator = puzzleGenerator;
  panel->menuUI = menu;
  return panel;
}

void PuzzleGeneratorPanel::Awake() {
  _shapeNames = ShapePicture::PackagedNames();
  // The callback holds a Ref rather than a bare this, so a call made after the panel is gone draws
  // nothing.
  _panel = Engine::DevPanels::Add(PANEL_NAME, [self = Engine::Ref<PuzzleGeneratorPanel>(this)] {
    if (PuzzleGeneratorPanel* panel = self.Get()) panel->Draw();
  }, {.position = glm::vec2(16.0f, 950.0f), .size = glm::vec2(440.0f, 320.0f)});
}

// A missing generator and missing settings both give 0, which lets callers test this one number
// before dereferencing either.
int PuzzleGeneratorPanel::ConfigCount() const {
  const PuzzleGenerator* puzzleGenerator = generator.Get();
  return puzzleGenerator && puzzleGenerator->LevelGenConfig
             ? static_cast<int>(puzzleGenerator->LevelGenConfig->LevelConfigs.size())
             : 0;
}

// With three configurations, 7 becomes 2 and -1 becomes 0. With none, the inner max turns the
// upper bound from -1 into 0, since std::clamp needs bounds in order.
void PuzzleGeneratorPanel::SelectConfig(int index) { _selected = std::clamp(index, 0, std::max(0, ConfigCount() - 1)); }

void PuzzleGeneratorPanel::SetBoardSize(int width, int height) {
  // Also covers a missing generator or settings: the count is then 0 and _selected is never
  // negative, so the dereference below is not reached.
  if (_selected >= ConfigCount()) return;
  BoardSize& size = generator->LevelGenConfig->LevelConfigs[static_cast<std::size_t>(_selected)].BoardSize;
  // A typed 0 becomes 1 and 300 becomes 256, so the stored size always has at least one cell.
  size.width = std::clamp(width, 1, MAX_SIDE);
  size.height = std::clamp(height, 1, MAX_SIDE);
}

void PuzzleGeneratorPanel::SetShape(const std::string& name) {
  if (_selected >= ConfigCount()) return;
  auto& shape = generator->LevelGenConfig->LevelConfigs[static_cast<std::size_t>(_selected)].ShapeTexture;
  if (name.empty()) {
    shape.reset();
  } else {
    // Load returns a picture even on failure, so the configuration keeps the requested name and
    // the window goes on showing it.
    shape = ShapePicture::Load(name);  // an unreadable one is logged there and previews every cell
  }
}

bool PuzzleGeneratorPanel::Preview() {
  PuzzleGenerator* puzzleGenerator = generator.Get();
  if (!puzzleGenerator || ConfigCount() == 0) {
    _status = "No generator settings: see the log for settings/LevelGenConfig.json.";
    return false;
  }
  MenuUI* menu = menuUI.Get();
  const bool onMenu = menu && menu->GetNode()->ActiveInHierarchy();
  // An open preview has itself hidden the menu, so _previewing must be accepted here too, or a
  // second preview after an edit would be refused.
  if (!onMenu && !_previewing) {
    _status = "Go back to the menu first: the preview is laid out on the board levels are played on.";
    return false;
  }
  if (menu) menu->HideMenu();
  _previewing = true;
  puzzleGenerator->GenerateLevel(_selected);
  if (const auto& last = puzzleGenerator->LastPreview()) {
    _status = Platform::Format("Configuration {0}: {1} of {2} cells selected", last->configIndex, last->selected,
                               last->width * last->height);
  }
  return true;
}

void PuzzleGeneratorPanel::ClosePreview() {
  // Without an open preview this does nothing, so a stray call cannot clear a board that is being
  // played on.
  if (!_previewing) return;
  _previewing = false;
  _status.clear();
  if (PuzzleGenerator* puzzleGenerator = generator.Get()) {
    if (LevelLoader* loader = puzzleGenerator->levelLoader.Get()) loader->Clear();
  }
  if (MenuUI* menu = menuUI.Get()) menu->ShowMenu();
}

void PuzzleGeneratorPanel::Draw() {
  const int count = ConfigCount();
  if (count == 0) {
    Widgets::Text("No level configurations: settings/LevelGenConfig.json is missing or unreadable (see the log).");
    return;
  }
  // The count is above 0 here, so after this clamp _selected is a valid index for the
  // configuration taken below.
  SelectConfig(_selected);
  int index = _selected;
  if (Widgets::IntField("Configuration", index)) SelectConfig(index);
  // A reference to the stored configuration, not a copy: a width accepted below is already in
  // place, clamped, when the height field passes it back.
  const LevelConfig& config = generator->LevelGenConfig->LevelConfigs[static_cast<std::size_t>(_selected)];
  Widgets::NameValue("Configurations", Platform::Format("{0}", count));

  int width = config.BoardSize.width, height = config.BoardSize.height;
  if (Widgets::IntField("Width", width)) SetBoardSize(width, config.BoardSize.height);
  if (Widgets::IntField("Height", height)) SetBoardSize(config.BoardSize.width, height);

  const std::string shape = config.ShapeTexture ? config.ShapeTexture->name : std::string();
  Widgets::NameValue("Shape picture", shape.empty() ? "(none: every cell)" : shape);
  if (Widgets::Header("Shape pictures", false)) {
    if (Widgets::Button("(none)")) SetShape("");
    for (const std::string& name : _shapeNames) {
      if (Widgets::Button(name)) SetShape(name);
    }
  }
  Widgets::Separator();
  if (Widgets::Button("Preview")) Preview();
  // _previewing is tested first, so the button is drawn only during a preview; a Preview click
  // just above makes it appear in the same pass.
  if (_previewing && Widgets::Button("Close Preview")) ClosePreview();
  if (!_status.empty()) Widgets::Text(_status);
}

}  // namespace TolpaArrow
