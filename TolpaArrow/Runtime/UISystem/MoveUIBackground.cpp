// MoveUIBackground: the menus' backdrop: a gradient from the theme's background down to its deep tone,
// under the pattern tile repeated over a rect large enough to drift its whole range.
#include "TolpaArrow/Runtime/UISystem/MoveUIBackground.h"

#include <string>

#include "Engine/Core/Node.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Platform/Format.h"
#include "TolpaArrow/Runtime/UISystem/Settings/PatternImage.h"
#include "TolpaArrow/Runtime/UISystem/Settings/ThemeWidgets.h"
#include "TolpaArrow/Runtime/UISystem/Theme.h"

namespace TolpaArrow {
namespace {

// A tall gradient drawn stretched over the screen: the theme colour above, the deep tone at the bottom.
void RegisterGradient() {
  const std::string svg = Platform::Format(
      "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='256'>"
      "<defs><linearGradient id='g' x1='0' y1='0' x2='0' y2='1'>"
      "<stop offset='0' stop-color='{0}'/><stop offset='0.45' stop-color='{0}'/>"
      "<stop offset='1' stop-color='{1}'/></linearGradient></defs>"
      "<rect width='64' height='256' fill='url(#g)'/></svg>",
      ThemeWidgets::HexOf(Theme::BACKGROUND), ThemeWidgets::HexOf(Theme::BACKGROUND_DEEP));
  ThemeWidgets::RegisterSvgSprite(MoveUIBackground::GRADIENT_SPRITE, svg);
}

}  // namespace

MoveUIBackground* MoveUIBackground::CreateBackdrop(Engine::Node& parent) {
  RegisterGradient();
  auto* root = Engine::UI::RectTransform::Create("Backdrop", &parent);
  root->FillParent();
  auto* gradient = root->GetNode()->AddComponent<Engine::UI::Image>();
  gradient->SetSprite(GRADIENT_SPRITE);
  gradient->SetColor(Theme::TEXT_LIGHT.ToVec4());
  gradient->SetRaycastTarget(false);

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
  return mover;
}

}  // namespace TolpaArrow
