// Drag and pinch gestures on recorded touch sequences, over a board seen by a tilted camera.
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "Engine/Core/Node.h"
#include "Engine/Input/DragTranslate.h"
#include "Engine/Input/Gesture.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/PinchScale.h"
#include "Engine/Input/ScaleConstraint.h"
#include "Engine/Render/Camera.h"

namespace {

using Engine::Gesture;
using Engine::Input;

// Plays finger, mouse and wheel input at a board lying flat below a tilted camera, and compares
// how far the board moved or grew with values worked out separately. SetUp places the camera at
// (0, 14, -9) looking at the origin and the board's plane at y = 0.5. The helpers inject input and
// then step frames, since the gesture components act on a frame's touches. OnBoard turns screen
// points into points of that plane, so expected movements come from the same camera the gesture
// uses.
class GestureTest : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto* cameraNode = Engine::Node::Create("Camera");
    cameraNode->SetPosition({0, 14, -9});
    cameraNode->LookAt({0, 0, 0});
    camera = cameraNode->AddComponent<Engine::Camera>();
    camera->fieldOfView = 35;
    board = Engine::Node::Create("Board");
    board->SetPosition({0, 0.5f, 0});
  }
  // The world point of the board's plane under a screen point.
  glm::vec3 OnBoard(glm::vec2 screen) {
    // The result is dereferenced unchecked, so pass a screen point whose ray meets the plane. The
    // board's current height sets that plane; a drag keeps the height, so values taken before and
    // after one agree.
    return *Gesture::ScreenToPlane(*camera, screen, board->Position(), {0, 1, 0});
  }
  // Plays one finger from `from` to `to` in `steps` moves, one frame each.
  void Drag(int finger, glm::vec2 from, glm::vec2 to, int steps) {
    // The press gets a frame of its own, so the touch has begun before the first move arrives.
    Input::InjectTouchDown(finger, from);
    Step();
    for (int i = 1; i <= steps; ++i) {
      // Counting from 1 makes the last move land exactly on the end point. From (300, 800) to
      // (420, 650) in 6 steps, each move is 20 right and 25 down.
      Input::InjectTouchMove(finger, from + (to - from) * (static_cast<float>(i) / steps));
      Step();
    }
    Input::InjectTouchUp(finger, to);
    // One frame shows the touch as ended, the next no longer has it, so a following gesture starts
    // clean.
    StepFrames(2);
  }
  // Two fingers either side of `centre`, from half-spread `from` to `to`.
  void Pinch(glm::vec2 centre, float from, float to, int steps) {
    Input::InjectTouchDown(1, centre - glm::vec2(from, 0));
    Input::InjectTouchDown(2, centre + glm::vec2(from, 0));
    Step();
    for (int i = 1; i <= steps; ++i) {
      // The spread grows evenly: 50 to 75 in 5 steps gives halves of 55, 60, 65, 70 and 75. The
      // ratios of successive frames multiply to 75 / 50 = 1.5.
      const float half = from + (to - from) * (static_cast<float>(i) / steps);
      Input::InjectTouchMove(1, centre - glm::vec2(half, 0));
      Input::InjectTouchMove(2, centre + glm::vec2(half, 0));
      Step();
    }
    Input::InjectTouchUp(1, centre - glm::vec2(to, 0));
    Input::InjectTouchUp(2, centre + glm::vec2(to, 0));
    StepFrames(2);
  }

  Engine::Camera* camera = nullptr;
  Engine::Node* board = nullptr;
};

TEST_F(GestureTest, AOneFingerDragMovesTheBoardByTheFingersWorldMovement) {
  board->AddComponent<Engine::DragTranslate>();
  const glm::vec2 from{300, 800}, to{420, 650};
  // Under perspective a pixel covers different distances across the board, so the expectation is a
  // difference of two plane points, not a fixed scale.
  const glm::vec3 expected = OnBoard(to) - OnBoard(from);
  const glm::vec3 start = board->Position();
  Drag(1, from, to, 6);
  const glm::vec3 moved = board->Position() - start;
  EXPECT_NEAR(moved.x, expected.x, 1e-3f);
  EXPECT_NEAR(moved.z, expected.z, 1e-3f);
  EXPECT_NEAR(moved.y, 0, 1e-5f);  // stays on its plane
  // Keeps the test from passing on a drag where both movements are close to zero.
  EXPECT_GT(glm::length(moved), 1.0f);
}

