// Node transform shortcuts: moves, one-axis moves, scales and rotations through whole turns.
#include <glm/gtc/epsilon.hpp>

#include "EngineTest.h"
#include "Engine/Core/MathUtil.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Tween/NodeTweens.h"
#include "Engine/Tween/Tweens.h"

namespace {

using Engine::Ease;
using Engine::Node;

// Checks the tweens that drive a node's transform. Each test starts one or more of them on a fresh
// node, steps the clock by fixed frames, and compares the position, scale or angles on the way and
// at the end. Linear easing is set wherever a halfway value is checked, so that it is the plain
// average of start and end. Values on the way are compared with a tolerance, while some end values
// must match exactly.
bool Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) { return glm::all(glm::epsilonEqual(a, b, eps)); }

class NodeTweensTest : public TestSupport::EngineTest {
 protected:
  Node* node = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    node = Node::Create("node");
  }
};

TEST_F(NodeTweensTest, MovesAndScalesReachTheirEnds) {
  node->SetLocalPosition({1, 2, 3});
  Engine::TweenLocalMove(node, {5, 6, 7}, 0.5f).SetEase(Ease::Linear);
  Engine::TweenScale(node, 2.0f, 0.5f).SetEase(Ease::Linear);
  StepSeconds(0.25);
  // Halfway from (1, 2, 3) to (5, 6, 7), and from scale 1 to 2.
  EXPECT_TRUE(Near(node->LocalPosition(), {3, 4, 5}));
  EXPECT_TRUE(Near(node->LocalScale(), glm::vec3(1.5f)));
  StepSeconds(0.25);
  EXPECT_EQ(node->LocalPosition(), glm::vec3(5, 6, 7));
  EXPECT_EQ(node->LocalScale(), glm::vec3(2));
}

TEST_F(NodeTweensTest, MoveXLeavesTheOtherAxesToOtherTweens) {
  Engine::TweenLocalMoveX(node, 10, 1.0f).SetEase(Ease::Linear);
  Engine::TweenLocalMoveY(node, -4, 0.5f).SetEase(Ease::Linear);
  StepSeconds(0.5);
  // Both tweens write the same position, yet each leaves the other's axis alone: x is half done
  // while y has arrived.
  EXPECT_TRUE(Near(node->LocalPosition(), {5, -4, 0}));
  StepSeconds(0.5);
  EXPECT_TRUE(Near(node->LocalPosition(), {10, -4, 0}));
}

TEST_F(NodeTweensTest, WorldMoveUnderAScaledParent) {
  Node* parent = Node::Create("parent");
  parent->SetLocalScale(glm::vec3(2));
  node->SetParent(parent, false);
  Engine::TweenMove(node, {4, 0, 0}, 0.5f);
  StepSeconds(0.5);
  EXPECT_TRUE(Near(node->Position(), {4, 0, 0}));
  // The target is in world space; under a parent of scale 2, world x = 4 is local x = 2.
  EXPECT_TRUE(Near(node->LocalPosition(), {2, 0, 0}));
}

TEST_F(NodeTweensTest, RotationThroughAWholeTurnAboutZ) {
  node->SetLocalEulerAngles({0, 0, 30});
  // The angle is read back from the node, so that the target is one whole turn from what the node
  // reports.
  const float z = node->LocalEulerAngles().z;
  Engine::TweenLocalRotate(node, {0, 0, z + 360}, 0.3f, Engine::RotateMode::FastBeyond360).SetEase(Ease::Linear);
  float turned = 0;
  float last = z;
  for (int frame = 0; frame < 18; ++frame) {
    Step();
    const float now = node->LocalEulerAngles().z;
    // A step across the seam, say from 350 to 10, differs by -340 and wraps to 20. This holds as
    // long as a frame turns less than half a circle.
    turned += Engine::WrapDegrees(now - last);
    last = now;
  }
  EXPECT_NEAR(turned, 360.0f, 0.1f);  // it went all the way round, in steps of 20 degrees
  EXPECT_NEAR(node->LocalEulerAngles().z, 30.0f, 1e-2f);
}

TEST_F(NodeTweensTest, FastRotationTakesTheShortWayRound) {
  node->SetLocalEulerAngles({0, 0, 350});
  Engine::TweenLocalRotate(node, {0, 0, 10}, 0.5f).SetEase(Ease::Linear);
  StepSeconds(0.25);
  // Halfway from 350 to 10 is 0, which may also read as just under 360; wrapping brings both
  // readings close to zero.
  EXPECT_NEAR(Engine::WrapDegrees(node->LocalEulerAngles().z + 1e-3f), 0.0f, 0.05f);
  StepSeconds(0.25);
  EXPECT_NEAR(node->LocalEulerAngles().z, 10.0f, 1e-2f);
}

TEST_F(NodeTweensTest, KillTargetOnTheNodeStopsItsTransformTweens) {
  Engine::TweenLocalMove(node, {1, 0, 0}, 1.0f);
  Engine::TweenScale(node, 3.0f, 1.0f);
  // Both tweens count as the node's own. No step has run, so the node keeps its first position and
  // scale.
  EXPECT_EQ(Engine::Tweens::KillTarget(node), 2);
  StepSeconds(1);
  EXPECT_EQ(node->LocalPosition(), glm::vec3(0));
  EXPECT_EQ(node->LocalScale(), glm::vec3(1));
}

}  // namespace
