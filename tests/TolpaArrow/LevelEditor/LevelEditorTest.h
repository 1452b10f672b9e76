// Fixture of the level editor's tests: the main scene in developer mode with the editor open, a scripted
// file dialog, a folder for level files, and pointer strokes over board cells given by their cells.
#pragma once

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>

#include "Engine/Core/Node.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Text.h"
#include "TolpaArrow/Menu/MenuTest.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/Cell.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayElements/BoardTile.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayManager.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayServices.h"
#include "TolpaArrow/Runtime/GameplaySystem/LevelLoader.h"
#include "TolpaArrow/Runtime/LevelEditorSystem/PuzzleEditor.h"
#include "TolpaArrow/Runtime/UISystem/LevelEditor/ArrowInspector.h"
#include "TolpaArrow/Runtime/UISystem/LevelEditor/LevelEditorUI.h"
#include "TolpaArrow/Runtime/UISystem/MainScene.h"
#include "TolpaArrow/Runtime/UISystem/Menu/MenuUI.h"

namespace LevelEditorTests {

using TolpaArrow::Cell;

// The mirror switch, set by the test.
struct Mirror final : TolpaArrow::IGameplaySwitches {
  bool on = false;
  bool LoadLevelInFlipHorizontal() const override { return on; }
};

class LevelEditorTest : public MenuTests::MenuTest {
 protected:
  static constexpr int LEFT = 0;
  static constexpr int RIGHT = 1;

  void SetUp() override {
    MenuTest::SetUp();
    mirror = std::make_shared<Mirror>();
    TolpaArrow::GameplayServices::SetSwitches(mirror);
    TolpaArrow::GameplayServices::SetDeveloperMode(true);
    Player().currentLevel = 2;
    menu = TolpaArrow::MainScene::Build();
    Step();
    menu->OpenLevelEditor();
    Step();
    screen = menu->levelEditorUI->GetComponent<TolpaArrow::LevelEditorUI>();
    editor = screen->puzzleEditor.Get();
    inspector = screen->arrowInspector.Get();
    manager = screen->gameplayManager.Get();
    loader = manager->levelLoader.Get();
    folder = std::filesystem::temp_directory_path() /
             ("tolpa_editor_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    MenuTest::TearDown();
    std::filesystem::remove_all(folder);
  }

  // Types the number into the level field and presses Load; the board is built behind the loading panel.
  void LoadNumber(const std::string& typed) {
    screen->levelInputField->SetText(typed);
    screen->LoadLevel();
    Wait(0.6);
  }
  // Loads and lets the camera's zoom settle, so cells stay where they are on screen.
  void LoadSettled(int levelNumber) {
    LoadNumber(std::to_string(levelNumber));
    Wait(2.6);
  }
  std::string LevelText() const { return screen->levelText->GetText(); }

  // The screen point of a cell's centre.
  glm::vec2 At(Cell cell) const {
    const TolpaArrow::BoardTile* tile = loader->GetTileAtPosition(cell);
    EXPECT_NE(tile, nullptr) << cell.x << "," << cell.y;
    const glm::vec3 p = Engine::Camera::Main()->WorldToScreenPoint(tile ? tile->GetNode()->Position() : glm::vec3(0));
    return {p.x, p.y};
  }
  // A press on the first cell, a move over each next cell (a frame each) and the release on the last.
  void Stroke(std::initializer_list<Cell> cells, int button = LEFT) {
    auto it = cells.begin();
    Engine::Input::InjectPointerDown(At(*it), button);
    Step();
    for (++it; it != cells.end(); ++it) {
      Engine::Input::InjectPointerMove(At(*it));
      Step();
    }
    Engine::Input::InjectPointerUp(At(*(cells.end() - 1)), button);
    Step();
  }
  void Tap(Cell cell) {
    Engine::Input::InjectPointerDown(At(cell));
    Step();
    Engine::Input::InjectPointerUp(At(cell));
    Step();
  }
  void Key(Engine::KeyCode key) {
    Engine::Input::InjectKeyDown(key);
    Step();
    Engine::Input::InjectKeyUp(key);
    Step();
  }
  std::filesystem::path Write(const std::string& name, const std::string& text) const {
    const auto path = folder / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  static std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The pieces on the board in creation order.
  std::vector<TolpaArrow::Arrow*> Pieces() const {
    std::vector<TolpaArrow::Arrow*> pieces;
    for (const auto& arrow : loader->SpawnedArrows()) {
      if (TolpaArrow::Arrow* piece = arrow.Get()) pieces.push_back(piece);
    }
    return pieces;
  }

  std::shared_ptr<Mirror> mirror;
  TolpaArrow::MenuUI* menu = nullptr;
  TolpaArrow::LevelEditorUI* screen = nullptr;
  TolpaArrow::PuzzleEditor* editor = nullptr;
  TolpaArrow::ArrowInspector* inspector = nullptr;
  TolpaArrow::GameplayManager* manager = nullptr;
  TolpaArrow::LevelLoader* loader = nullptr;
  std::filesystem::path folder;
};

}  // namespace LevelEditorTests
