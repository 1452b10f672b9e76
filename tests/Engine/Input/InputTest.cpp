// Input on the stepped clock: touch phases and deltas, the mouse as touch 0, key edges, claims.
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "Engine/Input/Input.h"

namespace {

using Engine::Input;
using Engine::KeyCode;
using Engine::TouchPhase;

// Injects raw touches, pointer events, keys, text and wheel turns, steps the frame loop, and
// checks what Input reports for that frame. Injected events wait until the next Step, and some
// wait longer: a press and its release are spread over successive frames so that game code polling
// once a frame sees both. Down and up edges, typed text and wheel movement last one frame, while
// held keys and touches persist until released or cancelled. The order of injections and the
// number of steps are therefore what each test is about.
class InputTest : public TestSupport::EngineTest {
 protected:
  TouchPhase PhaseOf(int id) { return Input::FindTouch(id)->phase; }
};

TEST_F(InputTest, ATouchBeginsMovesStaysAndEndsOneFrameEach) {
  Input::InjectTouchDown(1, {100, 100});
  Step();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  // A new touch has no earlier position to differ from, so its first delta is zero.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0, 0));

  Input::InjectTouchMove(1, {110, 95});
  Input::InjectTouchMove(1, {120, 90});  // moves within a frame add up
  Step();
  EXPECT_EQ(PhaseOf(1), TouchPhase::Moved);
  // Both moves count against the position of the frame before: (120, 90) - (100, 100).
  EXPECT_EQ(Input::FindTouch(1)->deltaPosition, glm::vec2(20, -10));

  Step();
  EXPECT_EQ(PhaseOf(1), TouchPhase::Stationary);
  EXPECT_EQ(Input::FindTouch(1)->deltaPosition, glm::vec2(0, 0));

  // The release brings a new position, so the last frame still has a movement: 125 - 120 = 5.
  Input::InjectTouchUp(1, {125, 90});
  Step();
  EXPECT_EQ(PhaseOf(1), TouchPhase::Ended);
  EXPECT_EQ(Input::FindTouch(1)->deltaPosition, glm::vec2(5, 0));
  Step();
  EXPECT_EQ(Input::TouchCount(), 0);
  // An ended touch is gone a frame later, and asking by an index past the count throws.
  EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST_F(InputTest, ASecondChangeOfOneTouchInAFrameWaitsForTheNextFrame) {
  // Press, move and release all before one frame: the press shows on its own first, then the
  // move and the release come together (a finger may move and lift between two frames).
  Input::InjectTouchDown(2, {10, 10});
  Input::InjectTouchMove(2, {30, 10});
  Input::InjectTouchUp(2, {30, 10});
  Step();
  EXPECT_EQ(PhaseOf(2), TouchPhase::Began);
  Step();
  EXPECT_EQ(PhaseOf(2), TouchPhase::Ended);
  // The move from 10 to 30 is reported along with the release, so no distance is lost by sharing
  // the frame.
  EXPECT_EQ(Input::FindTouch(2)->deltaPosition, glm::vec2(20, 0));
  // A release right after a press waits too, so the press is never lost.
  Input::InjectPointerDown({1, 1});
  Input::InjectPointerUp({1, 1});
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, ThePrimaryMouseButtonIsTouchZeroAndHasItsOwnEdges) {
  Input::InjectPointerDown({50, 60});
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  ASSERT_EQ(Input::TouchCount(), 1);
  // GetTouch takes a place in the list, while fingerId identifies the pointer; the two need not be
  // equal for other touches.
  EXPECT_EQ(Input::GetTouch(0).fingerId, Input::MOUSE_TOUCH_ID);
  EXPECT_EQ(Input::MousePosition(), glm::vec2(50, 60));

  Input::InjectPointerMove({80, 60});
  Step();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(30, 0));

  Input::InjectPointerUp({80, 60});
  Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

  // Other buttons and plain moves make no touch.
  Step();
  Input::InjectPointerMove({5, 5});
  Input::InjectPointerDown({5, 5}, 1);
  Step();
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_EQ(Input::MousePosition(), glm::vec2(5, 5));
}

TEST_F(InputTest, KeysHaveDownAndUpEdgesForOneFrame) {
  Input::InjectKeyDown(KeyCode::Space);
  // Sent before any frame, yet held back: the first Step shows the key as down and held, the
  // second as released.
  Input::InjectKeyUp(KeyCode::Space);
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  EXPECT_TRUE(Input::AnyKeyDown());
  Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  Step();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
  // A held key repeating does not make new edges.
  Input::InjectKeyDown(KeyCode::G);
  Step();
  // No release came in between, so this is a repeat: the key stays held without a second down
  // edge.
  Input::InjectKeyDown(KeyCode::G);
  Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::G));
  EXPECT_TRUE(Input::GetKey(KeyCode::G));
}

