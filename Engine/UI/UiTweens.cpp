// UI tween shortcuts, all built on Tweens::To.
#include "Engine/UI/UiTweens.h"

#include "Engine/Tween/Tweens.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"

namespace Engine::UI {
namespace {

// Builds tweens that each drive one UI property to an end value over a number of seconds. Every
// shortcut gives Tweens::To a target, a getter, a setter, the end and the duration, and returns
// the Tween it answers. The lambdas receive the target as a reference instead of capturing it, and
// they write through the component's own setters. The two single-axis moves share one helper that
// picks x or y by index.
Tween TweenAnchorAxis(RectTransform* rect, int axis, float end, float seconds) {
  return Tweens::To(
      rect, [axis](RectTransform& r) { return r.AnchoredPosition()[axis]; },
      [axis](RectTransform& r, float value) {
        // Reads the position afresh on every write and replaces one component, so tweens on x and
        // y can run together: at (10, 40), writing 25 on axis 0 sets (25, 40). A vector remembered
        // from the start would undo the other tween's progress.
        glm::vec2 position = r.AnchoredPosition();
        position[axis] = value;
        r.SetAnchoredPosition(position);
      },
      end, seconds);
}

}  // namespace

Tween TweenFade(CanvasGroup* group, float end, float seconds) {
  return Tweens::To(
      group, [](CanvasGroup& g) { return g.Alpha(); }, [](CanvasGroup& g, float value) { g.SetAlpha(value); }, end,
      seconds);
}

Tween TweenFade(Graphic* graphic, float end, float seconds) {
  return Tweens::To(
      graphic, [](Graphic& g) { return g.Color().a; }, [](Graphic& g, float value) { g.SetAlpha(value); }, end,
      seconds);
}

// Writes all four channels, so a TweenFade running on the same graphic would compete with it for
// the alpha.
Tween TweenColor(Graphic* graphic, const glm::vec4& end, float seconds) {
  return Tweens::To(
      graphic, [](Graphic& g) { return g.Color(); }, [](Graphic& g, const glm::vec4& value) { g.SetColor(value); },
      end, seconds);
}

Tween TweenAnchorPos(RectTransform* rect, glm::vec2 end, float seconds) {
  return Tweens::To(
      rect, [](RectTransform& r) { return r.AnchoredPosition(); },
      [](RectTransform& r, const glm::vec2& value) { r.SetAnchoredPosition(value); }, end, seconds);
}

Tween TweenAnchorPosX(RectTransform* rect, float end, float seconds) { return TweenAnchorAxis(rect, 0, end, seconds); }
Tween TweenAnchorPosY(RectTransform* rect, float end, float seconds) { return TweenAnchorAxis(rect, 1, end, seconds); }

Tween TweenSizeDelta(RectTransform* rect, glm::vec2 end, float seconds) {
  return Tweens::To(
      rect, [](RectTransform& r) { return r.SizeDelta(); },
      [](RectTransform& r, const glm::vec2& value) { r.SetSizeDelta(value); }, end, seconds);
}

Tween TweenFillAmount(Image* image, float end, float seconds) {
  return Tweens::To(
      image, [](Image& i) { return i.FillAmount(); }, [](Image& i, float value) { i.SetFillAmount(value); }, end,
      seconds);
}

}  // namespace Engine::UI
