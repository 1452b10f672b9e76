// The in-level screen on the stepped clock: hearts, the top row, the difficulty banner's blink and its
// restart, the booster buttons and their unlock table, the re-centre control's single hide, the difficulty
// of an attempt with neither a level file nor a record, and the one-shot tutorials.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Corvane/Runtime/UI/UIEffect.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "InLevelTest.h"
#include "TolpaArrow/Runtime/CoreSystem/Database.h"
#include "TolpaArrow/Runtime/GameplaySystem/LevelRuntimeData.h"
#include "TolpaArrow/Runtime/UISystem/Gameplay/ButtonBooster.h"
#include "TolpaArrow/Runtime/UISystem/Gameplay/DifficultBannerWarning.h"
#include "TolpaArrow/Runtime/UISystem/Gameplay/GameplayUIRules.h"
#include "TolpaArrow/Runtime/GameplaySystem/PuzzlePlayer.h"
#include "TolpaArrow/Runtime/UISystem/Gameplay/LevelTutorial.h"
#include "TolpaArrow/Runtime/UISystem/Gameplay/PinchTutorial.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/RectTransform.h"
#include "Platform/Storage/Prefs.h"
#include "TolpaArrow/Runtime/UISystem/Theme.h"

namespace {

using InLevelTests::InLevelTest;
using TolpaArrow::LevelDifficulty;

// Adds short readers for the banner, hearts and booster buttons to the in-level fixture. They go
// through the screen pointer, which Open() sets, so each test that uses them opens the screen
// first.
class InLevelScreenTest : public InLevelTest {
 protected:
  TolpaArrow::DifficultBannerWarning& Banner() const { return *screen->difficultBannerWarning.Get(); }
  float BannerAlpha() const { return Banner().GetComponent<Engine::UI::CanvasGroup>()->Alpha(); }
  bool BannerShown() const { return Banner().GetNode()->ActiveSelf(); }
  std::vector<std::string> HeartSprites() const {
    std::vector<std::string> sprites;
    // A destroyed or unset heart becomes "<gone>", so a comparison fails with a readable list
    // instead of dereferencing null.
    for (const auto& heart : screen->Hearts()) sprites.push_back(heart ? heart->Sprite() : "<gone>");
    return sprites;
  }
  // Returns null when no button has the type; the tests dereference the result at once, so they
  // rely on both the Hint and the Grid button existing even while hidden.
  Engine::Node* Booster(TolpaArrow::Booster::BoosterType type) const {
    for (const auto& button : screen->boosterButtons) {
      if (button && button->type == type) return button->GetNode();
    }
    return nullptr;
  }
};

TEST_F(InLevelScreenTest, TheHeartsFollowTheAttemptAndARevivefillsThemWithoutNewImages) {
  Open();
  const std::string full(TolpaArrow::Theme::Sprites::HEART_FULL), empty(TolpaArrow::Theme::Sprites::HEART_EMPTY);
  ASSERT_EQ(HeartSprites(), (std::vector<std::string>{full, full, full}));
  // A copy of the row's references, kept so that the last check can tell reused images from newly
  // created ones.
  const auto first = screen->Hearts();
  // No frame is stepped after the change: the row has to follow the attempt's heart count at once.
  // One heart left of three keeps the first image full and empties the other two.
  Attempt()->SetCurrentHeart(1);
  EXPECT_EQ(HeartSprites(), (std::vector<std::string>{full, empty, empty}));
  Attempt()->SetCurrentHeart(Attempt()->maxHeart);
  EXPECT_EQ(HeartSprites(), (std::vector<std::string>{full, full, full}));
  EXPECT_EQ(screen->Hearts(), first) << "the same images";
}

TEST_F(InLevelScreenTest, TheTopRowShowsFromTheThirdLevel) {
  Open();
  for (const int index : {0, 1, 2}) {
    SCOPED_TRACE(index);
    // The saved level and the loaded one are kept in step, and the loading panel must pass before
    // the row is read. Indices count from 0, so index 2 is the third level.
    Player().currentLevel = index;
    screen->LoadLevel(index);
    PassLoadingPanel();
    EXPECT_EQ(screen->topButtons->ActiveSelf(), index >= 2);
  }
}

// Six fades of 0.3 s make up the 1.8 s, alternately in and out, so the alpha peaks at 0.3 s and
// 0.9 s and is back at 0 at 0.6 s. An even number of fades leaves the banner transparent at the
// end.
TEST_F(InLevelScreenTest, TheBannerBlinksSixTimesInOnePointEightSecondsAndANewWarningRestartsIt) {
  Open();
  Banner().OnBannerWarningStart(LevelDifficulty::Hard);
  EXPECT_TRUE(BannerShown());
  EXPECT_EQ(Banner().warningText->GetText(), "Hard");
  // Checked before any step: starting a warning resets the alpha itself rather than waiting for
  // the first frame.
  EXPECT_NEAR(BannerAlpha(), 0, 0.01);
  StepSeconds(0.3);
  EXPECT_NEAR(BannerAlpha(), 1, 0.1) << "in";
  StepSeconds(0.3);
  EXPECT_NEAR(BannerAlpha(), 0, 0.1) << "out";
  StepSeconds(0.3);
  EXPECT_NEAR(BannerAlpha(), 1, 0.1) << "in again";

  // 0.9 s in: a new warning kills the running blink and runs its own full 1.8 s.
  Banner().OnBannerWarningStart(LevelDifficulty::Nightmare);
  EXPECT_EQ(Banner().warningText->GetText(), "Nightmare");
  EXPECT_NEAR(BannerAlpha(), 0, 0.01);
  // The first blink had 0.9 s left when it was replaced, so 1.7 s is well past its end but still
  // short of the second's 1.8 s. The next 0.15 s reaches 1.85 s and crosses it.
  StepSeconds(1.7);
  EXPECT_TRUE(BannerShown()) << "the first blink's end does not hide the second";
  StepSeconds(0.15);
  EXPECT_FALSE(BannerShown());
  EXPECT_NEAR(BannerAlpha(), 0, 0.01);

  // A Normal warning shows nothing, yet it still has to stop the blink already running; otherwise
  // the Super Hard banner would stay up over a normal level.
  Banner().OnBannerWarningStart(LevelDifficulty::SuperHard);
  Banner().OnBannerWarningStart(LevelDifficulty::Normal);
  EXPECT_FALSE(BannerShown());
  EXPECT_FALSE(Banner().IsBlinking());
}

TEST_F(InLevelScreenTest, TheDifficultyLabelNamesTheHigherDifficulties) {
  struct Case {
    LevelDifficulty difficulty;
    std::string label;
  };
  // Normal maps to an empty label rather than to its name.
  for (const Case& c : std::vector<Case>{{LevelDifficulty::Normal, ""},
                                         {LevelDifficulty::Hard, "Hard"},
                                         {LevelDifficulty::SuperHard, "Super Hard"},
                                         {LevelDifficulty::Nightmare, "Nightmare"}}) {
    EXPECT_EQ(TolpaArrow::GameplayUIRules::DifficultyLabel(c.difficulty), c.label);
  }
}

TEST_F(InLevelScreenTest, AnAttemptWithNeitherFileNorRecordIsNormal) {
  const TolpaArrow::Database& database = TolpaArrow::Database::Instance();
  // Past the onboarding levels, where a level file would decide.
  const int index = database.OnboardingCount() + 5;
  // Both optionals are empty, so nothing in the attempt carries a difficulty and the lookup has to
  // fall through to its default.
  const TolpaArrow::LevelRuntimeData bare(index, std::nullopt, 3, std::nullopt);
  EXPECT_EQ(TolpaArrow::GameplayUIRules::AttemptDifficulty(&database, bare), LevelDifficulty::Normal);
  // The database may be null as well; the answer is the same default.
  EXPECT_EQ(TolpaArrow::GameplayUIRules::AttemptDifficulty(nullptr, bare), LevelDifficulty::Normal);
}

TEST_F(InLevelScreenTest, BoosterButtonsShowFromTheirUnlockLevelAndHideWithoutAnEntry) {
  // The table is set before Open() because the buttons are set up while the screen opens. Type 0
  // is the Hint button, and the Grid button is left out on purpose.
  Tunables().boosterLevelShow.value = R"({"boosters":[{"boosterType":0,"levelUnlock":5}]})";
  Open(3);
  EXPECT_FALSE(Booster(TolpaArrow::Booster::BoosterType::Hint)->ActiveSelf()) << "level number 4";
  EXPECT_FALSE(Booster(TolpaArrow::Booster::BoosterType::Grid)->ActiveSelf()) << "no entry";
  EXPECT_TRUE(log.Has(Platform::LogKind::Info, "Booster config is null for type: Grid"));
  // Unlock levels are compared with the level number, which is the index plus one: index 3 is
  // level 4 and stays locked, index 4 is level 5 and unlocks. Setting up the buttons again is
  // enough; the level needn't be reloaded.
  Player().currentLevel = 4;
  screen->SetupButtonBooster();
  EXPECT_TRUE(Booster(TolpaArrow::Booster::BoosterType::Hint)->ActiveSelf()) << "level number 5";
}

TEST_F(InLevelScreenTest, TheBoostersShownStayCentredWhateverIsLocked) {
  const auto centreX = [](const Engine::Node* node) {
    return Engine::UI::RectTransform::Of(*node)->WorldBounds().Center().x;
  };
  Tunables().boosterLevelShow.value = R"({"boosters":[{"boosterType":0,"levelUnlock":1},{"boosterType":1,"levelUnlock":10}]})";
  Open(3);
  // The layout settles during a frame, so one is stepped after each change of the shown buttons
  // before positions are read.
  Step();
  Engine::Node* hint = Booster(TolpaArrow::Booster::BoosterType::Hint);
  Engine::Node* grid = Booster(TolpaArrow::Booster::BoosterType::Grid);
  ASSERT_TRUE(hint->ActiveSelf());
  ASSERT_FALSE(grid->ActiveSelf()) << "the grid is locked until level 10";
  const float middle = centreX(screen->boosterBox.Get());
  EXPECT_NEAR(middle, Engine::Screen::Width() / 2.0f, 0.5f);
  EXPECT_NEAR(centreX(hint), middle, 0.5f) << "the hint alone sits in the middle";

  // Index 9 is level number 10, the grid's unlock level.
  Player().currentLevel = 9;
  screen->SetupButtonBooster();
  Step();
  ASSERT_TRUE(grid->ActiveSelf());
  EXPECT_LT(centreX(grid), middle) << "the grid left of the hint";
  // Equal distances on either side of the middle mean that the pair is centred as a whole, not
  // just one of its buttons.
  EXPECT_NEAR(centreX(hint) - middle, middle - centreX(grid), 0.5f) << "the pair centred";
  // Centres further apart than a button's width show that the two don't overlap.
  EXPECT_GT(centreX(hint) - centreX(grid), Engine::UI::RectTransform::Of(*hint)->WorldBounds().width) << "apart";
}

TEST_F(InLevelScreenTest, AMalformedBoosterTableCountsAsNoEntry) {
  Tunables().boosterLevelShow.value = "{\"boosters\": [{\"boosterType\": ";
  // Level number 21 is high enough that the hint is hidden by the missing entry and not by a level
  // still to be reached.
  Open(20);
  EXPECT_FALSE(Booster(TolpaArrow::Booster::BoosterType::Hint)->ActiveSelf());
  EXPECT_TRUE(log.Has(Platform::LogKind::Error, "The booster unlock table is unreadable"));
  EXPECT_TRUE(log.Has(Platform::LogKind::Info, "Booster config is null for type: Hint"));
  // A table that becomes readable is read again at the next set-up.
  Tunables().boosterLevelShow.value = R"({"boosters":[{"boosterType":0,"levelUnlock":1}]})";
  screen->SetupButtonBooster();
  EXPECT_TRUE(Booster(TolpaArrow::Booster::BoosterType::Hint)->ActiveSelf());
}

// The board's centre is in view: a shown control is asked to hide once, and its hide runs to the end.
TEST_F(InLevelScreenTest, TheRecenterControlHidesOnceWhileTheCentreIsInView) {
  Open();
  // The rest of the test depends on this: with the centre out of view the control would have no
  // reason to hide.
  ASSERT_TRUE(manager->IsBoardCenterVisibleFromCamera());
  Corvane::Runtime::UI::UIEffect& effect = *screen->recenterButton.Get();
  EXPECT_FALSE(effect.GetNode()->ActiveSelf());
  StepFrames(3);
  EXPECT_FALSE(effect.GetNode()->ActiveSelf()) << "a hidden control stays hidden";
  // Forces the control on directly, so the next frame finds it shown with the centre in view and
  // has to start the hide.
  effect.GetNode()->SetActive(true);
  Step();
  EXPECT_TRUE(effect.IsHiding());
  // The hide gets its full duration and a little over. Were it started afresh on each frame, it
  // would never reach its end and the control would still be active.
  StepSeconds(TolpaArrow::Theme::DURATION_FAST + 0.1);
  EXPECT_FALSE(effect.GetNode()->ActiveSelf()) << "the hide was not restarted every frame";
}

TEST_F(InLevelScreenTest, TheIndicatorLinesMarkFollowsTheAttempt) {
  Open();
  EXPECT_FALSE(screen->indicatorActives->ActiveSelf());
  screen->ToggleIndicatorLines();
  // The mark is compared with the manager's own state right after the toggle, with no frame
  // between, and the next line pins that state to on.
  EXPECT_EQ(screen->indicatorActives->ActiveSelf(), manager->IsShowingIndicatorLines());
  EXPECT_TRUE(screen->indicatorActives->ActiveSelf());
  screen->ToggleIndicatorLines();
  EXPECT_FALSE(screen->indicatorActives->ActiveSelf());
}

TEST_F(InLevelScreenTest, EachTutorialShowsOncePerInstallationASecondAfterItsLevelLoads) {
  Open();
  TolpaArrow::LevelTutorial& tutorials = *screen->levelTutorial.Get();
  // The tests reach the hints by position: entry 0 is the tap hint and entry 1 the pinch hint, so
  // changing their order breaks them.
  ASSERT_EQ(tutorials.tutConfigs.size(), 2u);
  Engine::Node& tap = *tutorials.tutConfigs[0].tutorialObject.Get();
  EXPECT_FALSE(tap.ActiveSelf());
  // Looks 0.1 s before the delay ends, then 0.1 s after it, to pin the moment the hint appears.
  StepSeconds(TolpaArrow::LevelTutorial::SHOW_DELAY - 0.1);
  EXPECT_FALSE(tap.ActiveSelf());
  StepSeconds(0.2);
  EXPECT_TRUE(tap.ActiveSelf());
  // The key is stored once the hint has been shown, and it is what keeps the hint from showing
  // again. The test therefore needs a store without the key at its start.
  EXPECT_TRUE(Platform::Prefs::Store().HasKey(std::string(TolpaArrow::GameplayUI::TAP_TUTORIAL_KEY)));

  // The same level again: the hint has been seen.
  screen->LoadLevel(0);
  PassLoadingPanel();
  StepSeconds(TolpaArrow::LevelTutorial::SHOW_DELAY + 0.1);
  EXPECT_FALSE(tap.ActiveSelf());
}

TEST_F(InLevelScreenTest, TheTapHintGoesAwayOnceTheFirstPieceHasLeftAndStaysAwayThroughTheWin) {
  Open();
  StepSeconds(TolpaArrow::LevelTutorial::SHOW_DELAY + 0.1);
  Engine::Node& tap = *screen->levelTutorial->tutConfigs[0].tutorialObject.Get();
  ASSERT_TRUE(tap.ActiveSelf());
  StepSeconds(1);
  EXPECT_TRUE(tap.ActiveSelf()) << "up while no piece has left";
  // The level's one piece is tapped and runs off the board.
  Engine::FindFirstObjectOfType<TolpaArrow::PuzzlePlayer>()->OnArrowMoved.InvokeSafe();
  Step();
  EXPECT_FALSE(tap.ActiveSelf());
  // Long enough for the completion to bring up the success panel, which the next line requires;
  // without it the last check would prove nothing about the win.
  StepSeconds(1.5);  // the level completes and the success panel cross-fades in
  ASSERT_TRUE(Success().GetNode()->ActiveSelf());
  EXPECT_FALSE(tap.ActiveSelf()) << "not over the success panel's caption";
}

TEST_F(InLevelScreenTest, ThePinchHintGoesAwayOnceTheBoardIsPinched) {
  Open(TolpaArrow::GameplayUI::PINCH_TUTORIAL_LEVEL);
  StepSeconds(TolpaArrow::LevelTutorial::SHOW_DELAY + 0.1);
  Engine::Node& pinch = *screen->levelTutorial->tutConfigs[1].tutorialObject.Get();
  ASSERT_TRUE(pinch.ActiveSelf());
  Engine::Node& board = *pinch.GetComponent<TolpaArrow::PinchTutorial>()->board.Get();
  // No pointer input is sent: making the board 10% larger stands in for the pinch, and the hint
  // has to notice the changed scale within one frame.
  board.SetLocalScale(board.LocalScale() * 1.1f);
  Step();
  EXPECT_FALSE(pinch.ActiveSelf());
}

}  // namespace
