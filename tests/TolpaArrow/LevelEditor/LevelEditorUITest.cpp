// The level editor's screen: loading by number and from a picked file, the level text and hearts, the
// mirror label, saving level files (extension, read-back, failures that keep the old file), the C key,
// keys held back while the number field is typed into, the banner hidden, and the way back to the menu.
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <gtest/gtest.h>

#include "LevelEditorTest.h"
#include "TolpaArrow/Remote/FakeAdService.h"
#include "TolpaArrow/Runtime/CoreSystem/Global.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelDataParser.h"
#include "TolpaArrow/Runtime/GameplaySystem/LevelRuntimeData.h"
#include "TolpaArrow/Runtime/GameplaySystem/PuzzlePlayer.h"

namespace LevelEditorTests {
namespace {

using TolpaArrow::LevelDataParser;
using TolpaArrow::LevelEditorUI;

// Drives the editor's screen as a user would and checks the loader, the level text, the toasts,
// the log and the files in the test's own folder. File tests keep one order: script the picker's
// answer, let the screen open its request, then deliver the answer and run frames. A load needs
// Wait, since the board is built behind the loading panel, while a save is done after a single
// Step. Typed numbers count from 1 and loader indices from 0. The two LevelEditorRules tests call
// static functions and need no scene.
class LevelEditorUITest : public LevelEditorTest {};

TEST(LevelEditorRules, TheNumberFieldTakesADecimalIntegerWithSpaceAndSign) {
  // Space around the number and a single sign are accepted, but the whole rest must be digits:
  // "12a" and "1 2" give nothing, and 99999999999 gives nothing because it does not fit an int.
  // Zero and negatives do parse here; it is the load that refuses them.
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"12", 12},  {" 12 ", 12},     {"+3", 3},         {"-3", -3},     {"0", 0},           {"\t7\n", 7},
      {"abc", {}}, {"", {}},         {"12a", {}},       {"1.5", {}},    {"++1", {}},        {"1 2", {}},
      {"+", {}},   {"99999999999", {}},
  };
  for (const auto& [text, number] : cases) EXPECT_EQ(LevelEditorUI::ParseLevelNumber(text), number) << "'" << text << "'";
}

TEST(LevelEditorRules, AJsonExtensionGoesOnlyOnANameWithoutOne) {
  // A lone trailing dot does not count as an extension, so "lvl." becomes "lvl..json". Only the
  // file name is looked at: the dot in the folder "a.b" does not stop ".json" from being added.
  const std::pair<const char*, const char*> cases[] = {
      {"/tmp/lvl", "/tmp/lvl.json"},     {"/tmp/lvl.json", "/tmp/lvl.json"}, {"/tmp/lvl.txt", "/tmp/lvl.txt"},
      {"/tmp/lvl.", "/tmp/lvl..json"},   {"/tmp/a.b/lvl", "/tmp/a.b/lvl.json"},
  };
  for (const auto& [chosen, written] : cases) EXPECT_EQ(LevelEditorUI::WithLevelExtension(chosen), written) << chosen;
}

TEST_F(LevelEditorUITest, TypingANumberLoadsThatDatabaseLevelWithEveryCellAndThreeHearts) {
  EXPECT_TRUE(loader->SpawnedTiles().empty()) << "no board before the first load";
  LoadNumber("12");
  EXPECT_EQ(screen->CurrentLevelIndex(), 11);
  EXPECT_EQ(loader->LevelIndex(), 11);
  EXPECT_EQ(LevelText(), "Level 12");
  const TolpaArrow::Cell size = loader->GridSize();
  // Tiles cover the full width times height, including cells that no piece occupies, so a stroke
  // can start on any cell.
  EXPECT_EQ(loader->SpawnedTiles().size(), static_cast<std::size_t>(size.x * size.y));
  ASSERT_EQ(screen->Hearts().size(), 3u);
  // Nothing in the editor costs hearts, but the hearts follow the attempt all the same.
  manager->GetLevelRuntimeData()->SetCurrentHeart(1);
  // With one heart left, the first icon is full and the second is empty: the icons fill from index
  // 0.
  EXPECT_EQ(screen->Hearts()[0]->Sprite(), screen->heartFullSprite);
  EXPECT_EQ(screen->Hearts()[1]->Sprite(), screen->heartEmptySprite);
  EXPECT_FALSE(manager->puzzlePlayer->IsPuzzleActive) << "pieces never move in the editor";

  // The loading panel saves when it runs, so an unchanged save count shows that no panel opened.
  const int saves = Saves();
  for (const char* refused : {"letters", "0", "-3", ""}) {
    LoadNumber(refused);
    EXPECT_EQ(LevelText(), "Level 12") << refused;
    EXPECT_EQ(loader->LevelIndex(), 11);
  }
  EXPECT_EQ(Saves(), saves) << "a refused number opens no loading panel";
}

