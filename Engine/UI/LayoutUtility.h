// The layout sizes of a rect as its layout elements state them (the highest priority with a say wins).
#pragma once

namespace Engine::UI {

class RectTransform;

class LayoutUtility {
 public:
  static float GetMinSize(const RectTransform& rect, int axis);
  // Never below the minimum size.
  static float GetPreferredSize(const RectTransform& rect, int axis);
  static float GetFlexibleSize(const RectTransform& rect, int axis);
  // Whether a layout element on the rect asks layout groups to leave it alone.
  static bool IgnoresLayout(const RectTransform& rect);
};

}  // namespace Engine::UI
