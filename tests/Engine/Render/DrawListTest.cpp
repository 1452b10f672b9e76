// The triangle pipeline: back faces culled, the near plane clipped, far triangles first.
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "Engine/Core/Node.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/MeshFilter.h"
#include "Engine/Render/MeshPrimitives.h"
#include "Engine/Render/MeshRenderer.h"

namespace {

using Engine::ClipVertex;
using Engine::CullMode;
using Engine::DrawList;

class DrawListTest : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    camera = Engine::Node::Create("Camera")->AddComponent<Engine::Camera>();
    camera->GetNode()->SetPosition({0, 0, -10});
    list.Begin(camera->BuildView(), nullptr);
  }
  ClipVertex At(glm::vec3 p) { return list.Project(p, Engine::Color::White()); }

  Engine::Camera* camera = nullptr;
  DrawList list;
};

TEST_F(DrawListTest, KeepsFrontFacesAndCullsBackFacesUnlessCullingIsOff) {
  // Clockwise as the camera sees it: (0,0) -> (0,1) -> (1,0).
  const glm::vec3 a{0, 0, 0}, b{0, 1, 0}, c{1, 0, 0};
  list.AddTriangle(At(a), At(b), At(c), nullptr, 0, CullMode::Back);
  EXPECT_EQ(list.TriangleCount(), 1u);
  list.AddTriangle(At(a), At(c), At(b), nullptr, 0, CullMode::Back);
  EXPECT_EQ(list.TriangleCount(), 1u);
  list.AddTriangle(At(a), At(c), At(b), nullptr, 0, CullMode::Off);
  EXPECT_EQ(list.TriangleCount(), 2u);
}

TEST_F(DrawListTest, DropsTrianglesWhollyOutsideAndClipsThoseCrossingTheNearPlane) {
  list.AddTriangle(At({0, 0, -20}), At({0, 1, -20}), At({1, 0, -20}), nullptr, 0, CullMode::Off);  // behind
  list.AddTriangle(At({100, 0, 0}), At({100, 1, 0}), At({101, 0, 0}), nullptr, 0, CullMode::Off);  // far aside
  EXPECT_EQ(list.TriangleCount(), 0u);
  // One corner behind the camera: what is left in front becomes a fan of two triangles.
  list.AddTriangle(At({-1, -1, 0}), At({0, -1, -15}), At({1, -1, 0}), nullptr, 0, CullMode::Off);
  ASSERT_EQ(list.TriangleCount(), 2u);
  for (std::size_t t = 0; t < 2; ++t) {
    for (int k = 0; k < 3; ++k) {
      const glm::vec2 p = list.ScreenCorner(t, k);
      EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
      // Nothing ends far outside the view: the guard band holds it within twice the screen.
      EXPECT_LE(std::abs(p.x - 360), 2 * 360 + 1);
      EXPECT_LE(std::abs(p.y - 640), 2 * 640 + 1);
    }
  }
}

TEST_F(DrawListTest, MeshRenderersSkipMeshesOutsideTheViewAndDrawTheFrontHalfOfATube) {
  auto* node = Engine::Node::Create("Tube");
  node->AddComponent<Engine::MeshFilter>()->mesh = Engine::MeshPrimitives::Tube({{-1, 0, 0}, {1, 0, 0}}, 0.5f, 8);
  auto* renderer = node->AddComponent<Engine::MeshRenderer>();
  renderer->Collect(list);
  // Of a ring of 8 quads seen from the side, the faces turned towards the camera remain.
  EXPECT_GE(list.TriangleCount(), 6u);
  EXPECT_LE(list.TriangleCount(), 10u);
  list.Begin(camera->BuildView(), nullptr);
  node->SetPosition({0, 0, -30});
  renderer->Collect(list);
  EXPECT_EQ(list.TriangleCount(), 0u);
}

}  // namespace