TEST_F(LevelEditorUITest, APickedFileLoadsAsLevelOneAndAFileThatIsNoLevelChangesNothing) {
  LoadNumber("5");
  // The board of level 5 written out as text gives a file that is sure to be a valid level.
  const auto picked = Write("picked.json", LevelDataParser::SerializeLevelToJson(&*loader->CurrentLevelData()));
  picker->ScriptAnswer(picked);
  screen->LoadLevelFromFile();
  // The scripted answer is held until Answer is called, so the dialog is still open here and its
  // request can be examined.
  ASSERT_TRUE(picker->IsOpen());
  EXPECT_EQ(picker->Requests().back().title, "Select Level JSON");
  EXPECT_EQ(picker->Requests().back().confirmText, "Load");
  EXPECT_EQ(picker->Requests().back().filters.at(0).name, "JSON");
  EXPECT_EQ(picker->Requests().back().excludedExtensions, std::vector<std::string>{".meta"});
  picker->Answer();
  Wait(0.7);
  EXPECT_EQ(LevelText(), "Level 1");
  // A level from a file has no place in the database, so the loader's index is -1 although the
  // text reads "Level 1".
  EXPECT_EQ(loader->LevelIndex(), -1);

  LoadNumber("7");
  const auto board = loader->CurrentLevelData();
  // Kept as a pointer, to check below that the attempt is still the same object and was not
  // rebuilt.
  const TolpaArrow::LevelRuntimeData* attempt = manager->GetLevelRuntimeData();
  // Well-formed JSON without a level's keys: the file reads without trouble and is refused for its
  // content.
  picker->ScriptAnswer(Write("notes.json", "{\"not\": \"a level\"}"));
  screen->LoadLevelFromFile();
  picker->Answer();
  Wait(0.7);
  EXPECT_EQ(LevelText(), "Level 7");
  EXPECT_EQ(loader->CurrentLevelData(), board);
  EXPECT_EQ(manager->GetLevelRuntimeData(), attempt);
  // The live pieces still match the board's data, so the refused file neither cleared the pieces
  // nor added to them.
  EXPECT_EQ(loader->LiveArrowCount(), static_cast<int>(board->Arrows.size()));
  EXPECT_TRUE(log.Has(Platform::LogKind::Error, "LoadLevelFromPath: Failed reading/parsing"));

  // A cancel does nothing.
  screen->LoadLevelFromFile();
  picker->Cancel();
  Wait(0.7);
  EXPECT_EQ(LevelText(), "Level 7");
}

TEST_F(LevelEditorUITest, ASavedFileReadsBackEqualToTheBoardInTheLevelFormat) {
  LoadNumber("37");
  // Named without an extension, so the file has to appear as "lvl.json" and nothing may be left at
  // "lvl".
  picker->ScriptAnswer(folder / "lvl");
  screen->SaveLevelToFile();
  const auto& request = picker->Requests().back();
  EXPECT_EQ(request.title, "Save Level As");
  EXPECT_EQ(request.confirmText, "Save");
  EXPECT_EQ(request.mode, Platform::EFilePickerMode::Save);
  EXPECT_EQ(request.defaultExtension, ".json") << "added before the dialog asks about overwriting";
  picker->Answer();
  Step();
  ASSERT_TRUE(std::filesystem::exists(folder / "lvl.json"));
  EXPECT_FALSE(std::filesystem::exists(folder / "lvl"));
  EXPECT_EQ(LastToast(), "Saved to lvl.json");

  const std::string text = Read(folder / "lvl.json");
  const auto saved = LevelDataParser::ParseLevelFromJson(text);
  ASSERT_TRUE(saved);
  EXPECT_EQ(*saved, *loader->CurrentLevelData());
  // Writing the parsed level again gives the same text, so loading and saving a file without edits
  // does not change it.
  EXPECT_EQ(text, LevelDataParser::SerializeLevelToJson(&*saved)) << "the writer's own key order and indentation";
  EXPECT_LT(text.find("\"XSize\""), text.find("\"YSize\""));
  EXPECT_LT(text.find("\"YSize\""), text.find("\"Arrows\""));
  // find returns the first match, so this compares the key order within the first piece that has
  // them.
  EXPECT_LT(text.find("\"Dx\""), text.find("\"fixedColor\""));
  EXPECT_NE(text.find("\n    "), std::string::npos) << "indented, one key a line";

  // A name with an extension is used as it is.
  picker->ScriptAnswer(folder / "lvl.txt");
  screen->SaveLevelToFile();
  picker->Answer();
  Step();
  EXPECT_EQ(Read(folder / "lvl.txt"), text);
}

