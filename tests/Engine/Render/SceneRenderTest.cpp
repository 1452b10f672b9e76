// A test scene drawn offscreen and read back from its PNG: a lit tube, a sprite, a line, text, and
// a triangle that the tube hides.
#include <cstring>
#include <fstream>

#include <SDL_image.h>

#include "Engine/Render/LineRenderer.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshFilter.h"
#include "Engine/Render/MeshPrimitives.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/RenderSettings.h"
#include "Engine/Render/ScreenPainter.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "RenderTestSupport.h"

namespace RenderTests {
namespace {

using Engine::Color;

// Builds a small scene, renders it offscreen and judges the picture by counting pixels of an
// expected colour in chosen regions. World positions go through the camera to find where each
// object should appear, and rows are flipped because screen points start at the lower left and
// images at the top left. One test reads the frame back through a PNG file; the other reads the
// device's pixels directly and shows that the hidden triangle really is drawn once nothing covers
// it.
Engine::Image LoadPng(const std::filesystem::path& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return {};
  // Fixes the byte order to red, green, blue, alpha, whatever format the file was decoded to.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  Engine::Image image(rgba->w, rgba->h);
  // Copied row by row because a surface's rows may be padded to a longer pitch than the image's.
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(image.Data() + y * image.Pitch(), static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                image.Pitch());
  }
  SDL_FreeSurface(rgba);
  return image;
}

Engine::Node* MakeMesh(const char* name, std::shared_ptr<Engine::Mesh> mesh, Color color) {
  auto* node = Engine::Node::Create(name);
  node->AddComponent<Engine::MeshFilter>()->mesh = std::move(mesh);
  auto material = std::make_shared<Engine::Material>(name);
  material->SetColor(color);
  node->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);
  return node;
}

class SceneRenderTest : public OffscreenTest {
 protected:
  // Must run before a test uses the pointers below, and must return void because it contains a
  // fatal assertion.
  void BuildScene() {
    camera = MakeCamera({0, 0, -10}, {0, 0, 0});
    // Light travelling away from the camera: faces turned to the camera get all of it.
    Engine::RenderSettings::Light().direction = {0, 0, 1};
    // With the ambient 0.2 this gives 0.9 on a red surface facing the light, the value expected at
    // the tube's centre.
    Engine::RenderSettings::Light().intensity = 0.7f;
    Engine::RenderSettings::Light().ambient = {0.2f, 0.2f, 0.2f, 1};

    tube = MakeMesh("Tube", Engine::MeshPrimitives::Tube({{-3, 2, 0}, {0, 2, 0}, {3, 2, 0}}, 0.9f, 24), Color::Red());
    // Made after the tube and behind it: only the depth sort keeps it hidden.
    auto hidden = std::make_shared<Engine::Mesh>("Hidden");
    // Seen from z = -10, the triangle's heights 1.6 to 2.4 at depth 13 match 1.23 to 1.85 at the
    // tube's depth of 10, inside the tube's 1.1 to 2.9.
    hidden->SetVertices({{-1, 1.6f, 3}, {0, 2.4f, 3}, {1, 1.6f, 3}});
    hidden->SetTriangles({0, 1, 2});
    occluded = MakeMesh("Occluded", hidden, Color::Green());
    // An unlit material replaces the one from MakeMesh, so the green does not depend on the light;
    // its colour must be set again on the new material.
    occluded->GetComponent<Engine::MeshRenderer>()->SetSharedMaterial(
        std::make_shared<Engine::Material>("Flat", Engine::Shader::Unlit()));
    occluded->GetComponent<Engine::MeshRenderer>()->GetMaterial()->SetColor(Color::Green());

    const std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
        "<rect x='0' y='0' width='100' height='100' fill='#ffd000'/></svg>";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // sprite loads it.
    std::ofstream(folder / "badge.svg") << svg;
    spriteNode = Engine::Node::Create("Badge");
    spriteNode->SetPosition({-2, -2.5f, 0});
    spriteNode->SetLocalScale({1.5f, 1.5f, 1.5f});
    auto* sprite = spriteNode->AddComponent<Engine::SpriteRenderer>();
    sprite->sprite = Engine::Sprite::FromSvgFile(folder / "badge.svg");
    ASSERT_TRUE(sprite->sprite);

    auto* lineNode = Engine::Node::Create("Line");
    auto* line = lineNode->AddComponent<Engine::LineRenderer>();
    line->positions = {{0.5f, -3, 0}, {3.5f, -3, 0}};
    line->startWidth = line->endWidth = 0.3f;
    line->startColor = line->endColor = Color(1, 0, 1, 1);

    // Drawn when the frame is rendered. The rect starts 60 below the top and is 50 high, which is
    // image rows 10 to 60 in the text check.
    device->overlay.Connect([](Engine::ScreenPainter& painter) {
      painter.DrawText("Tolpa 123", Engine::Rect(10, painter.Height() - 60, 200, 50), 28, Color::White(),
                       Engine::TextAnchor::MiddleLeft);
    });
  }

