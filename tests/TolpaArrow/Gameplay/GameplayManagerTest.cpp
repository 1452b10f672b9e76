// One attempt on the stepped clock with synthetic touches: taps, hearts, win and loss, drags and pinches,
// hint, re-centre, indicator lines, picked files, and the readable event lines.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "GameplayTest.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Material.h"
#include "Platform/Device/Haptics.h"
#include "Platform/Storage/TempFolder.h"
#include "TolpaArrow/Runtime/3DArts/TolpaBodyShader.h"
#include "TolpaArrow/Runtime/CoreSystem/Database.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayElements/BoardTile.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayEventLog.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayManager.h"
#include "TolpaArrow/Runtime/GameplaySystem/PuzzlePlayer.h"

namespace GameplayTests {
namespace {

using TolpaArrow::Arrow;
using TolpaArrow::GameplayManager;

// Plays whole attempts through the manager, the way a player's fingers would. Most tests write a
// small level to a file, load it as a picked file, inject touches and step frames; injected input
// needs a stepped frame to be acted on, so presses and releases are separated by steps. Results
// are read from the attempt's runtime data, the pieces, the recorded sounds and haptics, and the
// event lines. The tracker collects reported level starts, which come from database levels and not
// from picked files.
struct Tracked final : TolpaArrow::IGameplayTracker {
  std::vector<int> starts;
  void TrackLevelStart(int level) override { starts.push_back(level); }
};

// Four pieces on a 6 x 6 board, each free: one per edge.
LevelData FourFree() {
  // A piece lists its head first and heads away from its second cell: {5, 1} after {4, 1} heads
  // towards larger x. All four heads already stand on the edge they face, so no piece can block
  // another. The first argument of Piece is the board's x size.
  return Level(6, 6, {Piece(6, {{5, 1}, {4, 1}}), Piece(6, {{0, 4}, {1, 4}}), Piece(6, {{2, 5}, {2, 4}}), Piece(6, {{3, 0}, {3, 1}})});
}

// Three pieces each heading into the column at x = 5, which heads up and out.
LevelData ThreeBlocked() {
  // Heads at x = 2 face larger x with two empty cells before the column. Pieces 0 to 2 are
  // therefore blocked while piece 3 stands there, and piece 3 itself is always free to go.
  return Level(6, 6, {Piece(6, {{2, 1}, {1, 1}}), Piece(6, {{2, 2}, {1, 2}}), Piece(6, {{2, 3}, {1, 3}}),
                      Piece(6, {{5, 5}, {5, 4}, {5, 3}, {5, 2}, {5, 1}, {5, 0}})});
}

class GameplayManagerTest : public GameplayTest {
 protected:
  // The tracker and the event log are in place before any level loads, so the first level's start
  // is captured too.
  void SetUp() override {
    GameplayTest::SetUp();
    tracker = std::make_shared<Tracked>();
    TolpaArrow::GameplayServices::SetTracker(tracker);
    events = rig.manager->GetNode()->AddComponent<TolpaArrow::GameplayEventLog>();
    events->gameplayManager = rig.manager;
    events->output = [this](const std::string& line) { lines.push_back(line); };
  }
  GameplayManager& Manager() { return *rig.manager; }
  // Dereferences the manager's pointer, which is null after UnloadLevel, so call it only while a
  // level is loaded.
  TolpaArrow::LevelRuntimeData& Attempt() { return *rig.manager->GetLevelRuntimeData(); }

  // Plays a record as a picked level file.
  std::string Write(const LevelData& level) {
    // The counter gives each file its own name, so a test can play several levels without
    // overwriting an earlier one.
    const auto path = folder.Path() / ("level" + std::to_string(files++) + ".json");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the manager opens it.
    std::ofstream(path) << TolpaArrow::LevelDataParser::SerializeLevelToJson(&level);
    return path.string();
  }
  void Play(const LevelData& level) {
    Manager().LoadLevelFromFile(Write(level));
    Step();
  }

