// Node hierarchy and transform.
#include <glm/gtc/epsilon.hpp>

#include "EngineTest.h"
#include "Engine/Core/MathUtil.h"
#include "Engine/Core/Runtime.h"

namespace {

using Engine::Node;

// Small node trees are built and read back to check world transforms, reparenting, Euler
// conversion and sibling order. No frame is stepped, so each result must be right as soon as the
// call returns. Vectors are compared component by component within an absolute tolerance, because
// rotations and inverses leave rounding errors.
bool Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  return glm::all(glm::epsilonEqual(a, b, eps));
}

class NodeTest : public TestSupport::EngineTest {};

TEST_F(NodeTest, WorldTransformFollowsParents) {
  Node* parent = Node::Create("parent");
  parent->SetLocalPosition({10, 0, 0});
  parent->SetLocalScale({2, 2, 2});
  parent->SetLocalRotation(Engine::Euler({0, 90, 0}));
  Node* child = Node::Create("child", parent);
  // The parent's scale applies first, then its rotation, then its position: (0,0,1) becomes
  // (0,0,2), then (2,0,0), then (12,0,0).
  child->SetLocalPosition({0, 0, 1});
  // Y rotation of 90 degrees turns forward (+Z) to +X in the left-handed world.
  EXPECT_TRUE(Near(child->Position(), {12, 0, 0}));
  EXPECT_TRUE(Near(parent->Forward(), {1, 0, 0}));
  EXPECT_TRUE(Near(child->InverseTransformPoint(child->Position()), {0, 0, 0}));
  // The child's position was read before this move, so a result kept from then would still say 12
  // instead of 2.
  parent->SetLocalPosition({0, 0, 0});
  EXPECT_TRUE(Near(child->Position(), {2, 0, 0}));
}

TEST_F(NodeTest, ReparentingKeepsWorldPositionWhenAsked) {
  Node* a = Node::Create("a");
  a->SetLocalPosition({5, 1, 0});
  Node* b = Node::Create("b");
  b->SetLocalPosition({1, 1, 1});
  // With true the world position stays and the local one is worked out again: (1,1,1) - (5,1,0) =
  // (-4,0,1).
  b->SetParent(a, true);
  EXPECT_TRUE(Near(b->Position(), {1, 1, 1}));
  EXPECT_TRUE(Near(b->LocalPosition(), {-4, 0, 1}));
  Node* c = Node::Create("c");
  c->SetLocalPosition({1, 0, 0});
  // With false the local position stays, so the node moves in the world: (5,1,0) + (1,0,0) =
  // (6,1,0).
  c->SetParent(a, false);
  EXPECT_TRUE(Near(c->Position(), {6, 1, 0}));
  EXPECT_EQ(a->Find("c"), c);
  EXPECT_EQ(c->Path(), "a/c");
  a->SetParent(c);  // a cycle is refused
  EXPECT_EQ(a->Parent(), nullptr);
}

TEST_F(NodeTest, EulerAnglesRoundTrip) {
  const glm::vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 20, 30}, {80, 200, 300}};
  for (const auto& degrees : cases) {
    glm::quat q = Engine::Euler(degrees);
    glm::quat back = Engine::Euler(Engine::ToEuler(q));
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
    // Comparing rotations also allows other angles that mean the same turn, as {80, 200, 300} may
    // give.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4f) << degrees.x << "," << degrees.y << "," << degrees.z;
  }
  EXPECT_TRUE(Near(Engine::ToEuler(Engine::Euler({10, 20, 30})), {10, 20, 30}, 1e-3f));
}

TEST_F(NodeTest, SiblingOrder) {
  Node* parent = Node::Create("p");
  Node* a = Node::Create("a", parent);
  Node* b = Node::Create("b", parent);
  Node* c = Node::Create("c", parent);
  // From a, b, c this makes c, a, b; moving a to the end then gives c, b, a, with b at index 1.
  c->SetAsFirstSibling();
  EXPECT_EQ(parent->Child(0), c);
  a->SetAsLastSibling();
  EXPECT_EQ(parent->Children(), (std::vector<Node*>{c, b, a}));
  EXPECT_EQ(b->SiblingIndex(), 1);
}

}  // namespace