  Engine::Camera* camera = nullptr;
  Engine::Node* tube = nullptr;
  Engine::Node* occluded = nullptr;
  Engine::Node* spriteNode = nullptr;
};

TEST_F(SceneRenderTest, DrawsTheSceneIntoAPngWithTheExpectedColoursInTheirRegions) {
  BuildScene();
  device->RenderFrame();
  const auto path = folder / "scene.png";
  ASSERT_TRUE(device->Screenshot(path));
  const Engine::Image image = LoadPng(path);
  ASSERT_EQ(image.Width(), WIDTH);
  ASSERT_EQ(image.Height(), HEIGHT);

  // The tube is red, brightest where its surface faces the light and darker towards its rims.
  const glm::vec2 tubeCentre = glm::vec2(camera->WorldToScreenPoint({1.5f, 2, -0.9f}));
  const glm::vec2 tubeRim = glm::vec2(camera->WorldToScreenPoint({1.5f, 2.8f, -0.35f}));
  // The region is 9 x 9 = 81 pixels, so a few may miss. The other regions leave similar slack: 400
  // of 441 and 40 of 49.
  EXPECT_GT(CountPixels(image, Around(image, tubeCentre, 4), Reddish), 70);
  const Color centre = image.At(static_cast<int>(tubeCentre.x), HEIGHT - static_cast<int>(tubeCentre.y));
  const Color rim = image.At(static_cast<int>(tubeRim.x), HEIGHT - static_cast<int>(tubeRim.y));
  EXPECT_NEAR(centre.r, 0.9f, 0.06f);
  // The rim point lies 0.8 above the axis but only 0.35 towards the camera, so it faces mostly
  // upward and catches less light; ambient keeps it above black.
  EXPECT_LT(rim.r, centre.r - 0.2f);
  EXPECT_GT(rim.r, 0.15f);

  // The triangle behind the tube does not show anywhere.
  EXPECT_EQ(CountPixels(image, {0, 0, WIDTH, HEIGHT}, Greenish), 0);

  // The sprite's yellow square, the magenta line and the white text.
  const glm::vec2 badge = glm::vec2(camera->WorldToScreenPoint({-2, -2.5f, 0}));
  EXPECT_GT(CountPixels(image, Around(image, badge, 10),
                        [](const Color& c) { return c.r > 0.9f && c.g > 0.7f && c.g < 0.9f && c.b < 0.1f; }),
            400);
  const glm::vec2 line = glm::vec2(camera->WorldToScreenPoint({2, -3, 0}));
  EXPECT_GT(CountPixels(image, Around(image, line, 3), [](const Color& c) { return c.r > 0.9f && c.g < 0.1f && c.b > 0.9f; }),
            40);
  const int text = CountPixels(image, {10, 10, 210, 60}, [](const Color& c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; });
  EXPECT_GT(text, 100);
  // Beyond the text's rect, which ends at x = 210, nothing bright may appear.
  EXPECT_EQ(CountPixels(image, {220, 0, WIDTH, 60}, [](const Color& c) { return c.r > 0.9f && c.g > 0.9f; }), 0);
}

TEST_F(SceneRenderTest, TheHiddenTriangleShowsOnceTheTubeIsGone) {
  BuildScene();
  // Everything else stays as in the first test, so the tube alone accounts for the missing green
  // there.
  tube->SetActive(false);
  device->RenderFrame();
  const Engine::Image image = device->ReadPixels();
  const glm::vec2 triangle = glm::vec2(camera->WorldToScreenPoint({0, 1.9f, 3}));
  EXPECT_GT(CountPixels(image, Around(image, triangle, 3), Greenish), 40);
}

}  // namespace
}  // namespace RenderTests