  // Projects the piece's position at the time of the call. Ask again after the board has moved or
  // scaled, since an earlier point may no longer hit the piece.
  glm::vec2 ScreenOf(const Arrow& arrow, std::size_t cell = 0) {
    return glm::vec2(rig.camera->WorldToScreenPoint(arrow.CellNodes()[cell]->Position()));
  }
  // Press and release with the mouse (the mouse is also finger 0), `moved` apart, in frames of `dt`.
  void Click(glm::vec2 at, glm::vec2 moved = {0, 0}, double dt = FRAME) {
    // Press and release fall in separate frames, so a click advances the clock by 2 * dt and
    // pieces move on during it.
    Engine::Input::InjectPointerDown(at);
    Step(dt);
    Engine::Input::InjectPointerUp(at + moved);
    Step(dt);
  }
  void Tap(const Arrow& arrow) { Click(ScreenOf(arrow)); }

  StorageTests::TempFolder folder;
  int files = 0;
  std::shared_ptr<Tracked> tracker;
  TolpaArrow::GameplayEventLog* events = nullptr;
  std::vector<std::string> lines;
};

TEST_F(GameplayManagerTest, ATapOnAFreePieceSendsItAndLowersTheCount) {
  Play(FourFree());
  EXPECT_EQ(Attempt().CurrentArrowCount(), 4);
  EXPECT_EQ(Attempt().CurrentHeart(), 3);
  Tap(*PieceAt(0));
  EXPECT_TRUE(PieceAt(0)->IsMoving());
  // The count falls when the piece is sent, not when it has left: it is still moving here.
  EXPECT_EQ(Attempt().CurrentArrowCount(), 3);
  EXPECT_EQ(recorder->sounds, (std::vector<std::string>{"arrow_tap"}));
  EXPECT_EQ(Platform::Haptics::Played().back(), Platform::HapticType::SoftImpact);
  EXPECT_EQ(lines, (std::vector<std::string>{"event: level_start level=1 pieces=4", "event: piece_sent level=1 left=3"}));
}

TEST_F(GameplayManagerTest, ABlockedPieceCostsOneHeartOnceHoweverOftenItCrashes) {
  Play(ThreeBlocked());
  Tap(*PieceAt(0));
  // The heart goes as soon as the blocked piece is sent. The stun sound has not played yet, as the
  // sound count after the next tap shows.
  EXPECT_EQ(Attempt().CurrentHeart(), 2);
  EXPECT_EQ(Attempt().CurrentArrowCount(), 4);
  EXPECT_EQ(Platform::Haptics::Played().back(), Platform::HapticType::Failure);
  Tap(*PieceAt(0));  // still backing up: ignored, no sound
  EXPECT_EQ(recorder->sounds.size(), 1u);
  StepSeconds(1);
  Tap(*PieceAt(0));
  // The last entry belongs to the second accepted tap. Its own stun sound is still to come,
  // because the piece has two empty cells to cross first.
  EXPECT_EQ(recorder->sounds, (std::vector<std::string>{"arrow_tap", "arrow_stun", "arrow_tap"}));
  EXPECT_EQ(Attempt().CurrentHeart(), 2);
  // A revive does not forgive it.
  StepSeconds(1);
  Attempt().SetCurrentHeart(Attempt().maxHeart);
  Tap(*PieceAt(0));
  EXPECT_EQ(Attempt().CurrentHeart(), 3);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "event: piece_crash level=1 hearts=2"), 1);
}

// At 10 frames a second a piece runs into a blocker one cell ahead and is back in the frame of the click;
// the click is still one tap: one crash, one stun sound.
TEST_F(GameplayManagerTest, OneClickIsOneTapOnASlowFrame) {
  Play(Level(6, 6, {Piece(6, {{2, 1}, {1, 1}}), Piece(6, {{3, 2}, {3, 1}, {3, 0}})}));
  int crashes = 0;
  auto link = rig.puzzlePlayer->OnArrowCrashed.Connect([&](Arrow*) { ++crashes; });
  // The piece is idle again by the time of the release, so the rule that ignores busy pieces
  // cannot hide a second tap. If press and release both counted, there would be two crashes.
  Click(ScreenOf(*PieceAt(0)), {0, 0}, 0.1);
  EXPECT_EQ(crashes, 1);
  EXPECT_EQ(recorder->sounds, (std::vector<std::string>{"arrow_tap", "arrow_stun"}));
  EXPECT_FALSE(PieceAt(0)->IsMoving() || PieceAt(0)->IsBacktracking()) << "back within the frame";
  EXPECT_EQ(Attempt().CurrentHeart(), 2);
  link.Disconnect();
}

