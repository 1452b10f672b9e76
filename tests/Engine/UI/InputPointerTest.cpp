// Pointers from the engine's input: the mouse and touches reach the UI, and presses it takes are claimed.
#include <gtest/gtest.h>

#include "Engine/Input/Input.h"
#include "UiTest.h"

namespace {

using Engine::Input;
using UiTesting::UiTest;

class UiInputPointerTest : public UiTest {
 protected:
  // The base SetUp has to run first, since the button needs its canvas. Input injected in these
  // tests then travels the same way as in the game.
  void SetUp() override {
    UiTest::SetUp();
    ui().Events().SetPointerSource(nullptr);  // the engine's input
    MakeButton("button", {0, 0}, {200, 100}, clicks);
  }
  int clicks = 0;
};

TEST_F(UiInputPointerTest, MouseClickOnAButtonIsClaimedFromTheGame) {
  // The claim is checked while the button is still held, because the game has to know before the
  // release.
  Input::InjectPointerDown(At({0, 0}));
  Step();
  EXPECT_TRUE(Input::IsTouchClaimed(Input::MOUSE_TOUCH_ID));
  EXPECT_TRUE(Engine::UI::EventSystem::PointerConsumed(Input::MOUSE_TOUCH_ID));
  Input::InjectPointerUp(At({0, 0}));
  Step();
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiInputPointerTest, TouchesBesideTheUiAreLeftToTheGame) {
  Input::InjectTouchDown(3, At({0, 400}));
  Step();
  EXPECT_FALSE(Input::IsTouchClaimed(3));
  EXPECT_FALSE(Engine::UI::EventSystem::PointerConsumed(3));
  Input::InjectTouchUp(3, At({0, 400}));
  // Touch 4 begins and ends with no frame between, on the button, and must still give its one
  // click. Touch 3 ends in the same batch, beside it.
  Input::InjectTouchDown(4, At({10, 0}));
  Input::InjectTouchUp(4, At({10, 0}));
  StepFrames(3);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiInputPointerTest, CancelledTouchDoesNotClick) {
  Input::InjectTouchDown(2, At({0, 0}));
  Step();
  // The touch is still on the button when it is cancelled, so the missing click is due to the
  // cancel, which also ends the UI's hold on the pointer.
  Input::InjectCancelAll();
  StepFrames(2);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(Engine::UI::EventSystem::PointerConsumed(2));
}

TEST_F(UiInputPointerTest, HoveringMouseHighlights) {
  auto* button = canvas->GetNode()->Find("button")->GetComponent<Engine::UI::Button>();
  // The pointer moves without a press, so the state can come from hovering alone.
  Input::InjectPointerMove(At({0, 0}));
  Step();
  EXPECT_EQ(button->State(), Engine::UI::SelectionState::Highlighted);
  Input::InjectPointerMove(At({0, 500}));
  Step();
  EXPECT_EQ(button->State(), Engine::UI::SelectionState::Normal);
}

}  // namespace
