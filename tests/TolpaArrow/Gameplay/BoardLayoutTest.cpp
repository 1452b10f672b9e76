// Board scale by width, centring, and the clear-out's rings and delays.
#include <gtest/gtest.h>

#include "TolpaArrow/Runtime/GameplaySystem/BoardLayout.h"

namespace TolpaArrow {
namespace {

// Pins down the pure board arithmetic: scale from width, centring offset, collider size, and the
// order and timing of the clear-out. Everything goes through static BoardLayout calls on plain
// numbers, so no scene or clock is needed. Cells supplies a list of positions, Rings groups the
// list's indices by distance from the centre, and RingWaits turns those groups into delays.
TEST(BoardLayoutTest, ScalesByWidthWithinTheBounds) {
  const struct {
    int xSize;
    float scale;
  } cases[] = {{1, 5}, {2, 5}, {3, 5}, {4, 4.3548f}, {5, 3.628f}, {10, 2.1433f}, {20, 1.3747f}, {30, 1.1111f}};
  // Widths 1 to 3 are held at the upper bound 5: width 3 gives 14.2 / 3^0.95 + 0.55, about 5.55.
  // Width 4 is the first below it, at 4.3548.
  for (const auto& c : cases) EXPECT_NEAR(BoardLayout::GetScaleFromXSize(c.xSize, 0.4f, 5), c.scale, 1e-4f) << c.xSize;
  EXPECT_FLOAT_EQ(BoardLayout::GetScaleFromXSize(1000, 0.4f, 5), 14.2f / std::pow(1000.0f, 0.95f) + 0.55f);
  EXPECT_FLOAT_EQ(BoardLayout::GetScaleFromXSize(1000, 1, 5), 1);  // a raised lower bound holds
}

TEST(BoardLayoutTest, CentresTheBoardAndFramesItsCollider) {
  EXPECT_EQ(BoardLayout::SpawnRootOffset(3, 4), glm::vec3(-1, 0, -1.5f));
  EXPECT_EQ(BoardLayout::SpawnRootOffset(1, 1), glm::vec3(0, 0, 0));
  EXPECT_EQ(BoardLayout::ColliderSize(7, 10), glm::vec3(9, 1, 12));
}

// The board's y goes into the vector's z, and cell (x, y) lands at index x * ySize + y, which the
// ring tests rely on.
std::vector<glm::vec3> Cells(int xSize, int ySize) {
  std::vector<glm::vec3> cells;
  for (int x = 0; x < xSize; ++x) {
    for (int y = 0; y < ySize; ++y) cells.push_back({static_cast<float>(x), 0, static_cast<float>(y)});
  }
  return cells;
}

TEST(BoardLayoutTest, RingsRunFromTheCentreOutInListOrder) {
  // Column by column: (0,0) (0,1) (0,2) (1,0) (1,1) (1,2) (2,0) (2,1) (2,2).
  const auto rings = BoardLayout::Rings(Cells(3, 3), 3, 3);
  const std::vector<std::vector<int>> expected{{4}, {1, 3, 5, 7}, {0, 2, 6, 8}};
  EXPECT_EQ(rings, expected);
  // The waits fit a delay of 18 that shrinks once per cell: one cell gives 16, four more give 14,
  // 12, 10, 8, and the last four end at 5.
  EXPECT_EQ(BoardLayout::RingWaits(rings), (std::vector<int>{16, 8, 5}));
  // The keys are squared distances from the centre counted in half cells, so they stay whole on
  // even boards: here 2² + 2² = 8.
  EXPECT_EQ(BoardLayout::RingKey({0, 0, 0}, 3, 3), 8);
  EXPECT_EQ(BoardLayout::RingKey({2, 0, 7}, 6, 8), 1 + 49);
}

TEST(BoardLayoutTest, ATwoByTwoBoardIsOneRing) {
  const auto rings = BoardLayout::Rings(Cells(2, 2), 2, 2);
  ASSERT_EQ(rings.size(), 1u);
  EXPECT_EQ(rings[0].size(), 4u);
  EXPECT_EQ(BoardLayout::RingKey({0, 0, 0}, 2, 2), 2);
}

TEST(BoardLayoutTest, TheDelayShrinksByTwoDownToFive) {
  EXPECT_EQ(BoardLayout::NextDelay(18), 16);
  EXPECT_EQ(BoardLayout::NextDelay(6), 5);
  EXPECT_EQ(BoardLayout::NextDelay(5), 5);
}

}  // namespace
}  // namespace TolpaArrow
