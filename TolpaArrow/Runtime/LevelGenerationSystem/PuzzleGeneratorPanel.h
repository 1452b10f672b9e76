// PuzzleGeneratorPanel: the developer overlay's "Level Generator" window over the puzzle generator: pick a
// level configuration, change its board size and shape picture, and preview the cells it selects on the
// board (the menu steps aside while the preview shows, and comes back when it closes).
#pragma once

#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/DevOverlay/DevPanelHandle.h"

namespace Engine {
class Node;
}

namespace TolpaArrow {

class LevelLoader;
class MenuUI;
class PuzzleGenerator;

class PuzzleGeneratorPanel : public Engine::Component {
 public:
  static constexpr const char* PANEL_NAME = "Level Generator";
  static constexpr int MAX_SIDE = 256;  // as for any level

  Engine::Ref<PuzzleGenerator> generator;
  Engine::Ref<MenuUI> menuUI;

  int SelectedConfig() const { return _selected; }
  // Clamped to the configurations there are.
  void SelectConfig(int index);
  // Edits the selected configuration (clamped to 1..MAX_SIDE).
  void SetBoardSize(int width, int height);
  // The packaged picture of that name, or no picture for an empty name.
  void SetShape(const std::string& name);
  // Lays the selected configuration out; only from the menu (or over an open preview), since the board is
  // the one levels are played on. False, with the reason in Status(), when it cannot.
  bool Preview();
  // Clears the preview's board and shows the menu again.
  void ClosePreview();
  bool IsPreviewing() const { return _previewing; }
  const std::string& Status() const { return _status; }

  // The generator on its own node under the main scene, previewing on `loader`, with the settings asset
  // LevelGenConfig and this panel (hidden until picked in the overlay's list).
  static PuzzleGeneratorPanel* Create(LevelLoader& loader, MenuUI* menu);

 protected:
  void Awake() override;

 private:
  void Draw();
  int ConfigCount() const;

  Engine::DevPanelHandle _panel;
  int _selected = 0;
  bool _previewing = false;
  std::string _status;
  std::vector<std::string> _shapeNames;  // the packaged pictures, listed once
};

}  // namespace TolpaArrow
