// Mesh data checks and the primitives' faces.
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshPrimitives.h"

namespace {

using Engine::Mesh;

// Checks that a mesh keeps its attributes and indices consistent with its vertices, logging an
// error and storing nothing when they do not fit. The generated shapes are then tested for
// winding, since the order of a triangle's corners decides which side is its front.
class MeshTest : public TestSupport::EngineTest {};

TEST_F(MeshTest, RefusesAttributesAndIndicesThatDoNotFitTheVertices) {
  Mesh mesh("Check");
  mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  // Three refusals, one logged error each: one normal for three vertices, two indices that make no
  // whole triangle, and index 3 where the last vertex is 2.
  mesh.SetNormals({{0, 0, -1}});
  mesh.SetTriangles({0, 1});
  mesh.SetTriangles({0, 1, 3});
  EXPECT_TRUE(mesh.Normals().empty());
  EXPECT_TRUE(mesh.Triangles().empty());
  EXPECT_EQ(log.Count(Platform::LogKind::Error, "Mesh 'Check'"), 3);

  // Filling submesh 1 makes the count 2; submesh 0 stays empty and adds nothing to the joined
  // list.
  mesh.SetTriangles({0, 2, 1}, 1);
  EXPECT_EQ(mesh.SubMeshCount(), 2);
  EXPECT_EQ(mesh.AllTriangles(), (std::vector<std::uint32_t>{0, 2, 1}));
  mesh.RecalculateNormals();
  ASSERT_EQ(mesh.Normals().size(), 3u);
  EXPECT_NEAR(mesh.Normals()[0].z, -1, 1e-6f);  // (0,1,0) x (1,0,0)
  EXPECT_EQ(mesh.GetBounds().max, glm::vec3(1, 1, 0));
}

TEST_F(MeshTest, NewVerticesDropAttributesAndTrianglesThatNoLongerFit) {
  Mesh mesh;
  mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  mesh.SetColors({Engine::Color::Red(), Engine::Color::Blue(), Engine::Color::Green()});
  mesh.SetTriangles({0, 1, 2});
  mesh.SetVertices({{0, 0, 0}, {1, 0, 0}});
  EXPECT_TRUE(mesh.Colors().empty());
  EXPECT_TRUE(mesh.Triangles().empty());
  EXPECT_TRUE(log.Has(Platform::LogKind::Error, "triangles refer past"));
}

// Every triangle's face normal (second - first) x (third - first) points the way of its vertex
// normals: the front is outside.
void ExpectFrontsOutward(const Mesh& mesh) {
  const auto indices = mesh.AllTriangles();
  // Without this an empty mesh would pass, as the loop would check nothing.
  ASSERT_FALSE(indices.empty());
  for (std::size_t i = 0; i < indices.size(); i += 3) {
    const auto& v = mesh.Vertices();
    const glm::vec3 face = glm::cross(v[indices[i + 1]] - v[indices[i]], v[indices[i + 2]] - v[indices[i]]);
    const glm::vec3 normal = mesh.Normals()[indices[i]] + mesh.Normals()[indices[i + 1]] + mesh.Normals()[indices[i + 2]];
    EXPECT_GT(glm::dot(face, normal), 0) << "triangle " << i / 3;
  }
}

TEST_F(MeshTest, PrimitivesFaceOutward) {
  ExpectFrontsOutward(*Engine::MeshPrimitives::Box({1, 2, 3}));
  ExpectFrontsOutward(*Engine::MeshPrimitives::Quad());
  ExpectFrontsOutward(*Engine::MeshPrimitives::Tube({{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {2, 3, 2}}, 0.5f, 8));
  const auto tube = Engine::MeshPrimitives::Tube({{0, 0, 0}, {0, 0, 1}}, 0.5f, 8);
  // 18 fits two rings of nine vertices for 8 sides; 8 quads * 2 triangles * 3 indices = 48.
  EXPECT_EQ(tube->VertexCount(), 18u);
  EXPECT_EQ(tube->Triangles().size(), 48u);
}

}  // namespace
