// The menu in the main scene on the stepped clock: a new player goes straight into the first level,
// everyone else stays on the home path; the play control, the level from a picked file (a file without a
// level answered with a toast), and the developer entries that only developer mode shows.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Corvane/Runtime/Utils/Random.h"
#include "Engine/Core/Node.h"
#include "Engine/DevOverlay/DevOverlay.h"
#include "Engine/DevOverlay/DevPanels.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/Button.h"
#include "MenuTest.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayManager.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayServices.h"
#include "TolpaArrow/Runtime/UISystem/Gameplay/GameplayUI.h"
#include "TolpaArrow/Runtime/UISystem/MainScene.h"
#include "TolpaArrow/Runtime/UISystem/Menu/HomeTab/HomeTab.h"
#include "TolpaArrow/Runtime/UISystem/Menu/LevelFilePick.h"
#include "TolpaArrow/Runtime/UISystem/Menu/MenuUI.h"

namespace TolpaArrow {
namespace {

// Drives the built main scene frame by frame and judges it by what a player would notice: whether
// the menu node is active, whether a level attempt exists, how many saves ran and which toast came
// last. Open stores the current level, builds the scene and steps one frame, in which the menu
// picks its path. The tests then act through the home tab, the file picker, named controls or
// injected keys, and wait out the loading panel before they read the attempt.
class MenuUITest : public MenuTests::MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    // A fixed seed makes the random draws repeat from run to run.
    Corvane::Runtime::Utils::Random::InitState(5);
    // The test's name is part of the folder name, so two tests of this fixture don't share files.
    folder = std::filesystem::temp_directory_path() / ("tolpa_menu_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                                       "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    MenuTest::TearDown();
    std::filesystem::remove_all(folder);
  }
  // The main scene at this current level; the menu starts at the next frame.
  void Open(int currentLevel) {
    // Set before the scene is built, because the menu decides from this value whether to go
    // straight into the first level.
    Player().currentLevel = currentLevel;
    menu = MainScene::Build();
    screen = menu->gameplayUI.Get();
    manager = screen->gameplayManager.Get();
    home = menu->GetNode()->GetComponentInChildren<HomeTab>();
    // Connected after Build but before the first step: the menu starts in that frame and the first
    // report comes from it, so a later link would miss it.
    shownLink = home->pathShown.Connect([this](int level) { pathsShown.push_back(level); });
    Step();
  }
  bool MenuShown() const { return menu->GetNode()->ActiveSelf(); }
  // Null until a level has been started, which is how the tests tell that no attempt was made.
  const LevelRuntimeData* Attempt() const { return manager->GetLevelRuntimeData(); }
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    const auto path = folder / name;
    // The temporary stream closes at the end of the statement, so the file is complete before its
    // path is handed to the picker.
    std::ofstream(path) << text;
    return path;
  }
  Engine::UI::Button& Control(const std::string& name) {
    Engine::Node* node = menu->GetNode()->Find(name);
    EXPECT_NE(node, nullptr) << name;
    return *node->GetComponent<Engine::UI::Button>();
  }

  std::filesystem::path folder;
  GameplayManager* manager = nullptr;
  GameplayUI* screen = nullptr;
  MenuUI* menu = nullptr;
  HomeTab* home = nullptr;
  std::vector<int> pathsShown;
  // Held for the whole test, since the connected lambda fills pathsShown through the fixture.
  Engine::ScopedConnection shownLink;
};

// A 3 by 3 board with one arrow. Its X 2, Y 1 fits cell 1 * 3 + 2 = 5, the first entry of Indices,
// and 4 is the cell before it in the same row.
constexpr const char* LEVEL_JSON =
    R"({"XSize":3,"YSize":3,"Arrows":[{"Dx":1,"Dy":0,"X":2,"Y":1,"Indices":[5,4],"BendCount":0,"fixedColor":-1}]})";

TEST_F(MenuUITest, ANewPlayerGoesStraightIntoTheFirstLevel) {
  Open(0);
  EXPECT_FALSE(MenuShown());
  EXPECT_EQ(Saves(), 1) << "behind the loading panel";
  Wait(0.55);
  ASSERT_NE(Attempt(), nullptr);
  EXPECT_EQ(Attempt()->levelIndex, 0);
  EXPECT_TRUE(screen->GetNode()->ActiveSelf());
}

