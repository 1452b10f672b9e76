// RadialFillImage: a sprite shown as a pie from the top, clockwise, over the share `fillAmount` of a
// full turn (the ad break's countdown ring).
#pragma once

#include <string>

#include "Engine/UI/Graphic.h"

namespace TolpaArrow {

class RadialFillImage : public Engine::UI::Graphic {
 public:
  // Slices of a full turn: enough for a smooth edge at the ring's size.
  static constexpr int SEGMENTS = 64;

  std::string sprite;

  float FillAmount() const { return _fillAmount; }
  // Clamped to 0..1.
  void SetFillAmount(float amount);

  void Populate(Engine::UI::DrawList& list, const Engine::UI::DrawContext& context) const override;

 private:
  float _fillAmount = 1;
};

}  // namespace TolpaArrow
