// The pure geometry of a piece: snapping, trail sampling, rounding to cells and corner cells.
#include <gtest/gtest.h>

#include "TolpaArrow/Runtime/GameplaySystem/GameplayElements/ArrowPath.h"

namespace TolpaArrow {
namespace {

// These tests call the static ArrowPath functions with fixed tables, so no scene or clock is
// needed. World points lie in the x-z plane, and z becomes a cell's second coordinate. Ties, zero
// lengths and empty input each have a row, because the answer there is a convention and not plain
// geometry.
TEST(ArrowPathTest, SnapsToTheLongerAxisWithZeroCountingAsPositive) {
  const struct {
    glm::vec3 in, out;
  } cases[] = {
      {{1, 0, 0}, {1, 0, 0}},        {{-1, 0, 0}, {-1, 0, 0}},   {{0, 0, 1}, {0, 0, 1}},
      {{0, 0, -1}, {0, 0, -1}},      {{0.5f, 0, 0.5f}, {1, 0, 0}},  // a tie goes to x
      {{0.2f, 0, -0.9f}, {0, 0, -1}}, {{0, 0, 0}, {0, 0, 1}},    {{0.005f, 0, 0.005f}, {0, 0, 1}},  // too short
      {{0, 0, -0.0f}, {0, 0, 1}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ArrowPath::SnapDirection(c.in), c.out) << c.in.x << "," << c.in.z;
  }
}

TEST(ArrowPathTest, SamplesTheTrailByDistance) {
  const std::vector<glm::vec3> points{{0, 0, 0}, {1, 0, 0}, {1, 0, 2}, {4, 0, 2}};
  // Running lengths along the points: 1, then 1 + 2 = 3, then 3 + 3 = 6.
  const std::vector<float> distances{0, 1, 3, 6};
  // 4.5 is halfway through the last stretch, (4.5 - 3) / 3 = 0.5, so x = 1 + 0.5 * 3 = 2.5.
  // Distances below 0 or above 6 give the end points.
  const struct {
    float d;
    glm::vec3 expected;
  } cases[] = {{-2, {0, 0, 0}}, {0, {0, 0, 0}},   {0.5f, {0.5f, 0, 0}}, {1, {1, 0, 0}},   {2, {1, 0, 1}},
               {3, {1, 0, 2}},  {4.5f, {2.5f, 0, 2}}, {6, {4, 0, 2}},     {99, {4, 0, 2}}};
  for (const auto& c : cases) {
    const glm::vec3 p = ArrowPath::SamplePathAtDistance(points, distances, c.d);
    EXPECT_NEAR(p.x, c.expected.x, 1e-6f) << c.d;
    EXPECT_NEAR(p.z, c.expected.z, 1e-6f) << c.d;
  }
  // A recorded distance answers its point exactly.
  EXPECT_EQ(ArrowPath::SamplePathAtDistance(points, distances, 3), points[2]);
  EXPECT_EQ(ArrowPath::SamplePathAtDistance({}, {}, 1), glm::vec3(0.0f));
}

TEST(ArrowPathTest, RoundsHalvesToEvenAndTruncatesTowardsZero) {
  // Both halves go to the even neighbour: 0.5 down to 0, 1.5 up to 2.
  EXPECT_EQ(ArrowPath::RoundToCell({0.5f, 0, 1.5f}), (Cell{0, 2}));
  EXPECT_EQ(ArrowPath::RoundToCell({2.5f, 0, 2.49f}), (Cell{2, 2}));
  EXPECT_EQ(ArrowPath::RoundToCell({3.51f, 0, -0.4f}), (Cell{4, 0}));
  EXPECT_EQ(ArrowPath::TruncateToCell({2.99f, 0, 1.0f}), (Cell{2, 1}));
}

// A cell between the ends is kept only where the step changes direction, so five cells in a row
// shrink to two.
TEST(ArrowPathTest, KeepsHeadCornersAndTail) {
  const struct {
    std::vector<Cell> cells, expected;
  } cases[] = {
      {{{0, 0}, {1, 0}}, {{0, 0}, {1, 0}}},
      {{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, {{0, 0}, {4, 0}}},
      {{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}, {{0, 0}, {2, 0}, {2, 2}}},
      {{{0, 1}, {0, 0}, {1, 0}, {1, 1}}, {{0, 1}, {0, 0}, {1, 0}, {1, 1}}},  // a U: two corners
  };
  for (const auto& c : cases) EXPECT_EQ(ArrowPath::SimplifiedPositions(c.cells), c.expected);
}

}  // namespace
}  // namespace TolpaArrow