TEST_F(MenuUITest, EveryoneElseStaysOnTheHomePathUntilThePlayControl) {
  Open(3);
  // Longer than the 0.55 s after which a new player's attempt exists, so a level that started by
  // itself would show up here.
  Wait(1);
  EXPECT_TRUE(MenuShown());
  EXPECT_EQ(Attempt(), nullptr);
  EXPECT_EQ(Saves(), 0);

  home->LoadLevel();
  EXPECT_FALSE(MenuShown());
  EXPECT_EQ(Saves(), 1);
  Wait(0.55);
  ASSERT_NE(Attempt(), nullptr);
  EXPECT_EQ(Attempt()->levelIndex, 3);
}

TEST_F(MenuUITest, TheHomePathTellsWhenItIsOnScreen) {
  Open(3);
  // The path reports the level number counted from one: current level 3 arrives as 4, and after
  // the win 4 arrives as 5.
  EXPECT_EQ(pathsShown, (std::vector<int>{4}));
  home->LoadLevel();
  Wait(0.6);
  Player().currentLevel = 4;  // won
  menu->ShowMenu();
  EXPECT_EQ(pathsShown, (std::vector<int>{4, 5}));
}

TEST_F(MenuUITest, ANewPlayersHomePathIsNeverOnScreen) {
  Open(0);
  Wait(0.6);
  EXPECT_TRUE(pathsShown.empty());
}

TEST_F(MenuUITest, TheFilePickAsksForOneLevelJson) {
  Open(2);
  menu->LoadLevelFromFile();
  ASSERT_TRUE(picker->IsOpen());
  const Platform::FilePickerRequest& request = picker->Requests().back();
  EXPECT_EQ(request.title, "Select Level JSON");
  EXPECT_EQ(request.confirmText, "Load");
  EXPECT_EQ(request.mode, Platform::EFilePickerMode::Open);
  ASSERT_EQ(request.filters.size(), 1u);
  EXPECT_EQ(request.filters[0].name, "JSON");
  EXPECT_EQ(request.filters[0].extensions, (std::vector<std::string>{".json"}));
  // An index into filters, so 0 selects the single JSON entry.
  EXPECT_EQ(request.defaultFilter, 0u);
  EXPECT_EQ(request.excludedExtensions, (std::vector<std::string>{".meta"}));
  EXPECT_TRUE(request.folder.empty());
  EXPECT_TRUE(request.defaultName.empty());
}

TEST_F(MenuUITest, APickedLevelLoadsBehindTheLoadingPanelTwice) {
  Open(2);
  menu->LoadLevelFromFile();
  ASSERT_TRUE(picker->AnswerWith(Write("picked.json", LEVEL_JSON)));
  Step();
  EXPECT_EQ(Saves(), 1);
  EXPECT_TRUE(MenuShown()) << "the menu hides behind the panel";
  // The load runs in two stages. After one frame there is one save and the menu is still up; half
  // a second later the menu is gone and the second save is counted; the attempt is read another
  // 0.55 s on.
  Wait(0.5);
  EXPECT_FALSE(MenuShown());
  EXPECT_EQ(Saves(), 2) << "the in-level screen's own load";
  Wait(0.55);
  ASSERT_NE(Attempt(), nullptr);
  EXPECT_FALSE(Attempt()->levelFile.has_value()) << "a level from a file";
  // The width comes from LEVEL_JSON, which shows that the picked board is the one in play and not
  // saved level 2.
  EXPECT_EQ(Attempt()->levelData->XSize, 3);
}

TEST_F(MenuUITest, APickedFileWithoutALevelIsAnsweredWithAToastAndTheMenuStays) {
  Open(2);
  // Three ways to hold no level: valid JSON without level fields, JSON cut off in the middle, and
  // a path that was not written at all.
  for (const std::filesystem::path& path : {Write("empty.json", "{}"), Write("broken.json", "{\"XSize\":"),
                                            folder / "missing.json"}) {
    menu->LoadLevelFromFile();
    ASSERT_TRUE(picker->AnswerWith(path));
    // A good pick has its attempt after about 1.05 s, so a load started by mistake would have left
    // a save or an attempt by now.
    Wait(1.2);
    EXPECT_EQ(LastToast(), LevelFilePick::NOT_A_LEVEL_TOAST) << path;
    EXPECT_TRUE(MenuShown()) << path;
    EXPECT_EQ(Saves(), 0) << path;
    EXPECT_EQ(Attempt(), nullptr) << path;
  }
}

TEST_F(MenuUITest, ACancelledPickDoesNothing) {
  Open(2);
  menu->LoadLevelFromFile();
  // A pick can end without a file in two ways, no answer or an empty path, and both must leave the
  // menu as it was.
  ASSERT_TRUE(picker->AnswerWith(std::nullopt));
  menu->LoadLevelFromFile();
  ASSERT_TRUE(picker->AnswerWith(std::filesystem::path()));
  Wait(1.2);
  EXPECT_TRUE(MenuShown());
  EXPECT_EQ(Saves(), 0);
  EXPECT_EQ(LastToast(), "");
}