TEST_F(GameplayManagerTest, ThreeCrashesOfThreePiecesEndTheAttempt) {
  Play(ThreeBlocked());
  int over = 0;
  auto link = Manager().OnGameOver.Connect([&] { ++over; });
  // Three different pieces are needed, since one piece costs a heart only once. The hearts go 3,
  // 2, 1, 0.
  Tap(*PieceAt(0));
  Tap(*PieceAt(1));
  EXPECT_EQ(over, 0);
  Tap(*PieceAt(2));
  EXPECT_EQ(over, 1);
  EXPECT_EQ(Attempt().CurrentHeart(), 0);
  EXPECT_FALSE(rig.puzzlePlayer->IsPuzzleActive);
  EXPECT_EQ(lines.back(), "event: level_fail level=1");
  StepSeconds(1);
  // Piece 3 is free and would move if taps still counted, so its standing still shows that input
  // is off.
  Tap(*PieceAt(3));  // tap input is off
  EXPECT_FALSE(PieceAt(3)->IsMoving());
  link.Disconnect();
}

TEST_F(GameplayManagerTest, TheLastPieceOutCompletesTheLevelOneSecondLater) {
  Play(FourFree());
  int completed = 0;
  auto link = Manager().OnGameCompleted.Connect([&] { ++completed; });
  for (int i = 0; i < 4; ++i) Tap(*PieceAt(i));
  EXPECT_EQ(Attempt().CurrentArrowCount(), 0);
  // This wait and the next one bracket the second: 0.95 s is too early, 1.05 s is past it. Tap
  // input stays on in between, although no piece is left to send.
  StepSeconds(0.95);
  EXPECT_EQ(completed, 0) << "not before the second has passed";
  EXPECT_TRUE(rig.puzzlePlayer->IsPuzzleActive);
  StepSeconds(0.1);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(rig.puzzlePlayer->IsPuzzleActive);
  // rfind with position 0 tests for a prefix, because the seconds at the end of the line vary.
  EXPECT_EQ(lines.back().rfind("event: level_complete level=1 seconds=", 0), 0u) << lines.back();
  // The markers start to vanish.
  StepSeconds(0.3);
  int popped = 0;
  // One enlarged marker is enough, as the check falls in the middle of the clear-out and the
  // markers need not all be at the same stage.
  for (const auto& tile : Loader().SpawnedTiles()) popped += tile->GetNode()->Child(0)->LocalScale().x > 0.7f ? 1 : 0;
  EXPECT_GT(popped, 0);
  link.Disconnect();
}

TEST_F(GameplayManagerTest, ARestartWithinThatSecondDropsTheCompletion) {
  Play(Level(4, 4, {Piece(4, {{3, 1}, {2, 1}})}));
  int completed = 0;
  auto link = Manager().OnGameCompleted.Connect([&] { ++completed; });
  Tap(*PieceAt(0));
  // Makes sure a completion really is waiting; otherwise the zero count below would prove nothing.
  EXPECT_TRUE(Manager().IsCompletionPending());
  Manager().RestartLevel();  // a picked file's restart plays database level 0
  StepSeconds(2);
  EXPECT_EQ(completed, 0);
  EXPECT_TRUE(rig.puzzlePlayer->IsPuzzleActive);
  // An unload does the same.
  Play(Level(4, 4, {Piece(4, {{3, 1}, {2, 1}})}));
  Tap(*PieceAt(0));
  Manager().UnloadLevel();
  StepSeconds(2);
  EXPECT_EQ(completed, 0);
  // Read through the manager because Attempt() would dereference the null pointer.
  EXPECT_EQ(Manager().GetLevelRuntimeData(), nullptr);
  link.Disconnect();
}

