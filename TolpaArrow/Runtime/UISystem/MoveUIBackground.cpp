// MoveUIBackground: the menus' backdrop: a gradient from the theme's background down to its deep tone,
// under the pattern tile repeated over a rect large enough to drift its whole range, and over it a fainter,
// larger copy of the pattern sliding the other way inside the screen (its texture scrolled), for depth.
#include "TolpaArrow/Runtime/UISystem/MoveUIBackground.h"

#include <string>

#include "Engine/Core/Node.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "TolpaArrow/Runtime/UISystem/Settings/GradientImage.h"
#include "TolpaArrow/Runtime/UISystem/Settings/PatternImage.h"
#include "TolpaArrow/Runtime/UISystem/Theme.h"
#include "TolpaArrow/Runtime/UISystem/UVscroll.h"

namespace TolpaArrow {
namespace {

constexpr float DRIFT_TILE = 560;  // reference px: about twice the pattern's own tile
constexpr float DRIFT_ALPHA = 0.45f;
constexpr glm::vec2 DRIFT_SPEED{0.012f, -0.008f};  // tiles per second

}  // namespace

MoveUIBackground* MoveUIBackground::CreateBackdrop(Engine::Node& parent) {
  auto* root = Engine::UI::RectTransform::Create("Backdrop", &parent);
  root->FillParent();
  // The theme colour over the upper half, deepening towards the bottom.
  auto* gradient = root->GetNode()->AddComponent<GradientImage>();
  gradient->top = Theme::BACKGROUND.ToVec4();
  gradient->bottom = Theme::BACKGROUND_DEEP.ToVec4();
  gradient->holdTop = 0.45f;

  auto* mover = root->GetNode()->AddComponent<MoveUIBackground>();
  mover->moveSpeed = Theme::PATTERN_SPEED;
  // Wide enough that no edge shows anywhere in the drift range, on any screen shape the canvas fits.
  const glm::vec2 reach = 2.0f * glm::vec2(mover->moveRange) + 2.0f * Engine::UI::Canvas::REFERENCE_RESOLUTION;
  auto* pattern = Engine::UI::RectTransform::Create("Pattern", root->GetNode());
  pattern->SetSizeDelta(reach);
  auto* tiles = pattern->GetNode()->AddComponent<PatternImage>();
  tiles->SetSprite(std::string(Theme::Sprites::PATTERN_TILE));
  mover->background = pattern;
  mover->bgImage = tiles;

  auto* far = Engine::UI::RectTransform::Create("Drift", root->GetNode());
  far->FillParent();
  auto* drift = far->GetNode()->AddComponent<PatternImage>();
  drift->SetSprite(std::string(Theme::Sprites::PATTERN_TILE));
  drift->SetTileSize(glm::vec2(DRIFT_TILE));
  drift->SetAlpha(DRIFT_ALPHA);
  auto* scroll = far->GetNode()->AddComponent<UVscroll>();
  scroll->scrollSpeedX = DRIFT_SPEED.x;
  scroll->scrollSpeedY = DRIFT_SPEED.y;
  return mover;
}

}  // namespace TolpaArrow
