// RectTransform: anchors, pivot, sizes and offsets against the parent's rect; corners and point tests.
#include <gtest/gtest.h>

#include "Engine/Core/MathUtil.h"
#include "UiTest.h"

namespace {

using Engine::UI::RectTransform;
using UiTesting::UiTest;

// Compares with a small tolerance, since the rects come out of float products of anchors, sizes
// and rotations.
void ExpectVec(glm::vec2 actual, glm::vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

class UiRectTransformTest : public UiTest {
 protected:
  // A 400 x 200 parent at the canvas centre.
  RectTransform* parent = nullptr;
  void SetUp() override {
    UiTest::SetUp();
    parent = Element("parent", {0, 0}, {400, 200});
  }
  // Gives a new child with each call, so tests may make several, and each table case starts from
  // the default rect.
  RectTransform* Child() { return RectTransform::Create("child", parent->GetNode()); }
};

TEST_F(UiRectTransformTest, NewRectIsCentredWithDefaultSize) {
  RectTransform* child = Child();
  ExpectVec(child->AnchoredPosition(), {0, 0});
  ExpectVec(child->Size(), {100, 100});
  // Corners run from the lower-left by way of the upper-left and upper-right to the lower-right. A
  // 100 x 100 rect centred on (540, 960) therefore starts at (490, 910).
  const auto corners = child->GetWorldCorners();
  ExpectVec(glm::vec2(corners[0]), {490, 910});  // lower-left
  ExpectVec(glm::vec2(corners[2]), {590, 1010});  // upper-right
}

struct AnchorCase {
  const char* name;
  glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
  glm::vec2 lowerLeft, size;  // in the parent's local space (its rect runs from -200,-100 to 200,100)
};

TEST_F(UiRectTransformTest, AnchorsPivotAndSizeDeltaPlaceTheRect) {
  // Worked for the first row: the anchor is the parent's corner (200, 100), the pivot goes 10 in
  // from it to (190, 90), and as the pivot is the rect's own upper-right corner, the lower-left is
  // (140, 50). With stretched anchors the size delta is added to the span: 400 - 20 = 380.
  const AnchorCase cases[] = {
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {50, 40}, {-10, -10}, {140, 50}, {50, 40}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {50, 40}, {10, 10}, {-190, -90}, {50, 40}},
      {"stretch all", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {-190, -90}, {380, 180}},
      {"top band", {0, 1}, {1, 1}, {0.5f, 1}, {0, 30}, {0, 0}, {-200, 70}, {400, 30}},
      {"half width", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}, {-200, -100}, {200, 200}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform* child = Child();
    child->SetAnchors(c.anchorMin, c.anchorMax);
    child->SetPivot(c.pivot);
    child->SetSizeDelta(c.sizeDelta);
    child->SetAnchoredPosition(c.anchored);
    ExpectVec(child->Size(), c.size);
    // The node sits at the pivot and the rect is measured from it, so the two added give the
    // corner in the parent's space.
    const glm::vec2 lowerLeft = glm::vec2(child->GetNode()->LocalPosition()) + child->GetRect().Min();
    ExpectVec(lowerLeft, c.lowerLeft);
    ExpectVec(child->AnchoredPosition(), c.anchored);
  }
}

TEST_F(UiRectTransformTest, OffsetsAreTheEdgesFromTheAnchorCorners) {
  RectTransform* child = Child();
  // With anchors on the parent's corners, the offsets are margins: 400 - 10 - 30 = 360 wide and
  // 200 - 20 - 40 = 140 high. The maximum offsets are negative when the edge lies inside.
  child->FillParent();
  child->SetOffsetMin({10, 20});
  child->SetOffsetMax({-30, -40});
  ExpectVec(child->OffsetMin(), {10, 20});
  ExpectVec(child->OffsetMax(), {-30, -40});
  ExpectVec(child->Size(), {360, 140});
  const auto corners = child->GetLocalCorners();
  const glm::vec2 position(child->GetNode()->LocalPosition());
  ExpectVec(position + glm::vec2(corners[0]), {-190, -80});
  ExpectVec(position + glm::vec2(corners[2]), {170, 60});
}

TEST_F(UiRectTransformTest, ParentResizeKeepsAnchoredPositionsAndStretchesStretchedChildren) {
  RectTransform* corner = Child();
  corner->SetAnchors({1, 1}, {1, 1});
  corner->SetAnchoredPosition({-20, -20});
  RectTransform* band = Child();
  band->SetAnchors({0, 0}, {1, 0});
  band->SetPivot({0.5f, 0});
  band->SetSizeDelta({0, 50});
  band->SetAnchoredPosition({0, 0});
  RectTransform* grandchild = RectTransform::Create("grandchild", band->GetNode());
  grandchild->SetAnchors({1, 0.5f}, {1, 0.5f});
  grandchild->SetAnchoredPosition({-5, 0});

  // No Step follows, so the resize has to reach children and grandchildren at once. The corner
  // child keeps its 20 from the new corner (400, 200) and ends at (380, 180).
  parent->SetSizeDelta({800, 400});

  ExpectVec(corner->AnchoredPosition(), {-20, -20});
  ExpectVec(glm::vec2(corner->GetNode()->LocalPosition()), {380, 180});
  ExpectVec(band->Size(), {800, 50});
  ExpectVec(grandchild->AnchoredPosition(), {-5, 0});
  // Centred on the band's right edge less 5 and on its middle (25 above the parent's bottom).
  ExpectVec(glm::vec2(grandchild->GetWorldCorners()[3]), {540 + 400 - 5 + 50, 960 - 200 + 25 - 50});
}

TEST_F(UiRectTransformTest, PivotChangeKeepsAnchoredPositionAndMovesTheRect) {
  RectTransform* child = Child();
  child->SetAnchoredPosition({10, 0});
  // The rect moves because the same anchored point is now its lower-left corner: that corner goes
  // from (500, 910) to (550, 960).
  child->SetPivot({0, 0});
  ExpectVec(child->AnchoredPosition(), {10, 0});
  ExpectVec(glm::vec2(child->GetWorldCorners()[0]), {540 + 10, 960});
}

TEST_F(UiRectTransformTest, MovingTheNodeMovesTheAnchoredPosition) {
  RectTransform* child = Child();
  child->SetAnchors({0, 0}, {0, 0});
  // The anchor is the parent's lower-left corner (-200, -100), so a node at (-150, -50) reads back
  // as 50, 50 from it.
  child->GetNode()->SetLocalPosition({-150, -50, 0});
  ExpectVec(child->AnchoredPosition(), {50, 50});
}

TEST_F(UiRectTransformTest, SizeWithCurrentAnchorsSetsTheSizeWhateverTheAnchors) {
  RectTransform* child = Child();
  // The anchors span 200 x 200, and the size delta is what is left after that: 300 - 200 = 100 and
  // 50 - 200 = -150.
  child->SetAnchors({0, 0}, {0.5f, 1});
  child->SetSizeWithCurrentAnchors(0, 300);
  child->SetSizeWithCurrentAnchors(1, 50);
  ExpectVec(child->Size(), {300, 50});
  ExpectVec(child->SizeDelta(), {100, -150});
}

TEST_F(UiRectTransformTest, ScreenPointsFollowScaleAndRotation) {
  RectTransform* child = Child();
  child->SetSizeDelta({100, 20});
  child->GetNode()->SetLocalScale({2, 2, 1});
  child->GetNode()->SetLocalEulerAngles({0, 0, 90});
  // Turned a quarter: 40 tall and 200 wide on screen becomes 200 tall and 40 wide.
  EXPECT_TRUE(child->ContainsScreenPoint({540, 960 + 95}));
  EXPECT_TRUE(child->ContainsScreenPoint({540 + 19, 960}));
  EXPECT_FALSE(child->ContainsScreenPoint({540 + 25, 960}));
  EXPECT_FALSE(child->ContainsScreenPoint({540 + 95, 960}));
  glm::vec2 local;
  // The point is 50 above the centre. Turned back a quarter it lies 50 along the rect's own x
  // axis, and divided by the scale of 2 it is 25.
  ASSERT_TRUE(child->ScreenPointToLocal({540, 960 + 50}, local));
  ExpectVec(local, {25, 0});
  // The bounds are the upright box around the turned rect, so width and height have swapped.
  const auto bounds = child->WorldBounds();
  EXPECT_NEAR(bounds.width, 40, 1e-3f);
  EXPECT_NEAR(bounds.height, 200, 1e-3f);
}

TEST_F(UiRectTransformTest, ZeroScaleHasNoLocalPoint) {
  RectTransform* child = Child();
  // A zero scale squeezes the rect to a point and cannot be undone, so no local position exists.
  // Both calls must report false, even at the rect's own centre, rather than divide by zero.
  child->GetNode()->SetLocalScale({0, 0, 1});
  glm::vec2 local;
  EXPECT_FALSE(child->ScreenPointToLocal({540, 960}, local));
  EXPECT_FALSE(child->ContainsScreenPoint({540, 960}));
}

}  // namespace
