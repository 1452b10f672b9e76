// Ray casts: nearest hit, disabled and containing colliders, layer masks, rays from a camera.
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "Engine/Core/MathUtil.h"
#include "Engine/Core/Node.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshFilter.h"
#include "Engine/Render/MeshPrimitives.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/RenderDevice.h"

namespace {

using Engine::BoxCollider;
using Engine::LayerMask;
using Engine::Physics;
using Engine::Ray;

// Places box colliders in a fresh scene, casts rays at them and compares the struck node, distance
// and normal with values that can be worked out by hand. Box builds one node with one collider,
// and NameOf reduces a result to a name, so that a miss compares as "none". Transform changes,
// enabling and destruction are tested by casting again without stepping a frame, so rays must see
// the scene as it stands. The last test checks the casts against a rendered picture instead.
class RaycastTest : public TestSupport::EngineTest {
 protected:
  BoxCollider* Box(const char* name, glm::vec3 position, int layer = LayerMask::DEFAULT) {
    auto* node = Engine::Node::Create(name);
    node->SetPosition(position);
    node->SetLayer(layer);
    // The collider keeps its default size, a unit cube about the node, so a face lies 0.5 from the
    // given position.
    return node->AddComponent<BoxCollider>();
  }
  static std::string NameOf(const std::optional<Engine::RaycastHit>& hit) {
    // Tests the node as well as the hit, so a hit without a live node also reads as "none".
    return hit && hit->node ? hit->node->Name() : "none";
  }
};

TEST_F(RaycastTest, ReportsTheNearestColliderWithItsDistancePointAndNormal) {
  Box("Far", {0, 0, 10});
  Box("Near", {0, 0, 5});
  Box("Aside", {3, 0, 2});
  // The boxes are added out of order of distance. "Near" has its front face at 5 - 0.5 = 4.5, and
  // "Aside" starts at x = 2.5, off the ray.
  const auto hit = Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}));
  ASSERT_EQ(NameOf(hit), "Near");
  EXPECT_FLOAT_EQ(hit->distance, 4.5f);
  EXPECT_EQ(hit->point, glm::vec3(0, 0, 4.5f));
  EXPECT_EQ(hit->normal, glm::vec3(0, 0, -1));
  EXPECT_EQ(hit->collider.Get(), hit->node->GetComponent<BoxCollider>());
  const auto all = Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}));
  // The list is ordered from near to far, which puts "Far" second although it was created first.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1].node->Name(), "Far");
  // Beyond the reach of the ray nothing is hit.
  EXPECT_EQ(NameOf(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), 4.4f)), "none");
}

TEST_F(RaycastTest, SkipsDisabledCollidersInactiveNodesAndTheColliderHoldingTheOrigin) {
  Box("Start", {0, 0, 0});
  auto* off = Box("Off", {0, 0, 2});
  auto* inactive = Box("Inactive", {0, 0, 3});
  Box("Target", {0, 0, 4});
  off->SetEnabled(false);
  inactive->GetNode()->SetActive(false);
  EXPECT_EQ(NameOf(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}))), "Target");
  // Starting on a box's surface counts as inside it.
  EXPECT_EQ(NameOf(Physics::Raycast(Ray({0, 0, 3.5f}, {0, 0, 1}))), "none");
  // The target's face is at 3.5, so this origin is 0.1 in front of it and the box can be hit
  // again.
  EXPECT_EQ(NameOf(Physics::Raycast(Ray({0, 0, 3.4f}, {0, 0, 1}))), "Target");
  off->SetEnabled(true);
  // Enabled again, the box at z = 2 is struck first, at once and without a frame in between.
  EXPECT_EQ(NameOf(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}))), "Off");
  Engine::DestroyImmediate(off->GetNode());
  EXPECT_EQ(NameOf(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}))), "Target");
}

TEST_F(RaycastTest, LayerMasksChooseWhatARaySees) {
  Box("Board", {0, 0, 1}, LayerMask::IGNORE_RAYCAST);
  Box("Marker", {0, 0, 3}, LayerMask::DEFAULT);
  Box("Piece", {0, 0, 5}, LayerMask::ARROW);
  // Starts at z = -5, outside all three boxes, so it is the mask alone that leaves one out.
  const Ray ray({0, 0, -5}, {0, 0, 1});
  // The default mask passes over the board's layer and finds the marker behind it, the full mask
  // finds the board, and a mask of 0 selects no layer.
  struct Case {
    int mask;
    const char* hit;
  } cases[] = {
      {LayerMask::DEFAULT_RAYCAST_LAYERS, "Marker"},
      {LayerMask::GetMask({"Arrow"}), "Piece"},
      {LayerMask::ALL_LAYERS, "Board"},
      {LayerMask::GetMask({"Water"}), "none"},
      {0, "none"},
  };
  for (const auto& c : cases) EXPECT_EQ(NameOf(Physics::Raycast(ray, 1000, c.mask)), c.hit) << c.mask;
}

TEST_F(RaycastTest, LayersHaveNamesAndTheGameCanNameMore) {
  EXPECT_EQ(LayerMask::NameToLayer("Arrow"), 3);
  EXPECT_EQ(LayerMask::LayerToName(2), "Ignore Raycast");
  // A name without a layer gives -1, so check the result before using it as a bit position.
  EXPECT_EQ(LayerMask::NameToLayer("Tiles"), -1);
  // "Default" is layer 0 and "Arrow" layer 3, so the bits are 1 + 8; the unknown name adds
  // nothing.
  EXPECT_EQ(LayerMask::GetMask({"Default", "Arrow", "Nope"}), 0b1001);
  EXPECT_FALSE(LayerMask::SetLayerName(3, "Other"));  // built in
  EXPECT_TRUE(LayerMask::SetLayerName(8, "Tiles"));
  EXPECT_FALSE(LayerMask::SetLayerName(9, "Tiles"));  // taken
  EXPECT_EQ(LayerMask::NameToLayer("Tiles"), 8);
  // A reset drops the names the game gave but keeps the built-in ones.
  Platform::StaticState::ResetAll();
  EXPECT_EQ(LayerMask::NameToLayer("Tiles"), -1);
  EXPECT_EQ(LayerMask::NameToLayer("Arrow"), 3);
}

