// ProgressBarSlicedImage: a bar whose fill rectangle (stretched across its container) is shortened from
// the right, so a sliced fill keeps its rounded ends at every amount.
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Platform/Reflection/TypeName.h"

namespace Engine::UI {
class RectTransform;
}

namespace Corvane::Runtime::UI {

class ProgressBarSlicedImage : public Engine::Component {
 public:
  Engine::Ref<Engine::UI::RectTransform> fillRectNode;
  Engine::Ref<Engine::UI::RectTransform> containerRectNode;  // the element's own rectangle when unset
  float currentProgress = 0.5f;

  // The progress, clamped to 0..1, shown: the fill's right edge sits that share of the container's width
  // from its left.
  void UpdateProgress(float progress);

 protected:
  // Without a fill or a container it says so and switches itself off.
  void Awake() override;
  void Start() override;
};

}  // namespace Corvane::Runtime::UI

TOLPA_TYPE_NAME(Corvane::Runtime::UI::ProgressBarSlicedImage, "Corvane.Runtime.UI", "ProgressBarSlicedImage");