TEST_F(GameplayManagerTest, APressMustNotMoveEightPixelsToTap) {
  Play(FourFree());
  // The limit is exclusive: a release exactly 8 pixels away is no tap, while 7.9 pixels still is.
  // The second click projects the piece again in case the first one shifted the board.
  Click(ScreenOf(*PieceAt(0)), {8, 0});
  EXPECT_FALSE(PieceAt(0)->IsMoving());
  Click(ScreenOf(*PieceAt(0)), {7.9f, 0});
  EXPECT_TRUE(PieceAt(0)->IsMoving());
}

TEST_F(GameplayManagerTest, ADragMovesTheBoardAndDoesNotTap) {
  Play(FourFree());
  const glm::vec2 start = ScreenOf(*PieceAt(0));
  Engine::Input::InjectPointerDown(start);
  Step();
  for (int i = 1; i <= 10; ++i) {
    // Ten steps of 10 pixels pass the tap limit early and give the drag several frames to follow.
    Engine::Input::InjectPointerMove(start + glm::vec2(-10.0f * i, 0));
    Step();
  }
  Engine::Input::InjectPointerUp(start + glm::vec2(-100, 0));
  StepSeconds(1);
  // The sign matters as well as the distance: dragging left moves the board towards negative x.
  EXPECT_LT(Loader().GetNode()->LocalPosition().x, -1.0f);
  EXPECT_FALSE(PieceAt(0)->IsMoving());
  EXPECT_EQ(Attempt().CurrentArrowCount(), 4);
  // Re-centre brings it back in 0.4 s.
  Manager().ReCenter();
  StepSeconds(0.45);
  EXPECT_NEAR(glm::length(Loader().GetNode()->LocalPosition()), 0, 1e-4f);
  EXPECT_TRUE(Manager().IsBoardCenterVisibleFromCamera());
}

TEST_F(GameplayManagerTest, APinchScalesTheBoardWithinItsBounds) {
  Play(FourFree());
  const float scale = Loader().GetNode()->LocalScale().x;
  const glm::vec2 centre{360, 640};
  Engine::Input::InjectTouchDown(1, centre - glm::vec2(50, 0));
  Engine::Input::InjectTouchDown(2, centre + glm::vec2(50, 0));
  Step();
  for (int i = 1; i <= 20; ++i) {
    // The fingers start 100 pixels apart and end 2 * 850 = 1700 apart, far more than the bound
    // allows, so the scale has to be held.
    Engine::Input::InjectTouchMove(1, centre - glm::vec2(50.0f + 40 * i, 0));
    Engine::Input::InjectTouchMove(2, centre + glm::vec2(50.0f + 40 * i, 0));
    Step();
  }
  const float grown = Loader().GetNode()->LocalScale().x;
  EXPECT_GT(grown, scale);
  EXPECT_LE(grown, Loader().maxScale + 1e-4f) << "held at the bound";
  Engine::Input::InjectTouchUp(1, centre);
  Engine::Input::InjectTouchUp(2, centre);
  Step();
  EXPECT_EQ(Attempt().CurrentArrowCount(), 4) << "a pinch taps nothing";
}

TEST_F(GameplayManagerTest, AfterTwoFingersNoTapUntilEveryFingerHasLifted) {
  Play(FourFree());
  const glm::vec2 piece = ScreenOf(*PieceAt(0));
  Engine::Input::InjectTouchDown(1, piece);
  Engine::Input::InjectTouchDown(2, piece + glm::vec2(200, 0));
  Step();
  Engine::Input::InjectTouchUp(2, piece + glm::vec2(200, 0));
  Step();
  // Finger 1 lifts exactly where it pressed, so the distance limit alone would accept this as a
  // tap. Only the memory of the second finger rules it out.
  Engine::Input::InjectTouchUp(1, piece);
  Step();
  EXPECT_FALSE(PieceAt(0)->IsMoving());
  // The gesture is over: the next tap counts.
  Click(piece);
  EXPECT_TRUE(PieceAt(0)->IsMoving());
}