TEST_F(InputTest, TypedTextAndKeysArriveInTheirOrderNeverMixedInOneFrame) {
  // "ab", Backspace, "c" typed within one frame: each part gets a frame of its own, so a field ends with "ac".
  Input::InjectText("ab");
  Input::InjectKeyDown(KeyCode::Backspace);
  Input::InjectKeyUp(KeyCode::Backspace);
  Input::InjectText("c");
  Step();
  // The four queued parts take four frames: "ab", Backspace down, Backspace up, then "c".
  EXPECT_EQ(Input::TypedText(), "ab");
  // The typing queries serve text fields; they see keys even when the game's own queries are shut
  // off.
  EXPECT_FALSE(Input::GetTypingKeyDown(KeyCode::Backspace));
  Step();
  EXPECT_EQ(Input::TypedText(), "");
  EXPECT_TRUE(Input::GetTypingKeyDown(KeyCode::Backspace));
  Step();
  EXPECT_TRUE(Input::GetTypingKeyUp(KeyCode::Backspace));
  Step();
  EXPECT_EQ(Input::TypedText(), "c");
  Step();
  EXPECT_EQ(Input::TypedText(), "");
}

TEST_F(InputTest, WhileATextFieldHasTheKeyboardTheGameReadsNoKeys) {
  // The flag says whether this holder takes the keyboard or lets go of it.
  Input::TakeKeyboard(Input::KeyboardHolder::UiTextField, true);
  Input::InjectKeyDown(KeyCode::C);
  Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::C));
  EXPECT_FALSE(Input::GetKey(KeyCode::C));
  EXPECT_FALSE(Input::AnyKeyDown());
  EXPECT_TRUE(Input::GetTypingKeyDown(KeyCode::C));
  // Either holder keeps it; the game has its keys back when both let go.
  Input::TakeKeyboard(Input::KeyboardHolder::DeveloperOverlay, true);
  Input::TakeKeyboard(Input::KeyboardHolder::UiTextField, false);
  // There is no Step between these calls: a change of holder takes effect at once on what the game
  // reads.
  EXPECT_FALSE(Input::GetKey(KeyCode::C));
  Input::TakeKeyboard(Input::KeyboardHolder::DeveloperOverlay, false);
  // The key was not released meanwhile, so it reads as held as soon as the last holder lets go.
  EXPECT_TRUE(Input::GetKey(KeyCode::C));
}

TEST_F(InputTest, TheWheelCountsForOneFrame) {
  Input::InjectWheel({0, 1});
  Input::InjectWheel({0, 2});
  Step();
  // Turns within one frame add up: 1 + 2 = 3.
  EXPECT_EQ(Input::MouseScrollDelta(), glm::vec2(0, 3));
  Step();
  EXPECT_EQ(Input::MouseScrollDelta(), glm::vec2(0, 0));
}

TEST_F(InputTest, LosingFocusCancelsTouchesAndReleasesKeys) {
  Input::InjectTouchDown(1, {1, 1});
  Input::InjectKeyDown(KeyCode::Z);
  Input::InjectPointerDown({2, 2});
  Step();
  Input::InjectCancelAll();
  Step();
  // Touches end as cancelled, not ended, so code can tell an interruption from a real release.
  // Keys and mouse buttons have no such state and get an ordinary up edge.
  EXPECT_EQ(PhaseOf(1), TouchPhase::Cancelled);
  // 0 is the mouse's touch, made by the pointer press above.
  EXPECT_EQ(PhaseOf(0), TouchPhase::Cancelled);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Z));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  Step();
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, AClaimedTouchStaysClaimedUntilItEnds) {
  Input::InjectTouchDown(1, {1, 1});
  Step();
  Input::ClaimTouch(1);
  Step();
  EXPECT_TRUE(Input::IsTouchClaimed(1));
  EXPECT_TRUE(Input::GetTouch(0).claimed);
  Input::InjectTouchUp(1, {1, 1});
  // One frame ends the touch and one drops it. The claim goes with it, so the same id pressed
  // again starts out unclaimed.
  StepFrames(2);
  Input::InjectTouchDown(1, {1, 1});
  Step();
  EXPECT_FALSE(Input::IsTouchClaimed(1));
}

TEST_F(InputTest, KeyNamesFollowSdlsNames) {
  struct Case {
    const char* name;
    KeyCode key;
  } cases[] = {{"Space", KeyCode::Space}, {"escape", KeyCode::Escape}, {"G", KeyCode::G},
               {"k", KeyCode::K},         {"Return", KeyCode::Return}, {"Left Shift", KeyCode::LeftShift},
               {"7", KeyCode::Alpha7},    {"F5", KeyCode::F5}};
  // Letter case doesn't matter when looking a name up: "escape" and "k" are found too, while
  // KeyName gives back the capital form.
  for (const auto& c : cases) EXPECT_EQ(Engine::KeyFromName(c.name), c.key) << c.name;
  EXPECT_FALSE(Engine::KeyFromName("Hyper"));
  EXPECT_FALSE(Engine::KeyFromName(""));
  EXPECT_EQ(Engine::KeyName(KeyCode::C), "C");
}

}  // namespace
