// Layout sizes of a rect.
#include "Engine/UI/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "Engine/UI/ILayoutElement.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/RectTransform.h"

namespace Engine::UI {
namespace {

// Asks every enabled layout element on a rect for one size and settles on a single answer, which
// the public getters use for minimum, preferred and flexible sizes. The fallback stands when no
// element has a say.
template <typename Read>
float LayoutProperty(const RectTransform& rect, float fallback, Read&& read) {
  float value = fallback;
  int priority = INT_MIN;
  for (const auto& facet : rect.GetParts().layoutElements) {
    if (!facet.component->IsActiveAndEnabled()) continue;
    const ILayoutElement* element = facet.as;
    const float said = read(*element);
    if (said < 0) continue;
    const int elementPriority = element->LayoutPriority();
    // A higher priority replaces the value even with a smaller one, and equal priorities keep the
    // larger: 40 and 60 at priority 0 give 60, and 50 at priority 1 then gives 50.
    if (elementPriority > priority) {
      priority = elementPriority;
      value = said;
    } else if (elementPriority == priority) {
      value = std::max(value, said);
    }
  }
  return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
  return LayoutProperty(rect, 0, [axis](const ILayoutElement& e) { return e.MinSize(axis); });
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
  // A minimum of 80 with a preferred size of 50 gives 80.
  return std::max(GetMinSize(rect, axis),
                  LayoutProperty(rect, 0, [axis](const ILayoutElement& e) { return e.PreferredSize(axis); }));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
  return LayoutProperty(rect, 0, [axis](const ILayoutElement& e) { return e.FlexibleSize(axis); });
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
  for (const LayoutElement* element : rect.GetParts().layoutOverrides) {
    if (element->IsActiveAndEnabled() && element->IgnoreLayout()) return true;
  }
  return false;
}

}  // namespace Engine::UI