TEST_F(GameplayManagerTest, APressTakenByALayerAboveNeitherTapsNorDrags) {
  Play(FourFree());
  const glm::vec2 piece = ScreenOf(*PieceAt(0));
  Engine::Input::InjectPointerDown(piece);
  Step();
  // The claim comes after the manager has already seen a frame of the press, so it must also stop
  // a gesture that has begun.
  Engine::Input::ClaimTouch(Engine::Input::MOUSE_TOUCH_ID);  // as the interface does with a press it takes
  for (int i = 1; i <= 5; ++i) {
    Engine::Input::InjectPointerMove(piece + glm::vec2(20.0f * i, 0));
    Step();
  }
  // Returning to the starting point makes the release look like a tap by distance, so the claim
  // alone has to prevent it.
  Engine::Input::InjectPointerMove(piece);
  Step();
  Engine::Input::InjectPointerUp(piece);
  StepSeconds(0.5);
  EXPECT_FALSE(PieceAt(0)->IsMoving());
  EXPECT_EQ(Loader().GetNode()->LocalPosition(), glm::vec3(0.0f));
}

TEST_F(GameplayManagerTest, TheHintHighlightsAFreePieceInGreen) {
  Play(ThreeBlocked());
  Manager().GetHint();
  Arrow* column = PieceAt(3);
  ASSERT_TRUE(column->instancedMaterial);
  EXPECT_EQ(column->instancedMaterial->GetColor(TolpaArrow::TolpaBodyShader::COLOR_HIGHLIGHT), Engine::Color(0, 1, 0, 1));
  EXPECT_FLOAT_EQ(column->instancedMaterial->GetFloat(TolpaArrow::TolpaBodyShader::SPEED_HIGHLIGHT), 8);
  // A piece has no instanced material until it is highlighted, so a null pointer means it was left
  // alone.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(PieceAt(i)->instancedMaterial);
  // Two pieces heading into each other and one free piece: once it is moving, no piece qualifies.
  Play(Level(4, 3, {Piece(4, {{1, 1}, {0, 1}}), Piece(4, {{2, 1}, {3, 1}}), Piece(4, {{3, 2}, {2, 2}})}));
  // Piece 2 faces the edge at x = 3 and is the only free one. Once it is moving it no longer
  // counts, and the hint must cope with finding nothing.
  Tap(*PieceAt(2));
  Manager().GetHint();
  EXPECT_FALSE(PieceAt(0)->instancedMaterial);
  EXPECT_FALSE(PieceAt(1)->instancedMaterial);
}

TEST_F(GameplayManagerTest, IndicatorLinesToggleAndHideWhenAPieceIsSent) {
  Play(FourFree());
  std::vector<bool> toggles;
  auto link = Manager().OnIndicatorLinesToggled.Connect([&](bool shown) { toggles.push_back(shown); });
  Manager().ToggleIndicatorLines();
  EXPECT_TRUE(PieceAt(1)->IndicatorLineNode()->ActiveSelf());
  Manager().ToggleIndicatorLines();
  EXPECT_FALSE(PieceAt(1)->IndicatorLineNode()->ActiveSelf());
  Manager().ToggleIndicatorLines();
  // Sending a piece hides the lines through the same toggle event, which supplies the fourth
  // entry, false, in the list below.
  Tap(*PieceAt(0));
  EXPECT_FALSE(PieceAt(1)->IndicatorLineNode()->ActiveSelf());
  EXPECT_EQ(toggles, (std::vector<bool>{true, false, true, false}));
  link.Disconnect();
}

TEST_F(GameplayManagerTest, ADatabaseLevelIsReportedByItsNumber) {
  Manager().LoadLevel(4, 4, false);
  // Levels are loaded by an index from zero but reported by a number from one: index 4 is level 5.
  EXPECT_EQ(tracker->starts, (std::vector<int>{5}));
  EXPECT_EQ(Attempt().GetCurrentLevel(), 5);
  EXPECT_EQ(Attempt().levelFile->Name(), "intro_05__5x5___crash");
  EXPECT_EQ(Attempt().CurrentArrowCount(), 6);
  EXPECT_TRUE(rig.puzzlePlayer->IsPuzzleActive);
  Manager().RestartLevel();
  // A restart is a new attempt and is reported again.
  EXPECT_EQ(tracker->starts, (std::vector<int>{5, 5}));
  Play(FourFree());
  EXPECT_EQ(tracker->starts.size(), 2u) << "a picked file is not reported";
}