TEST_F(GestureTest, TwoFingersDragByTheirMeanMovementAndClaimedFingersAreIgnored) {
  board->AddComponent<Engine::DragTranslate>();
  Input::InjectTouchDown(1, {300, 600});
  Input::InjectTouchDown(2, {400, 600});
  Step();
  Input::InjectTouchMove(1, {300, 700});  // one finger moves 100, the other stays: a 50 mean
  Step();
  const glm::vec3 afterOne = board->Position();
  // The mean of the fingers goes from (350, 600) to (350, 650), so the expected move lies between
  // those two centres.
  const glm::vec3 expected = OnBoard({350, 650}) - OnBoard({350, 600});
  EXPECT_NEAR(afterOne.z - 0, expected.z, 1e-3f);

  Input::ClaimTouch(1);
  Input::ClaimTouch(2);
  Input::InjectTouchMove(1, {300, 900});
  Step();
  // Exact equality: once both fingers are claimed, the 200 pixel move must leave no trace at all.
  EXPECT_EQ(board->Position(), afterOne);
}

TEST_F(GestureTest, DampingSpreadsTheMoveOverFramesAndInertiaCarriesItOn) {
  auto* drag = board->AddComponent<Engine::DragTranslate>();
  drag->damping = 10;
  Input::InjectTouchDown(1, {360, 640});
  Step();
  Input::InjectTouchMove(1, {360, 740});
  Step();
  const float full = (OnBoard({360, 740}) - OnBoard({360, 640})).z;
  const float first = board->Position().z;
  // The first frame must cover a part of the way, neither nothing nor the whole jump; the bounds
  // are wide so that the exact smoothing curve is not pinned.
  EXPECT_GT(first, 0.05f * full);
  EXPECT_LT(first, 0.5f * full);
  StepFrames(60);
  EXPECT_NEAR(board->Position().z, full, 0.01f * std::abs(full));
  Input::InjectTouchUp(1, {360, 740});
  StepFrames(2);

  // With inertia, a release mid-motion lets the board glide past where the finger left it.
  board->SetPosition({0, 0.5f, 0});
  drag->inertia = 0.9f;
  // One single move before the release leaves much of the damped motion still to come when the
  // finger lifts.
  Drag(3, {360, 640}, {360, 740}, 1);
  const float atRelease = (OnBoard({360, 740}) - OnBoard({360, 640})).z;
  StepFrames(120);
  // The margin of a fifth matters: merely finishing the damped move would reach the finger's
  // distance and no more.
  EXPECT_GT(board->Position().z, atRelease * 1.2f);
}

TEST_F(GestureTest, APinchScalesByTheFingersSpreadWithinTheBounds) {
  auto* bounds = board->AddComponent<Engine::ScaleConstraint>();
  bounds->minimumScale = glm::vec3(0.4f);
  bounds->maximumScale = glm::vec3(5.0f);
  board->AddComponent<Engine::PinchScale>();
  board->SetLocalScale(glm::vec3(2));

  Pinch({360, 640}, 50, 75, 5);
  EXPECT_NEAR(board->LocalScale().x, 3.0f, 1e-3f);
  EXPECT_NEAR(board->LocalScale().z, 3.0f, 1e-3f);
  Pinch({360, 640}, 50, 200, 5);  // four times would pass the maximum
  // 3 times 4 would be 12, so the upper bound holds it at 5.
  EXPECT_NEAR(board->LocalScale().x, 5.0f, 1e-4f);
  Pinch({360, 640}, 200, 10, 8);  // a twentieth would pass the minimum
  // 5 times 10 / 200 would be 0.25, so the lower bound holds it at 0.4.
  EXPECT_NEAR(board->LocalScale().x, 0.4f, 1e-4f);
  // Back from the bound at once: nothing of the overshoot was saved up.
  Pinch({360, 640}, 50, 100, 2);
  // Doubling starts from the bounded 0.4, not from the 0.25 that was asked for, and gives 0.8.
  EXPECT_NEAR(board->LocalScale().x, 0.8f, 1e-3f);
}