TEST_F(RaycastTest, BoxesTurnScaleAndMoveWithTheirNodes) {
  auto* parent = Engine::Node::Create("Board");
  parent->SetLocalScale({2, 2, 2});
  parent->SetPosition({10, 0, 0});
  auto* cell = Engine::Node::Create("Cell", parent);
  cell->SetLocalPosition({1, 0, 0});  // world x 12
  cell->SetLocalRotation(Engine::Euler({0, 45, 0}));
  auto* box = cell->AddComponent<BoxCollider>();
  // In the node's own space: the parent's scale of 2 makes it 1 in the world, and the cube's side
  // 2.
  box->center = {0, 0.5f, 0};
  box->size = {1, 1, 1};
  // Seen from above: the top face sits at y = 2 (centre 1 plus half of 2).
  const auto down = Physics::Raycast(Ray({12, 10, 0}, {0, -1, 0}));
  ASSERT_TRUE(down);
  // From y = 10 down to the top face at 2.
  EXPECT_NEAR(down->distance, 8, 1e-4f);
  // A turn about y leaves the top face level, so its normal still points straight up.
  EXPECT_NEAR(down->normal.y, 1, 1e-5f);
  // Along x the turned box reaches out by its half diagonal: sqrt(2) in world units.
  const auto side = Physics::Raycast(Ray({0, 1, 0}, {1, 0, 0}));
  ASSERT_TRUE(side);
  // The box is 2 by 2 seen from above; turned by 45 degrees, a corner faces the ray 1.414 before
  // the centre at 12, so the distance is about 10.586.
  EXPECT_NEAR(side->distance, 12 - std::sqrt(2.0f), 1e-3f);
  // A node scaled to nothing has no volume to hit.
  cell->SetLocalScale({0, 1, 1});
  EXPECT_FALSE(Physics::Raycast(Ray({0, 1, 0}, {1, 0, 0})));
}

TEST_F(RaycastTest, ARayThroughAScreenPointHitsTheBoxDrawnThere) {
  std::string error;
  auto device = Engine::RenderDevice::Offscreen(360, 640, error);
  ASSERT_TRUE(device) << error;
  auto* cameraNode = Engine::Node::Create("Camera");
  cameraNode->SetPosition({0, 12, -8});
  cameraNode->LookAt({0, 0, 0});
  auto* camera = cameraNode->AddComponent<Engine::Camera>();
  // Black keeps all channels under the 0.5 threshold below, so background pixels count as no box.
  camera->backgroundColor = Engine::Color::Black();
  // Three boxes, each drawn in its own colour with a collider of its own size.
  const glm::vec3 places[] = {{-2, 0, 0}, {0.5f, 0, 1}, {2, 0, -1.5f}};
  const Engine::Color colors[] = {Engine::Color::Red(), Engine::Color::Green(), Engine::Color::Blue()};
  for (int i = 0; i < 3; ++i) {
    auto* node = Engine::Node::Create("Box " + std::to_string(i));
    node->SetPosition(places[i]);
    node->AddComponent<Engine::MeshFilter>()->mesh = Engine::MeshPrimitives::Box({1, 1, 1});
    // Unlit, so that the pixels show the plain colour and no shading pulls a channel under the
    // threshold.
    auto material = std::make_shared<Engine::Material>("Flat", Engine::Shader::Unlit());
    material->SetColor(colors[i]);
    node->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);
    node->AddComponent<BoxCollider>();
  }
  device->RenderFrame();
  const Engine::Image image = device->ReadPixels();
  int checked = 0;
  // Sampling starts inside the border and stops before the far side, so the neighbours read below
  // stay within the picture.
  for (int y = 20; y < 640; y += 20) {
    for (int x = 10; x < 360; x += 10) {
      // Image rows run down from the top while screen points run up, hence 639 - y.
      const Engine::Color c = image.At(x, 639 - y);
      const int drawn = c.r > 0.5f ? 0 : c.g > 0.5f ? 1 : c.b > 0.5f ? 2 : -1;
      // The half pixel aims the ray through the pixel's centre, not its corner.
      const auto hit = Physics::Raycast(camera->ScreenPointToRay({x + 0.5f, y + 0.5f}), 1000);
      // The last character of "Box 2" gives the index 2, the same numbering as for the drawn
      // colour; -1 stands for no box in both.
      const int struck = hit ? hit->node->Name().back() - '0' : -1;
      // Pixels on an edge may go either way; everything else must agree.
      if (drawn >= 0 && struck >= 0) ++checked;
      if (drawn != struck) {
        // A pixel is on an edge if one of its four neighbours has another colour; there,
        // rasterising and ray casting may round differently.
        const bool edge = image.At(x + 1, 639 - y) != c || image.At(x - 1, 639 - y) != c ||
                          image.At(x, 640 - y) != c || image.At(x, 638 - y) != c;
        EXPECT_TRUE(edge) << "pixel " << x << "," << y << " drawn " << drawn << " struck " << struck;
      }
    }
  }
  // Without this the test would also pass on an empty picture with no hits, where both sides agree
  // on -1.
  EXPECT_GT(checked, 20);
}

}  // namespace
