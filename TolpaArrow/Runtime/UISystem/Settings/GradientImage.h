// GradientImage: a vertical gradient over the rect (the screens' backdrop), drawn as thin flat bands: no
// texture as large as the screen, which the offscreen software renderer cannot draw reliably.
#pragma once

#include <glm/vec4.hpp>

#include "Engine/UI/Graphic.h"
#include "Platform/Reflection/TypeName.h"

namespace TolpaArrow {

class GradientImage : public Engine::UI::Graphic {
 public:
  // Bands over the rect's height: enough that neighbours differ by less than a colour step.
  static constexpr int BANDS = 96;

  glm::vec4 top{1};
  glm::vec4 bottom{1};
  // Share of the height, from the top, that keeps the top colour before the blend begins.
  float holdTop = 0;

  // The colour at a height share from the bottom (0) to the top (1), before the graphic's own tint.
  glm::vec4 ColorAt(float share) const;
  void Populate(Engine::UI::DrawList& list, const Engine::UI::DrawContext& context) const override;

 protected:
  // Decoration: taps go through it.
  void Awake() override;
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::GradientImage, "TolpaArrow.Runtime.UISystem", "GradientImage");
