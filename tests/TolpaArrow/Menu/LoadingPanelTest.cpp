// The loading panel on the stepped clock: it shows, saves at once, runs its action after 500 ms of game
// time and hides; two uses in one frame save twice and each runs its action once; a panel gone during
// the wait runs nothing.
#include <stdexcept>

#include <gtest/gtest.h>

#include "Corvane/Runtime/UI/UIEffect.h"
#include "Engine/Animation/Puppet.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Time.h"
#include "MenuTest.h"
#include "TolpaArrow/Runtime/UISystem/LoadingPanel.h"

namespace TolpaArrow {
namespace {

// Steps the game clock past the loading panel's half-second wait and checks what has happened on
// each side of it. A call shows the panel and saves before it returns; the action and the hiding
// follow in later frames, and the returned task reports when that is over. Each call keeps its own
// wait and action, even when calls overlap on the same panel.
class LoadingPanelTest : public MenuTests::MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    panel = LoadingPanel::Create(*canvas->GetNode());
  }
  bool Shown() const { return panel->GetNode()->ActiveSelf(); }

  Engine::Ref<LoadingPanel> panel;
};

TEST_F(LoadingPanelTest, ShowsSavesWaitsHalfASecondRunsTheActionThenHides) {
  ASSERT_FALSE(Shown());
  int runs = 0;
  double ranAt = -1;
  const double start = Engine::Time::GameTimeAsDouble();
  Engine::Task<> task = panel->ShowLoadingPanel([&] {
    ++runs;
    ranAt = Engine::Time::GameTimeAsDouble() - start;
  });
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Saves(), 1) << "the save comes first";
  const auto* appear = panel->loadingGraphic->State()->Current(0).get();
  ASSERT_NE(appear, nullptr);
  EXPECT_EQ(appear->animation, LoadingPanel::APPEAR_ANIMATION);
  EXPECT_FALSE(appear->loop);

  // 0.45 s is just short of the wait; the 0.1 s after it goes just past, to 0.55 s.
  Wait(0.45);
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(task.IsDone());
  Wait(0.1);
  EXPECT_EQ(runs, 1);
  // The action can only run in a stepped frame, so it may land slightly off 0.5 s.
  EXPECT_NEAR(ranAt, 0.5, 1.5 * FRAME);
  EXPECT_TRUE(task.IsDone());
  EXPECT_TRUE(panel->GetComponent<Corvane::Runtime::UI::UIEffect>()->IsHiding());
  Wait(0.5);
  EXPECT_FALSE(Shown()) << "hidden once its fade is over";
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(Saves(), 1);
}

TEST_F(LoadingPanelTest, TwoUsesInOneFrameSaveTwiceAndEachRunsItsActionOnce) {
  int first = 0;
  int second = 0;
  Engine::Task<> a = panel->ShowLoadingPanel([&] { ++first; });
  Engine::Task<> b = panel->ShowLoadingPanel([&] { ++second; });
  // Checked before any frame is stepped: both saves happen inside the calls.
  EXPECT_EQ(Saves(), 2);
  Wait(1.5);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(a.IsDone());
  EXPECT_TRUE(b.IsDone());
  EXPECT_EQ(Saves(), 2);
  EXPECT_FALSE(Shown());
}

TEST_F(LoadingPanelTest, AUseStartedFromAnotherUsesActionRunsItsOwnSteps) {
  int inner = 0;
  // The outer action runs at about 0.5 s and starts a wait of its own, which ends at about 1 s. So
  // at 0.55 s there are two saves but no inner run. Neither returned task is kept, and the steps
  // run all the same.
  panel->ShowLoadingPanel([&] { panel->ShowLoadingPanel([&] { ++inner; }); });
  Wait(0.55);
  EXPECT_EQ(Saves(), 2);
  EXPECT_EQ(inner, 0);
  Wait(0.5);
  EXPECT_EQ(inner, 1);
}

TEST_F(LoadingPanelTest, WithoutAnActionItStillSavesAndHides) {
  Engine::Task<> task = panel->ShowLoadingPanel();
  Wait(1.2);
  EXPECT_TRUE(task.IsDone());
  EXPECT_EQ(Saves(), 1);
  EXPECT_FALSE(Shown());
}

TEST_F(LoadingPanelTest, APanelDestroyedDuringTheWaitRunsNothing) {
  int runs = 0;
  Engine::Task<> task = panel->ShowLoadingPanel([&] { ++runs; });
  // The task must still finish, so that a caller waiting on it isn't left hanging.
  Engine::DestroyImmediate(panel->GetNode());
  Wait(1);
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(task.IsDone());
  EXPECT_EQ(log.Count(Platform::LogKind::Error), 0);
}

TEST_F(LoadingPanelTest, AFailingActionIsLoggedAndThePanelStillHides) {
  panel->ShowLoadingPanel([] { throw std::runtime_error("broken level"); });
  Wait(1.2);
  EXPECT_TRUE(log.Has(Platform::LogKind::Exception, "broken level"));
  EXPECT_FALSE(Shown());
}

}  // namespace
}  // namespace TolpaArrow