TEST_F(LevelEditorUITest, WithNoBoardSavingWritesNothingAndSaysSo) {
  // Nothing was loaded in this test, so there is no level to write when the answer comes.
  picker->ScriptAnswer(folder / "empty.json");
  screen->SaveLevelToFile();
  picker->Answer();
  Step();
  EXPECT_FALSE(std::filesystem::exists(folder / "empty.json"));
  EXPECT_EQ(LastToast(), "Save failed");
  EXPECT_TRUE(log.Has(Platform::LogKind::Error, "Failed to save level JSON: no level on the board"));
  std::string error;
  // The writer also refuses empty text when called directly, and leaves no empty file behind.
  EXPECT_FALSE(LevelEditorUI::WriteLevelFile(folder / "empty.json", "", &error));
  EXPECT_FALSE(std::filesystem::exists(folder / "empty.json"));
}

TEST_F(LevelEditorUITest, ASaveThatCannotBeWrittenKeepsTheOldFileByteForByte) {
  LoadNumber("37");
  const std::string old = "{ \"an old level\": true }\n";
  const auto target = Write("kept.json", old);
  // Each attempt scripts its answer again and goes to the same target, so only the conditions
  // around the save differ between the cases.
  auto save = [&] {
    picker->ScriptAnswer(target);
    screen->SaveLevelToFile();
    picker->Answer();
    Step();
  };

  // The write itself fails part way (a full disk): the temporary file goes, the old file stays.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Only the soft limit is lowered, so the process may raise it again afterwards. With SIGXFSZ
  // ignored, a write past 16 bytes returns an error instead of ending the process, and a level's
  // text is longer than that.
  rlimit small = saved;
  small.rlim_cur = 16;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The limit holds for the whole process, so it is lifted right after the save, before the checks
  // or later cases write anything.
  save();
  ::setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_EQ(Read(target), old);
  EXPECT_EQ(LastToast(), "Save failed");
  EXPECT_TRUE(log.Has(Platform::LogKind::Error, "Failed to save level JSON: "));
  // Counts the folder's entries from first to last: one, the old file itself.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1)
      << "no temporary file left behind";

  if (::geteuid() != 0) {  // root may write anything, so these two hold for other users only
    // This replaces the file's whole mode. POSIX allows a rename over a read-only file if its
    // folder is writable, so the save has to respect the target's own permissions for this case to
    // hold.
    std::filesystem::permissions(target, std::filesystem::perms::owner_read);
    save();
    EXPECT_EQ(Read(target), old) << "a read-only file is not replaced";
    // The file is made writable again, so that the next save can fail only because of the folder.
    std::filesystem::permissions(target, std::filesystem::perms::owner_all);
    // Read and execute still let the folder be listed and its files opened, but no file can be
    // created or renamed in it.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    save();
    // Restored before the check, and TearDown needs it too: removing the folder's contents takes
    // write permission on the folder.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    EXPECT_EQ(Read(target), old) << "a folder that takes no new file";
  }
  // The same save succeeds once the obstacles are gone, so the failures came from them and left
  // nothing that blocks a later save.
  save();
  EXPECT_EQ(LastToast(), "Saved to kept.json");
  EXPECT_NE(Read(target), old);
}

TEST_F(LevelEditorUITest, TheMirroredLabelShowsWhileTheMirrorSwitchIsOn) {
  Engine::Node* label = screen->mirroredLabel.Get();
  ASSERT_NE(label, nullptr);
  Step();
  EXPECT_FALSE(label->ActiveSelf());
  // The label follows the switch within one frame, with no reload. The switch is on before the
  // load below, so that board is built mirrored.
  mirror->on = true;
  Step();
  EXPECT_TRUE(label->ActiveSelf());
  EXPECT_EQ(label->GetComponentInChildren<Engine::UI::Text>()->GetText(), "Mirrored");

  // The saved file is then the mirror of the level file.
  LoadNumber("37");
  picker->ScriptAnswer(folder / "mirrored.json");
  screen->SaveLevelToFile();
  picker->Answer();
  Step();
  // Level number 37 is index 36 in the database. The expected result is made here by flipping the
  // level file's own data.
  const auto file = TolpaArrow::Database::Instance().GetLevel(36);
  ASSERT_TRUE(file);
  const auto original = LevelDataParser::ParseLevelFromTextAsset(&*file);
  EXPECT_EQ(LevelDataParser::ParseLevelFromJson(Read(folder / "mirrored.json")), LevelDataParser::FlipHorizontally(*original));
}

