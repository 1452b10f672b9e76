// The board's cameras, backdrop and loader node.
#include "TolpaArrow/Runtime/GameplaySystem/BoardRig.h"

#include "Engine/Core/Node.h"
#include "Engine/Input/PinchScale.h"
#include "Engine/Input/ScaleConstraint.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshFilter.h"
#include "Engine/Render/MeshRenderer.h"
#include "TolpaArrow/Runtime/GameplaySystem/BoardDragTranslate.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayManager.h"
#include "TolpaArrow/Runtime/GameplaySystem/PuzzlePlayer.h"
#include "TolpaArrow/Runtime/UISystem/Theme.h"

namespace TolpaArrow {
namespace {

// Builds the scene nodes for one board and hands back pointers to the parts that callers need. The
// background camera clears the screen and draws a banded fade on its own layer, then the board
// camera draws over it without clearing. The two culling masks are complements, so what one camera
// draws the other leaves out. Loader, drag, pinch and manager are created after the board camera
// because they are wired to it or to each other through plain pointers.
constexpr float BACKDROP_SIZE = 5;  // the background camera's orthographic half-height
const glm::vec3 BACKDROP_CAMERA{-1000, 0, 0};  // far from the board, where no board camera looks

Engine::Color ToColor(Theme::Rgba rgba) { return Engine::Color::FromVec4(rgba.ToVec4()); }

// The lower half of the screen's backdrop, fading from BACKGROUND (the camera's clear) into
// BACKGROUND_DEEP at the bottom. The fade is drawn as bands of one colour each (too close in colour to
// tell apart), so each band is a rectangle the software rasteriser fills as one, not a shaded triangle pair.
void Backdrop(Engine::Node* cameraNode, float aspectWidth) {
  constexpr int BANDS = 24;
  Engine::Node* quad = Engine::Node::Create("Backdrop", cameraNode);
  // The layer has to match the background camera's culling mask; on another layer the board camera
  // would draw the bands instead.
  quad->SetLayer(BoardRig::BACKGROUND_LAYER);
  quad->SetLocalPosition({0, 0, 10});
  // Half extents: an aspect of 2 gives w = 10 for h = 5, so screens up to twice as wide as high
  // are covered.
  const float w = BACKDROP_SIZE * aspectWidth, h = BACKDROP_SIZE;
  const Engine::Color top = ToColor(Theme::BACKGROUND), bottom = ToColor(Theme::BACKGROUND_DEEP);
  std::vector<glm::vec3> vertices;
  std::vector<Engine::Color> colors;
  std::vector<std::uint32_t> triangles;
  const auto band = [&](float y0, float y1, const Engine::Color& color) {
    // Taken before the four corners are appended, so it is the index of this band's first corner:
    // the fourth band starts at 12.
    const auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {{-w, y1, 0}, {w, y1, 0}, {-w, y0, 0}, {w, y0, 0}});
    colors.insert(colors.end(), 4, color);
    // Both triangles share the diagonal from top right to bottom left and wind the same way.
    triangles.insert(triangles.end(), {first, first + 1, first + 2, first + 2, first + 1, first + 3});
  };
  for (int i = 0; i < BANDS; ++i) {
    // The colour is sampled at the band's middle: t runs from 0.5 / 24 (about 0.02) to 23.5 / 24
    // (about 0.98).
    const float t = (static_cast<float>(i) + 0.5f) / BANDS;
    // Band 0 spans about -0.21 to 0 and band 23 ends at -5. A band's bottom is computed like the
    // next one's top, so no gap opens between them.
    band(-h * static_cast<float>(i + 1) / BANDS, -h * static_cast<float>(i) / BANDS, Engine::Color::Lerp(top, bottom, t));
  }
  auto mesh = std::make_shared<Engine::Mesh>("Backdrop");
  mesh->SetVertices(std::move(vertices));
  mesh->SetColors(std::move(colors));
  mesh->SetTriangles(std::move(triangles));
  quad->AddComponent<Engine::MeshFilter>()->mesh = mesh;
  auto* renderer = quad->AddComponent<Engine::MeshRenderer>();
  renderer->doubleSided = true;
  renderer->SetSharedMaterial(std::make_shared<Engine::Material>("Backdrop", Engine::Shader::Unlit()));
}

}  // namespace

BoardRig BoardRig::Create() {
  BoardRig rig;
  Engine::LayerMask::SetLayerName(BACKGROUND_LAYER, BACKGROUND_LAYER_NAME);

  Engine::Node* backgroundNode = Engine::Node::Create("Background Camera");
  backgroundNode->SetPosition(BACKDROP_CAMERA);
  rig.backgroundCamera = backgroundNode->AddComponent<Engine::Camera>();
  rig.backgroundCamera->orthographic = true;
  rig.backgroundCamera->orthographicSize = BACKDROP_SIZE;
  rig.backgroundCamera->depth = -1;
  rig.backgroundCamera->cullingMask = 1 << BACKGROUND_LAYER;
  rig.backgroundCamera->backgroundColor = ToColor(Theme::BACKGROUND);
  Backdrop(backgroundNode, 2.0f);  // wider than any portrait screen

  Engine::Node* cameraNode = Engine::Node::Create("Board Camera");
  cameraNode->SetPosition({0, CAMERA_HEIGHT, 0});
  // The view runs straight down the y axis, so the up vector must be another axis; +z makes larger
  // z higher on the screen.
  cameraNode->LookAt({0, 0, 0}, {0, 0, 1});
  rig.camera = cameraNode->AddComponent<Engine::Camera>();
  rig.camera->isMain = true;
  rig.camera->fieldOfView = LevelLoader::START_FIELD_OF_VIEW;
  rig.camera->nearClipPlane = 1;
  rig.camera->farClipPlane = 500;
  // Clearing here would wipe out the backdrop already drawn.
  rig.camera->clearFlags = Engine::CameraClear::Nothing;
  rig.camera->cullingMask = ~(1 << BACKGROUND_LAYER);

  Engine::Node* boardNode = Engine::Node::Create("LevelLoader");
  boardNode->SetLayer(Engine::LayerMask::IGNORE_RAYCAST);
  boardNode->AddComponent<Engine::BoxCollider>();
  auto* constraint = boardNode->AddComponent<Engine::ScaleConstraint>();
  Engine::Node* spawnRoot = Engine::Node::Create("SpawnRoot", boardNode);
  rig.loader = boardNode->AddComponent<LevelLoader>();
  // These fields are set after AddComponent returns, so nothing that runs inside that call can
  // rely on them.
  rig.loader->spawnRoot = spawnRoot;
  rig.loader->boardCamera = rig.camera;
  rig.loader->scaleConstraint = constraint;
  auto* drag = boardNode->AddComponent<BoardDragTranslate>();
  drag->camera = rig.camera;
  drag->damping = DRAG_DAMPING;
  drag->inertia = DRAG_INERTIA;
  auto* pinch = boardNode->AddComponent<Engine::PinchScale>();
  pinch->camera = rig.camera;
  pinch->relative = true;

  Engine::Node* managerNode = Engine::Node::Create("GameplayManager");
  rig.puzzlePlayer = managerNode->AddComponent<PuzzlePlayer>();
  rig.manager = managerNode->AddComponent<GameplayManager>();
  rig.manager->levelLoader = rig.loader;
  rig.manager->puzzlePlayer = rig.puzzlePlayer;
  return rig;
}

}  // namespace TolpaArrow
