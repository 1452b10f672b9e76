// The rate-us card: the stars, what a rating leads to, the review flow through the store stand-ins, and
// the home path's rule of when it opens.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "SettingsTest.h"
#include "TolpaArrow/Runtime/CoreSystem/Configurations.h"
#include "TolpaArrow/Runtime/CoreSystem/RemoteConfigCollection.h"
#include "TolpaArrow/Runtime/UISystem/Settings/RateUsPanel.h"
#include "TolpaArrow/Runtime/UISystem/Settings/RateUsRule.h"
#include "TolpaArrow/Runtime/UISystem/Theme.h"

namespace TolpaArrow {
namespace {

using Platform::EReviewErrorCode;
using Platform::LogKind;

class RateUsPanelTest : public SettingsTests::SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    panel = RateUsPanel::Create(*canvas->GetNode());
  }
  bool Open() const { return panel->GetNode()->ActiveSelf(); }
  // Stars are numbered from 1, matching the rating they set.
  void ClickStar(int number) {
    panel->GetNode()->Find("Card/Star " + std::to_string(number))->GetComponent<Engine::UI::Button>()->Press();
  }
  std::string Lit() const {
    std::string stars;
    // Draws the row as text by comparing each sprite with the full star, so a rating of three
    // reads "***..".
    for (const auto& star : panel->starImages) stars += star->Sprite() == Theme::Sprites::STAR_FULL ? '*' : '.';
    return stars;
  }
  void Submit() { panel->GetNode()->Find("Card/Submit")->GetComponent<Engine::UI::Button>()->Press(); }

  RateUsPanel* panel = nullptr;
};

TEST_F(RateUsPanelTest, OpensWithFiveStarsAndEachStarSetsTheRating) {
  panel->OpenPanel();
  ASSERT_TRUE(Open());
  EXPECT_EQ(panel->currentRating, 5);
  EXPECT_EQ(Lit(), "*****");
  const std::vector<std::string> expected = {"*....", "**...", "***..", "****.", "*****"};
  // The card opens at five, so the first click has to put four stars out and the later ones light
  // them again one by one.
  for (int number = 1; number <= 5; ++number) {
    ClickStar(number);
    EXPECT_EQ(panel->currentRating, number);
    EXPECT_EQ(Lit(), expected[static_cast<std::size_t>(number - 1)]);
  }
}

TEST_F(RateUsPanelTest, FiveStarsGoToTheStoreReviewAndMarkThePlayerRated) {
  panel->OpenPanel();
  StepSeconds(0.5);
  Submit();
  EXPECT_TRUE(Player().rated);
  EXPECT_FALSE(Open()) << "hidden at once";
  // The card is already inactive here, so the review has to go on without it. The request and the
  // launch each need frames to be answered.
  StepFrames(3);
  EXPECT_EQ(store->clientsCreated, 1);
  EXPECT_EQ(store->requests, 1);
  EXPECT_EQ(store->launches, 1);
  EXPECT_EQ(store->launchedToken, "review-1") << "the launch gets what the request granted";
  EXPECT_TRUE(log.Has(LogKind::Info, "In_App_Review - Platform.FakeStoreReview"));
  EXPECT_NE(LastToast(), RateUsPanel::THANKS_TOAST);
}

TEST_F(RateUsPanelTest, FewerStarsThankThePlayerWithoutTheStoreAndAlsoMarkRated) {
  for (int stars = 1; stars <= 4; ++stars) {
    SCOPED_TRACE(stars);
    // Without this the second round would fail, because OpenPanel refuses a player who has already
    // rated.
    Player().rated = false;
    panel->OpenPanel();
    ClickStar(stars);
    Submit();
    EXPECT_TRUE(Player().rated);
    EXPECT_FALSE(Open());
    EXPECT_EQ(LastToast(), "Thanks for your feedback!");
  }
  // Gives a wrongly started review time to show up before the zero is checked.
  StepFrames(3);
  EXPECT_EQ(store->requests, 0) << "a rating of 1 to 4 never reaches the store";
  panel->OpenPanel();
  EXPECT_FALSE(Open()) << "never again once rated";
}

TEST_F(RateUsPanelTest, RateAndReviewAsksTheStoreAndLeavesThePanelFreeToOpen) {
  panel->RateAndReview();
  StepFrames(3);
  EXPECT_EQ(store->launches, 1);
  // Unlike Submit, this way to the store does not mark the player as rated, so the card can still
  // open.
  EXPECT_FALSE(Player().rated);
  panel->OpenPanel();
  EXPECT_TRUE(Open());
}