TEST_F(LevelEditorUITest, CStartsAndEndsDrawingAndNoGameKeyActsWhileTheNumberFieldIsTypedInto) {
  LoadNumber("3");
  Key(Engine::KeyCode::C);
  EXPECT_TRUE(editor->IsArrowCreatingMode);
  Key(Engine::KeyCode::C);
  EXPECT_FALSE(editor->IsArrowCreatingMode);

  // Taken before the keys, since a piece removed by any of them would lower this count.
  const int pieces = loader->LiveArrowCount();
  screen->levelInputField->ActivateInputField();
  for (auto key : {Engine::KeyCode::C, Engine::KeyCode::G, Engine::KeyCode::Space, Engine::KeyCode::Z}) Key(key);
  // Text is injected apart from key presses: the keys above put no characters in the field, so it
  // holds just "12".
  Engine::Input::InjectText("12");
  Step();
  EXPECT_FALSE(editor->IsArrowCreatingMode);
  EXPECT_EQ(loader->LiveArrowCount(), pieces) << "neither the solvability test (G) nor automatic play (Space)";
  EXPECT_TRUE(screen->levelInputField->IsFocused());
  EXPECT_EQ(screen->levelInputField->GetText(), "12") << "typing replaced the selected text";
  Key(Engine::KeyCode::Return);
  Wait(0.6);
  EXPECT_EQ(LevelText(), "Level 12") << "Return in the field loads";
  // Escape gives up the field's focus, which is what hands the keys back to the editor.
  Key(Engine::KeyCode::Escape);
  EXPECT_FALSE(screen->levelInputField->IsFocused());
  Key(Engine::KeyCode::C);
  EXPECT_TRUE(editor->IsArrowCreatingMode) << "the keys are the game's again";
}

TEST_F(LevelEditorUITest, ExitGoesBackToTheMenuAndTheNextVisitStartsWithNoBoard) {
  LoadNumber("4");
  // Left in drawing mode on purpose: the last check shows that the mode does not carry over to the
  // next visit.
  editor->EnterArrowCreatingMode();
  screen->ExitToMenu();
  Wait(0.6);
  EXPECT_TRUE(menu->GetNode()->ActiveSelf());
  EXPECT_FALSE(screen->GetNode()->ActiveSelf());
  EXPECT_FALSE(editor->GetNode()->ActiveSelf()) << "the board's pointer sleeps with the screen";
  // There is no attempt between visits, so code that runs after the exit must expect null here.
  EXPECT_EQ(manager->GetLevelRuntimeData(), nullptr);
  EXPECT_TRUE(loader->SpawnedTiles().empty());
  menu->OpenLevelEditor();
  Step();
  EXPECT_TRUE(loader->SpawnedTiles().empty());
  EXPECT_FALSE(editor->IsArrowCreatingMode);
}

// With an ad service, so the banner the menu shows can be seen going away.
class LevelEditorBannerTest : public LevelEditorTest {
 protected:
  // A member and not a local, because the service is registered by its address and must still
  // exist when TearDown runs.
  RemoteTests::FakeAdService ads;
};

TEST_F(LevelEditorBannerTest, OpeningTheEditorHidesTheBanner) {
  Quarn::IAdService::Register(&ads);
  TolpaArrow::Global* global = TolpaArrow::Global::Instance();
  Step();
  // The fixture has already opened the editor, before this service was registered, so the test
  // goes back to the menu to open it again with a banner up.
  screen->ExitToMenu();
  Wait(0.6);
  Player().currentLevel = 40;
  global->ShowBanner(true);
  // Without a banner showing first, the checks below would pass without the editor having hidden
  // anything.
  ASSERT_TRUE(ads.IsBannerShowing());
  menu->OpenLevelEditor();
  Step();
  EXPECT_FALSE(ads.IsBannerShowing());
  // The game's own flag must agree with the service, or it would go on believing that a banner is
  // up.
  EXPECT_FALSE(global->bannerIsShowing);
}

}  // namespace
}  // namespace LevelEditorTests
