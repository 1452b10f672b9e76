// ProgressFill: hands the loading bar's fill amount (which the loading manager tweens on its image) to the
// sliced bar that draws it, so the bar's rounded ends stay whole at every amount.
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Platform/Reflection/TypeName.h"

namespace Corvane::Runtime::UI {
class ProgressBarSlicedImage;
}

namespace TolpaArrow {

class ProgressFill : public Engine::Component {
 public:
  Engine::Ref<Corvane::Runtime::UI::ProgressBarSlicedImage> bar;

 protected:
  // After the tweens of the frame, before layout and drawing.
  void LateUpdate() override;

 private:
  float _shown = -1;
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::ProgressFill, "TolpaArrow.Runtime.LoadingSystem", "ProgressFill");
