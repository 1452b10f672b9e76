// ScrollToCenter: brings a child of a scroll view's content into the middle of the view, as far as the
// content's edges allow.
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Platform/Reflection/TypeName.h"

namespace Engine::UI {
class RectTransform;
class ScrollRect;
}  // namespace Engine::UI

namespace Corvane::Runtime::UI {

class ScrollToCenter : public Engine::Component {
 public:
  Engine::Ref<Engine::UI::ScrollRect> scrollRect;  // the element's own when unset

  // Moves the content on each axis the view scrolls along; content larger than the view stays within
  // its edges (0 down to minus the overhang).
  void CenterOn(Engine::UI::RectTransform* target);
};

}  // namespace Corvane::Runtime::UI

TOLPA_TYPE_NAME(Corvane::Runtime::UI::ScrollToCenter, "Corvane.Runtime.UI", "ScrollToCenter");