TEST_F(RateUsPanelTest, AStepThatFailsIsLoggedByItsCodeAndEndsTheFlow) {
  struct Case {
    EReviewErrorCode request;
    EReviewErrorCode launch;
    int launches;
    const char* logged;
  };
  const Case cases[] = {{EReviewErrorCode::StoreNotFound, EReviewErrorCode::NoError, 0, "In_App_Review - StoreNotFound"},
                        {EReviewErrorCode::RequestFailed, EReviewErrorCode::NoError, 0, "In_App_Review - RequestFailed"},
                        {EReviewErrorCode::NoError, EReviewErrorCode::LaunchFailed, 1, "In_App_Review - LaunchFailed"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.logged);
    store->requestError = c.request;
    store->launchError = c.launch;
    // The store and the log are shared by the cases, so both are cleared to make the counts below
    // belong to this case alone.
    store->launches = 0;
    log.Clear();
    RateUsPanel::StartTheReview();
    StepFrames(4);
    // A failed request must stop the flow before the launch, giving 0, while a failing launch has
    // itself been tried and counts as 1.
    EXPECT_EQ(store->launches, c.launches);
    // Exactly one warning per run: a failed request does not lead to a second message from the
    // launch.
    EXPECT_EQ(log.Count(LogKind::Warning, "In_App_Review - "), 1);
    EXPECT_TRUE(log.Has(LogKind::Warning, c.logged));
  }
}

TEST_F(RateUsPanelTest, TheFlowWaitsForEachAnswerOfTheStore) {
  store->holdSteps = true;
  RateUsPanel::StartTheReview();
  // Ten frames are more than the three in which the other tests finish the whole flow, so a launch
  // that did not wait would be seen.
  StepFrames(10);
  EXPECT_EQ(store->requests, 1);
  EXPECT_EQ(store->launches, 0) << "no launch before the request is answered";
  // The held request is answered by hand with its own token, and the same token has to arrive at
  // the launch.
  store->lastStep->Finish(EReviewErrorCode::NoError, {"granted"});
  StepFrames(2);
  EXPECT_EQ(store->launchedToken, "granted");
}

TEST_F(RateUsPanelTest, OnTheDesktopTheStoreSaysItIsNotSupported) {
  Platform::StoreReview::SetFactory(nullptr);
  RateUsPanel::StartTheReview();
  StepFrames(3);
  EXPECT_TRUE(log.Has(LogKind::Info, "In_App_Review - Platform.DesktopStoreReview"));
  EXPECT_EQ(log.Messages(LogKind::Warning), std::vector<std::string>{"In_App_Review - NotSupported"});
}

TEST_F(RateUsPanelTest, TheHomePathOffersItAtFiveFifteenAndTwentyFiveUntilThePlayerRates) {
  auto& tunables = Configurations::remoteConfig();
  // The first offer comes at level 5 and the next ones every 10 levels: 5, 15, 25. The one after
  // that, 35, lies beyond the 30 levels visited.
  tunables.rateUsShowLevel.value = 5;
  tunables.rateUsLevelCooldown.value = 10;
  // One home-path visit per level: the rule decides, the panel refuses once rated.
  auto visits = [&](int upTo, bool rateWhenShown) {
    std::vector<int> shown;
    for (int level = 0; level <= upTo; ++level) {
      if (RateUsRule::IsOfferLevel(level)) panel->OpenPanel();
      if (!Open()) continue;
      shown.push_back(level);
      if (rateWhenShown) {
        Submit();
      } else {
        // Left open, the card would still count as shown at the next level, even if the rule
        // offers nothing there.
        panel->GetNode()->SetActive(false);  // closed without rating
      }
    }
    return shown;
  };
  EXPECT_EQ(visits(30, false), (std::vector<int>{5, 15, 25}));
  // The rule still picks 15 and 25, but the player rated at 5 and the panel refuses from then on.
  // The mark also outlasts this run, which the next line relies on.
  EXPECT_EQ(visits(30, true), (std::vector<int>{5}));
  EXPECT_EQ(visits(30, false), (std::vector<int>{})) << "never once rated";

  Player().rated = false;
  // A cooldown of zero means no repeats: of the 40 levels only the first offer at 5 remains.
  tunables.rateUsLevelCooldown.value = 0;
  EXPECT_EQ(visits(40, false), (std::vector<int>{5}));
}

}  // namespace
}  // namespace TolpaArrow
