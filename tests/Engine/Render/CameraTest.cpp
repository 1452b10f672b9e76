// Camera projection: world, viewport and screen points, rays through screen points, visibility.
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "Engine/Core/MathUtil.h"
#include "Engine/Core/Node.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screen.h"

namespace {

using Engine::Camera;

// Checks that a camera's projections agree with each other: a world point goes to viewport or
// screen space and back, and the ray through its pixel must meet it again. A projected point
// carries its depth in z, which makes the way back possible. Some cameras get a tilted pose,
// others keep the default one, where expected values can be worked out by hand. The last test
// follows which camera counts as main as cameras are marked, switched off and destroyed.
class CameraTest : public TestSupport::EngineTest {
 protected:
  // Turned about two axes and moved off the origin, so a mixed-up axis or sign cannot cancel out.
  // Both projections' sizes are set; the flag picks between them.
  Camera* Make(bool orthographic) {
    auto* node = Engine::Node::Create("Camera");
    node->SetPosition({1, 8, -6});
    node->SetLocalRotation(Engine::Euler({50, 10, 0}));
    auto* camera = node->AddComponent<Camera>();
    camera->orthographic = orthographic;
    camera->fieldOfView = 40;
    camera->orthographicSize = 6;
    return camera;
  }
};

void ExpectNear(glm::vec3 a, glm::vec3 b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(CameraTest, ScreenPointsAndRaysRoundTripForBothProjections) {
  for (bool orthographic : {false, true}) {
    SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
    Camera* camera = Make(orthographic);
    for (glm::vec3 world : {glm::vec3(0, 0, 0), glm::vec3(2, 0.5f, 3), glm::vec3(-3, -1, 1)}) {
      const glm::vec3 screen = camera->WorldToScreenPoint(world);
      ExpectNear(camera->ScreenToWorldPoint(screen), world, 1e-3f);
      // The ray through the point's pixel passes through the point.
      const Engine::Ray ray = camera->ScreenPointToRay(glm::vec2(screen));
      // The pixel alone has no depth, so the distance is found by projecting the point onto the
      // ray; this relies on a direction of unit length.
      const float along = glm::dot(world - ray.origin, ray.direction);
      ExpectNear(ray.GetPoint(along), world, 1e-3f);
      EXPECT_GT(along, 0);
    }
    Engine::DestroyImmediate(camera->GetNode());
  }
}

TEST_F(CameraTest, TheViewportCentreLooksAlongTheCameraAndTheFieldOfViewSpansTheHeight) {
  auto* node = Engine::Node::Create("Camera");
  auto* camera = node->AddComponent<Camera>();
  camera->fieldOfView = 90;  // the top edge is 45 degrees up
  const glm::vec3 centre = camera->WorldToViewportPoint({0, 0, 5});
  ExpectNear(centre, {0.5f, 0.5f, 5}, 1e-5f);
  // At depth 5 the half height is 5 * tan(45) = 5, so y = 5 lands on the top edge, viewport y = 1.
  ExpectNear(camera->WorldToViewportPoint({0, 5, 5}), {0.5f, 1, 5}, 1e-5f);
  // Screen points are pixels from the lower left of the default portrait screen.
  ExpectNear(camera->WorldToScreenPoint({0, 5, 5}), {Engine::Screen::DEFAULT_WIDTH / 2.0f, Engine::Screen::DEFAULT_HEIGHT, 5},
             1e-2f);
  const Engine::Ray ray = camera->ScreenPointToRay({Engine::Screen::DEFAULT_WIDTH / 2.0f, 0});
  ExpectNear(ray.direction, glm::normalize(glm::vec3(0, -1, 1)), 1e-5f);
}

TEST_F(CameraTest, ACameraRectMapsScreenPointsIntoItsPartOfTheScreen) {
  auto* camera = Engine::Node::Create("Camera")->AddComponent<Camera>();
  camera->rect = {0.5f, 0, 0.5f, 0.5f};
  const Engine::Rect pixels = camera->PixelRect();
  // The rect holds fractions of a 720 x 1280 screen: 0.5 * 720 = 360 and 0.5 * 1280 = 640. Its
  // centre is then (360 + 180, 320).
  EXPECT_EQ(pixels, Engine::Rect(360, 0, 360, 640));
  const glm::vec3 screen = camera->WorldToScreenPoint({0, 0, 5});
  EXPECT_NEAR(screen.x, 540, 1e-3f);
  EXPECT_NEAR(screen.y, 320, 1e-3f);
}

TEST_F(CameraTest, VisibilityNeedsTheViewportAndTheClipRange) {
  auto* camera = Engine::Node::Create("Camera")->AddComponent<Camera>();
  camera->farClipPlane = 100;
  struct Case {
    glm::vec3 point;
    bool visible;
  } cases[] = {
      {{0, 0, 10}, true},     {{0, 0, -10}, false},  // behind
      {{0, 0, 0.1f}, false},                         // nearer than the near plane
      {{0, 0, 150}, false},                          // past the far plane
      {{50, 0, 10}, false},                          // off to the side
  };
  for (const auto& c : cases) EXPECT_EQ(camera->IsVisible(c.point), c.visible) << c.point.x << "," << c.point.z;
}

TEST_F(CameraTest, MainPrefersTheMarkedCameraAndForgetsDisabledOnes) {
  EXPECT_EQ(Camera::Main(), nullptr);
  auto* first = Engine::Node::Create("A")->AddComponent<Camera>();
  auto* marked = Engine::Node::Create("B")->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), first);
  marked->isMain = true;
  EXPECT_EQ(Camera::Main(), marked);
  marked->GetNode()->SetActive(false);
  EXPECT_EQ(Camera::Main(), first);
  // The marked camera still exists but its node is inactive, so no camera is left to answer.
  Engine::DestroyImmediate(first->GetNode());
  EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
