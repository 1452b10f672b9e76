// ScrollToCenter: the centres in world space and the content's clamped move.
#include "Corvane/Runtime/UI/ScrollToCenter.h"

#include <algorithm>

#include "Engine/Core/Node.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"

namespace Corvane::Runtime::UI {
namespace {

// The midpoint of the lower-left and upper-right world corners.
glm::vec3 Centre(const Engine::UI::RectTransform& rect) {
  const auto corners = rect.GetWorldCorners();
  return (corners[0] + corners[2]) * 0.5f;
}

}  // namespace

void ScrollToCenter::CenterOn(Engine::UI::RectTransform* target) {
  Engine::UI::ScrollRect* scroll = scrollRect.Get();
  if (!scroll) scroll = GetComponent<Engine::UI::ScrollRect>();
  Engine::UI::RectTransform* content = scroll ? scroll->Content() : nullptr;
  if (!target || !content) return;
  Engine::UI::Canvas::ForceUpdateCanvases();
  const Engine::UI::RectTransform* view = scroll->Viewport();
  if (!view) view = scroll->GetComponent<Engine::UI::RectTransform>();
  if (!view) return;

  // In the content's own units, scale included, so a canvas scaled to the screen still centres.
  const glm::vec3 worldDelta = Centre(*target) - Centre(*view);
  const glm::vec2 delta(content->GetNode()->WorldToLocal() * glm::vec4(worldDelta, 0));
  glm::vec2 position = content->AnchoredPosition();
  const glm::vec2 contentSize = content->Size();
  const glm::vec2 viewSize = view->Size();
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? scroll->Horizontal() : scroll->Vertical())) continue;
    position[axis] -= delta[axis];
    if (contentSize[axis] > viewSize[axis]) {
      position[axis] = std::clamp(position[axis], -(contentSize[axis] - viewSize[axis]), 0.0f);
    }
  }
  content->SetAnchoredPosition(position);
}

}  // namespace Corvane::Runtime::UI
