// The tube body's pure geometry: centreline smoothing, rings, attributes and winding.
#include <gtest/gtest.h>

#include "TolpaArrow/Runtime/3DArts/TolpaBodyMesh.h"

namespace TolpaArrow {
namespace {

// The default tolerance suits expected coordinates written to four decimals, such as 1.9268.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(TolpaBodyMeshTest, AnLShapedPieceGetsARoundedCorner) {
  const auto data = TolpaBodyMesh::Create({{0, 0}, {2, 0}, {2, 2}}, TolpaBodyShape{});
  // A cell (x, y) lands at (x, 0, y). The corner at (2, 0, 0) gives way to a quarter circle of
  // radius 0.25 around (1.75, 0, 0.25), so its middle point has x = 1.75 + 0.25 * sin 45° = 1.9268
  // and z = 0.25 - 0.25 * cos 45° = 0.0732.
  const std::vector<glm::vec3> points{{0, 0, 0}, {1.75f, 0, 0}, {1.9268f, 0, 0.0732f}, {2, 0, 0.25f}, {2, 0, 2}};
  // Lengths are measured along the unrounded cells, not the arc: the arc's middle counts as the
  // corner itself, at 2, and the total stays 2 + 2 = 4.
  const std::vector<float> lengths{0, 1.75f, 2, 2.25f, 4};
  ASSERT_EQ(data.path.points.size(), points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    ExpectNear(data.path.points[i], points[i]);
    EXPECT_NEAR(data.path.lengths[i], lengths[i], 1e-4f);
  }
  // Five rings of nine vertices: eight around the tube and a seam vertex that repeats the first.
  ASSERT_EQ(data.vertices.size(), 5u * 9u);
  for (const auto& uv : data.uvs) EXPECT_FLOAT_EQ(uv.x, 7);
  // Vertex 9 opens the second ring, so its v is that ring's share of the length: 1.75 / 4 =
  // 0.4375.
  EXPECT_FLOAT_EQ(data.uvs[9].y, 0.4375f);
  // Four gaps between rings, eight sides each, two triangles (six indices) a side: 192.
  EXPECT_EQ(data.triangles.size(), 6u * 4u * 8u);
}

TEST(TolpaBodyMeshTest, AStraightPieceIsTwoRings) {
  const auto data = TolpaBodyMesh::Create({{0, 0}, {4, 0}}, TolpaBodyShape{});
  EXPECT_EQ(data.vertices.size(), 18u);
  EXPECT_EQ(data.triangles.size(), 48u);
  for (const auto& uv : data.uvs) EXPECT_FLOAT_EQ(uv.x, 7);
  EXPECT_FLOAT_EQ(data.uvs.front().y, 0);
  EXPECT_FLOAT_EQ(data.uvs.back().y, 1);
}

TEST(TolpaBodyMeshTest, WithoutBevelsTheCornersAreSharp) {
  TolpaBodyShape shape;
  // With no segments the corner point itself stays in the path, so the three cells give three
  // points at 0, 2 and 2 + 3 = 5.
  shape.bevelSegments = 0;
  const auto data = TolpaBodyMesh::Create({{0, 0}, {2, 0}, {2, 3}}, shape);
  ASSERT_EQ(data.path.points.size(), 3u);
  EXPECT_EQ(data.path.lengths, (std::vector<float>{0, 2, 5}));
}

TEST(TolpaBodyMeshTest, FewerThanTwoPositionsBuildNothing) {
  EXPECT_TRUE(TolpaBodyMesh::Create({}, TolpaBodyShape{}).vertices.empty());
  EXPECT_TRUE(TolpaBodyMesh::Create({{3, 3}}, TolpaBodyShape{}).triangles.empty());
}

TEST(TolpaBodyMeshTest, RingsCarryTangentsAroundPositionsAndOutwardNormals) {
  TolpaBodyShape shape;
  shape.bodyRadius = 0.3f;
  const auto data = TolpaBodyMesh::Create({{0, 0}, {0, 3}}, shape);
  // Vertex 0 is the bottom of the ring; the seam vertex repeats it with alpha 1.
  ExpectNear(data.vertices[0], {0, -0.3f, 0});
  ExpectNear(data.vertices[8], data.vertices[0]);
  EXPECT_FLOAT_EQ(data.colors[8].w, 1);
  // Alpha runs from 0 to 1 around the ring, so vertex 4 of 8 is halfway.
  EXPECT_FLOAT_EQ(data.colors[4].w, 0.5f);
  EXPECT_EQ(glm::vec3(data.colors[0]), glm::vec3(0, 0, 1));  // the tangent of the ring
  for (std::size_t i = 0; i < data.vertices.size(); ++i) {
    EXPECT_NEAR(glm::length(data.normals[i]), 1, 1e-5f);
  }
  // Every triangle's front (second - first) x (third - first) points away from the centreline.
  for (std::size_t t = 0; t < data.triangles.size(); t += 3) {
    const glm::vec3 a = data.vertices[data.triangles[t]], b = data.vertices[data.triangles[t + 1]],
                    c = data.vertices[data.triangles[t + 2]];
    const glm::vec3 centre = (a + b + c) / 3.0f;
    // The centreline is the z axis here, so dropping z from the triangle's centre leaves the
    // direction away from it.
    const glm::vec3 outward{centre.x, centre.y, 0};
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), outward), 0) << "triangle " << t / 3;
  }
}

TEST(TolpaBodyMeshTest, AStraightRunOfTrailPointsIsOneSegment) {
  // The trail holds midpoints and a repeated point at (2, 0, 1); both must go, leaving the two
  // ends and the one bend.
  const std::vector<glm::vec3> trail{{3, 0, 1}, {2.5f, 0, 1}, {2, 0, 1}, {2, 0, 1}, {1, 0, 1}, {1, 0, 0.5f}, {1, 0, 0}};
  EXPECT_EQ(TolpaBodyMesh::Corners(trail), (std::vector<glm::vec3>{{3, 0, 1}, {1, 0, 1}, {1, 0, 0}}));
  EXPECT_EQ(TolpaBodyMesh::Corners({{0, 0, 0}, {1, 0, 0}}).size(), 2u);
  // Bent trail points give the same tube as the cells they stand on.
  const auto fromCells = TolpaBodyMesh::Create({{3, 1}, {1, 1}, {1, 0}}, TolpaBodyShape{});
  const auto fromTrail = TolpaBodyMesh::CreateAlong(TolpaBodyMesh::Corners(trail), TolpaBodyShape{});
  // The comparison is exact, so both routes must reach the same corner points before the tube is
  // built.
  EXPECT_EQ(fromTrail.vertices, fromCells.vertices);
}

}  // namespace
}  // namespace TolpaArrow