TEST_F(GameplayManagerTest, APickedFileThatCannotBeLoadedLeavesTheAttemptAsItWas) {
  Manager().LoadLevel(4, 4, false);
  // Changes the running attempt first, so that it is not simply in its freshly loaded state.
  Tap(*PieceAt(5));
  const auto* attempt = Manager().GetLevelRuntimeData();
  const int hearts = attempt->CurrentHeart();
  const auto bad = folder.Path() / "bad.json";
  std::ofstream(bad) << "not a level";
  Manager().LoadLevelFromFile(bad.string());
  Manager().LoadLevelFromFile((folder.Path() / "missing.json").string());
  // Compares addresses: the attempt must be the same object, not a new one with equal values. Both
  // failures are covered, a file that does not parse and one that does not exist.
  EXPECT_EQ(Manager().GetLevelRuntimeData(), attempt);
  EXPECT_EQ(attempt->CurrentHeart(), hearts);
  EXPECT_EQ(Manager().CurrentLevelIndex(), 4);
  EXPECT_EQ(Loader().SpawnedArrows().size(), 6u);
  EXPECT_TRUE(log.Has(Platform::LogKind::Error, "LoadLevelFromPath"));
}

TEST_F(GameplayManagerTest, HapticsFollowThePlayersSwitch) {
  TolpaArrow::Database::Instance().playerData().hapticOn = false;
  Play(ThreeBlocked());
  // Played() keeps a history, so the test compares its length instead of expecting it to be empty.
  const auto before = Platform::Haptics::Played().size();
  Tap(*PieceAt(0));
  // Piece 0 is blocked and piece 3 is free, so both the failure and the soft impact are covered.
  Tap(*PieceAt(3));
  EXPECT_EQ(Platform::Haptics::Played().size(), before);
}

TEST_F(GameplayManagerTest, EditingLoadsLeaveTapInputAloneAndLayEveryCell) {
  Manager().LoadLevelForEditing(2, 2);
  EXPECT_FALSE(rig.puzzlePlayer->IsPuzzleActive);
  EXPECT_EQ(Loader().SpawnedTiles().size(), 20u);  // 4 x 5
  EXPECT_TRUE(tracker->starts.empty());
  EXPECT_EQ(Attempt().CurrentHeart(), 3);
  Manager().LoadLevelFromFileForEditing(Write(FourFree()));
  // The four pieces cover only 8 of the 36 cells, so the count shows that empty cells get a marker
  // too.
  EXPECT_EQ(Loader().SpawnedTiles().size(), 36u);
  EXPECT_FALSE(rig.puzzlePlayer->IsPuzzleActive);
}

TEST_F(GameplayManagerTest, PauseAndResumeSwitchTapInput) {
  Play(FourFree());
  Manager().PauseLevel();
  Tap(*PieceAt(0));
  EXPECT_FALSE(PieceAt(0)->IsMoving());
  Manager().ResumeLevel();
  // The same free piece is tapped again, so only the resume can explain the different result.
  Tap(*PieceAt(0));
  EXPECT_TRUE(PieceAt(0)->IsMoving());
}

TEST(GameplayEventLogTest, LinesAreNameThenKeyValuePairs) {
  // The pairs appear in the order given, separated by single spaces.
  EXPECT_EQ(TolpaArrow::GameplayEventLog::Line("level_start", {{"level", 1}, {"pieces", 4}}),
            "event: level_start level=1 pieces=4");
  EXPECT_EQ(TolpaArrow::GameplayEventLog::Line("level_fail", {{"level", 12}}), "event: level_fail level=12");
}

}  // namespace
}  // namespace GameplayTests