TEST_F(MenuUITest, PlayersSeeNoDeveloperEntriesAndGDoesNothing) {
  Open(2);
  // Find returns inactive nodes too, so the entries exist for players and are merely switched off.
  EXPECT_FALSE(menu->GetNode()->Find("Load JSON")->ActiveSelf());
  EXPECT_FALSE(menu->GetNode()->Find("Editor")->ActiveSelf());
  Engine::Input::InjectKeyDown(Engine::KeyCode::G);
  Step();
  Engine::Input::InjectKeyUp(Engine::KeyCode::G);
  Wait(1);
  EXPECT_TRUE(MenuShown());
  EXPECT_EQ(Attempt(), nullptr);
}

TEST_F(MenuUITest, TenQuickTapsOnTheWordmarkOpenTheDeveloperOverlayOnlyInDeveloperMode) {
  // The overlay's own list of panels, as it registers it when it starts.
  Engine::DevPanelHandle list = Engine::DevPanels::Add(Engine::DevOverlay::PANEL_LIST, [] {});
  const auto tapTen = [&] {
    for (int i = 0; i < 10; ++i) {
      Control("Wordmark").Press();
      // Ten taps at this pace take three seconds and still count as one run, so the limit applies
      // to the gap between taps and not to the whole series.
      Wait(0.3);
    }
  };
  Open(2);
  tapTen();
  EXPECT_FALSE(Engine::DevPanels::IsVisible(Engine::DevOverlay::PANEL_LIST)) << "players never see it";
  // Switched on after the menu has started, so the mode must be read when the taps come.
  GameplayServices::SetDeveloperMode(true);
  for (int i = 0; i < 9; ++i) Control("Wordmark").Press();
  EXPECT_FALSE(Engine::DevPanels::IsVisible(Engine::DevOverlay::PANEL_LIST));
  // Without this reset the first tap of the next ten would complete the earlier nine.
  Wait(1.2);  // the count starts again
  tapTen();
  EXPECT_TRUE(Engine::DevPanels::IsVisible(Engine::DevOverlay::PANEL_LIST));
  EXPECT_TRUE(MenuShown());
}

TEST_F(MenuUITest, DeveloperModeShowsTheFilePickAndOpensTheEditor) {
  GameplayServices::SetDeveloperMode(true);
  Open(2);
  ASSERT_TRUE(menu->GetNode()->Find("Load JSON")->ActiveSelf());
  Control("Load JSON").Press();
  EXPECT_TRUE(picker->IsOpen());
  EXPECT_EQ(picker->Requests().back().title, LevelFilePick::TITLE);
  picker->Cancel();

  ASSERT_TRUE(menu->GetNode()->Find("Editor")->ActiveSelf());
  Control("Editor").Press();
  EXPECT_FALSE(MenuShown());
  ASSERT_TRUE(menu->levelEditorUI);
  EXPECT_TRUE(menu->levelEditorUI->ActiveSelf());
  EXPECT_EQ(LastToast(), "");
}

TEST_F(MenuUITest, WithoutAnEditorTheEntryStaysOnTheMenuComingSoon) {
  GameplayServices::SetDeveloperMode(true);
  Open(2);
  // An empty reference stands for a scene without an editor, and the control must check it before
  // hiding the menu.
  menu->levelEditorUI = Engine::Ref<Engine::Node>();
  Control("Editor").Press();
  EXPECT_EQ(LastToast(), "Coming Soon!");
  EXPECT_TRUE(MenuShown());
}

TEST_F(MenuUITest, InDeveloperModeGStartsTheRunOverTheLevelsFromTheCurrentOne) {
  GameplayServices::SetDeveloperMode(true);
  Open(4);
  Engine::Input::InjectKeyDown(Engine::KeyCode::G);
  // The key stays down for one frame so that the menu's update can see the press.
  Step();
  Engine::Input::InjectKeyUp(Engine::KeyCode::G);
  EXPECT_FALSE(MenuShown());
  EXPECT_EQ(LastToast(), "") << "no board to test behind the menu";
  Wait(0.55);
  ASSERT_NE(Attempt(), nullptr);
  EXPECT_EQ(Attempt()->levelIndex, 4);
  // Nobody plays or wins here; the run itself moves from level 4 to level 5 within this second.
  Wait(1);
  ASSERT_NE(Attempt(), nullptr);
  EXPECT_EQ(Attempt()->levelIndex, 5) << "and on to the next";
  EXPECT_FALSE(MenuShown());
}

}  // namespace
}  // namespace TolpaArrow
