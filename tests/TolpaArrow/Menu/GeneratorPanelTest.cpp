// The level generator's developer window in the main scene: previews from the menu on the level board,
// refused while a level is in play, and edits of the shipped generator settings.
#include <gtest/gtest.h>

#include "Engine/Core/Runtime.h"
#include "Engine/DevOverlay/DevPanels.h"
#include "MenuTest.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayManager.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayServices.h"
#include "TolpaArrow/Runtime/GameplaySystem/LevelLoader.h"
#include "TolpaArrow/Runtime/LevelGenerationSystem/PuzzleGenerator.h"
#include "TolpaArrow/Runtime/LevelGenerationSystem/PuzzleGeneratorPanel.h"
#include "TolpaArrow/Runtime/UISystem/MainScene.h"
#include "TolpaArrow/Runtime/UISystem/Menu/MenuUI.h"

namespace TolpaArrow {
namespace {

// Drives the generator's developer panel inside a fully built main scene and reads the outcome
// from the panel's status text, the loader's spawned pieces and whether the menu node is active.
// Open builds the scene and looks the panel up in it, so a test sets developer mode before calling
// it. A preview and a played level share one board: a preview hides the menu until it is closed,
// and is refused once a level has runtime data.
class GeneratorPanelTest : public MenuTests::MenuTest {
 protected:
  // The level is written before Build, which decides from it whether the menu shows or a level
  // starts. Without developer mode the lookup finds nothing and the panel stays null.
  void Open(int currentLevel) {
    Player().currentLevel = currentLevel;
    menu = MainScene::Build();
    panel = Engine::FindFirstObjectOfType<PuzzleGeneratorPanel>();
    Step();
  }
  // Goes through the panel, so it needs an Open in developer mode first.
  LevelLoader& Loader() { return *panel->generator->levelLoader.Get(); }
  bool MenuShown() const { return menu->GetNode()->ActiveSelf(); }

  MenuUI* menu = nullptr;
  PuzzleGeneratorPanel* panel = nullptr;
};

TEST_F(GeneratorPanelTest, OnlyDeveloperModeHasTheGeneratorWithTheShippedSettings) {
  Open(3);
  EXPECT_EQ(panel, nullptr);
  EXPECT_FALSE(Engine::DevPanels::Exists(PuzzleGeneratorPanel::PANEL_NAME));

  GameplayServices::SetDeveloperMode(true);
  Open(3);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(Engine::DevPanels::Exists(PuzzleGeneratorPanel::PANEL_NAME));
  EXPECT_FALSE(Engine::DevPanels::IsVisible(PuzzleGeneratorPanel::PANEL_NAME)) << "until picked in the overlay's list";
  const auto& settings = panel->generator->LevelGenConfig;
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->LevelConfigs.size(), 24u);
  EXPECT_EQ(settings->LevelConfigs[0].ShapeTexture->name, "heart");
}

TEST_F(GeneratorPanelTest, APreviewFromTheMenuTakesTheBoardUntilItCloses) {
  GameplayServices::SetDeveloperMode(true);
  Open(3);
  ASSERT_TRUE(MenuShown());
  EXPECT_TRUE(panel->Preview());
  EXPECT_FALSE(MenuShown());
  EXPECT_TRUE(panel->IsPreviewing());
  EXPECT_EQ(Loader().SpawnedTiles().size(), 56u);  // the Normal heart: 7 x 8
  EXPECT_EQ(panel->Status(), "Configuration 0: 27 of 56 cells selected");

  // Another configuration over the open preview, edited first.
  panel->SelectConfig(100);
  // 100 is past the end of the 24 configurations, so the selection is clamped to the last index,
  // 23.
  EXPECT_EQ(panel->SelectedConfig(), 23);
  // Each side is clamped on its own: width 0 is raised to 1 and height 300 is lowered to the
  // maximum.
  panel->SetBoardSize(0, 300);
  EXPECT_EQ(panel->generator->LevelGenConfig->LevelConfigs[23].BoardSize.width, 1);
  EXPECT_EQ(panel->generator->LevelGenConfig->LevelConfigs[23].BoardSize.height, PuzzleGeneratorPanel::MAX_SIDE);
  panel->SetBoardSize(6, 4);
  panel->SetShape("");
  EXPECT_TRUE(panel->Preview());
  // 6 x 4 makes 24 cells, all selected, where the heart took only 27 of its 56.
  EXPECT_EQ(panel->Status(), "Configuration 23: 24 of 24 cells selected");
  panel->SetShape("circle");
  EXPECT_TRUE(panel->generator->LevelGenConfig->LevelConfigs[23].ShapeTexture->readable);

  panel->ClosePreview();
  EXPECT_TRUE(MenuShown());
  EXPECT_FALSE(panel->IsPreviewing());
  EXPECT_TRUE(Loader().SpawnedTiles().empty());
}

TEST_F(GeneratorPanelTest, NoPreviewWhileALevelIsInPlay) {
  GameplayServices::SetDeveloperMode(true);
  Open(0);  // a new player is taken straight into the first level
  Wait(0.6);
  auto* manager = Engine::FindFirstObjectOfType<GameplayManager>();
  ASSERT_NE(manager->GetLevelRuntimeData(), nullptr);
  // Counted before the refused preview, so the same count afterwards shows that the level's pieces
  // were left alone.
  const std::size_t pieces = Loader().SpawnedArrows().size();
  EXPECT_FALSE(panel->Preview());
  EXPECT_EQ(panel->Status(), "Go back to the menu first: the preview is laid out on the board levels are played on.");
  EXPECT_EQ(Loader().SpawnedArrows().size(), pieces);
  EXPECT_NE(manager->GetLevelRuntimeData(), nullptr);
  EXPECT_FALSE(MenuShown());
}

}  // namespace
}  // namespace TolpaArrow
