// ProgressFill: draws a filled image as a sliced bar whose length follows the fill amount, so the bar's
// rounded ends stay whole at every amount instead of being cut off.
#pragma once

#include "Engine/Core/Component.h"
#include "Platform/Reflection/TypeName.h"

namespace TolpaArrow {

class ProgressFill : public Engine::Component {
 public:
  // The bar's length at a fill of 1 (UI units); its left edge stays where the rect's pivot puts it.
  float fullWidth = 0;

 protected:
  // After the tweens of the frame, before layout and drawing.
  void LateUpdate() override;
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::ProgressFill, "TolpaArrow.Runtime.LoadingSystem", "ProgressFill");