TEST_F(GestureTest, TheWheelPinchesOnADesktopAndARelativePinchKeepsThePointUnderItInPlace) {
  auto* pinch = board->AddComponent<Engine::PinchScale>();
  pinch->wheelSensitivity = 0.25f;
  pinch->relative = true;
  const glm::vec2 pointer{200, 500};
  const glm::vec3 under = OnBoard(pointer);
  const glm::vec3 local = board->InverseTransformPoint(under);
  Input::InjectPointerMove(pointer);
  Input::InjectWheel({0, 2});
  Step();
  // Wheel steps multiply: two steps at 0.25 give 1.25 * 1.25 = 1.5625, not 1.5.
  EXPECT_NEAR(board->LocalScale().x, 1.5625f, 1e-4f);
  // The same local point is mapped back after scaling. Growing about the board's own origin would
  // have shifted it, so the pinch has to move the board as well.
  const glm::vec3 stays = board->TransformPoint(local);
  EXPECT_NEAR(stays.x, under.x, 1e-3f);
  EXPECT_NEAR(stays.z, under.z, 1e-3f);
}

TEST_F(GestureTest, GestureMeasuresOfTouchSets) {
  const Engine::Touch spread[] = {{1, {100, 0}, {-10, 0}, Engine::TouchPhase::Moved, false},
                                  {2, {300, 0}, {10, 0}, Engine::TouchPhase::Moved, false}};
  EXPECT_EQ(Gesture::ScreenCenter(spread), glm::vec2(200, 0));
  EXPECT_EQ(Gesture::ScreenDelta(spread), glm::vec2(0, 0));
  // Subtracting the deltas puts the fingers at 110 and 290 a frame earlier, a spread of 180
  // against 200 now.
  EXPECT_FLOAT_EQ(Gesture::PinchRatio(spread), 200.0f / 180.0f);
  // A single touch has no spread, so the ratio is the neutral 1.
  EXPECT_EQ(Gesture::PinchRatio(std::span<const Engine::Touch>(spread, 1)), 1.0f);
  // Negative damping means no smoothing: the whole distance is covered at once. With no time
  // elapsed, as in the last case, nothing is.
  EXPECT_EQ(Gesture::DampenFactor(-1, 0.016f), 1.0f);
  EXPECT_NEAR(Gesture::DampenFactor(10, 0.1f), 1 - std::exp(-1.0f), 1e-6f);
  EXPECT_EQ(Gesture::DampenFactor(10, 0), 0.0f);
}

TEST_F(GestureTest, AScaleConstraintBoundsEveryAxis) {
  auto* bounds = board->AddComponent<Engine::ScaleConstraint>();
  bounds->minimumScale = {1, 1, 1};
  bounds->maximumScale = {2, 4, 2};
  EXPECT_EQ(bounds->Clamp({0.5f, 3, 9}), glm::vec3(1, 3, 2));
  // One factor serves all axes, so the tightest bound decides: x and z stop at 2 although y could
  // grow to 4.
  EXPECT_EQ(bounds->ClampFactor({1, 1, 1}, 3), 2.0f);
  EXPECT_EQ(bounds->ClampFactor({1, 1, 1}, 0.5f), 1.0f);
  bounds->maximum = false;
  EXPECT_EQ(bounds->ClampFactor({1, 1, 1}, 3), 3.0f);
  board->SetLocalScale({0.2f, 0.2f, 0.2f});
  Step();
  // The component also corrects a scale set directly, on the next frame and without a pinch.
  EXPECT_EQ(board->LocalScale(), glm::vec3(1, 1, 1));
}

}  // namespace
