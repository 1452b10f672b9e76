// Image: simple, nine-slice and filled quads.
#include "Engine/UI/Image.h"

#include <algorithm>

#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiSystem.h"

namespace Engine::UI {

// Builds the quads for a sprite or flat colour and reports the sprite's size to layout. Drawing
// picks one of three paths by image type; the simple and filled paths use a rect that may be
// narrowed to the sprite's aspect, while the sliced path uses the full rect. Sizes and borders
// come from a metrics cache shared by layout and drawing. Changing the sprite drops that cache and
// marks the layout dirty, whereas setting the sprite it already has does nothing.
void Image::SetSprite(std::string sprite) {
  if (sprite == _sprite) return;
  _sprite = std::move(sprite);
  _metrics.valid = false;
  MarkLayoutDirty();
}

void Image::SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.0f, 1.0f); }

// The floor of 0.01 keeps the divisions in PopulateSliced away from zero and negative values.
void Image::SetPixelsPerUnitMultiplier(float value) { _pixelsPerUnitMultiplier = std::max(value, 0.01f); }

std::optional<SpriteMetrics> Image::Metrics() const {
  if (_sprite.empty()) return std::nullopt;
  const ISpriteMetrics* source = UiSystem::Get().SpriteMetricsSource();
  if (!source) return std::nullopt;
  // The answer is fetched again after a sprite change, a different source or a new source version.
  // An unknown sprite is cached too, so it is not searched for on every call.
  if (!_metrics.valid || _metrics.source != source || _metrics.version != source->Version()) {
    _metrics = {true, source, source->Version(), source->Find(_sprite)};
  }
  return _metrics.metrics;
}

void Image::SetNativeSize() {
  auto metrics = Metrics();
  RectTransform* rect = GetRectTransform();
  if (!metrics || !rect) return;
  rect->SetSizeWithCurrentAnchors(0, metrics->size.x);
  rect->SetSizeWithCurrentAnchors(1, metrics->size.y);
}

float Image::PreferredSize(int axis) const {
  auto metrics = Metrics();
  return metrics ? metrics->size[axis] : 0.0f;
}

Rect Image::DrawnRect() const {
  Rect rect = GetRectTransform()->GetRect();
  if (!_preserveAspect) return rect;
  auto metrics = Metrics();
  // These checks come before the aspect divisions; an unknown sprite or an empty size leaves the
  // rect as it is.
  if (!metrics || metrics->size.x <= 0 || metrics->size.y <= 0 || IsEmpty(rect)) return rect;
  const float spriteAspect = metrics->size.x / metrics->size.y;
  const float rectAspect = rect.width / rect.height;
  const glm::vec2 pivot = GetRectTransform()->Pivot();
  // The side with room to spare shrinks, and the pivot divides the gap. A 200 by 100 sprite in a
  // 100 by 100 rect becomes 50 high, and a pivot y of 0.5 raises its bottom edge by 25.
  if (spriteAspect > rectAspect) {
    const float height = rect.width / spriteAspect;
    rect.y += (rect.height - height) * pivot.y;
    rect.height = height;
  } else {
    const float width = rect.height * spriteAspect;
    rect.x += (rect.width - width) * pivot.x;
    rect.width = width;
  }
  return rect;
}

void Image::Populate(DrawList& list, const DrawContext& context) const {
  if (!GetRectTransform()) return;
  const glm::vec4 color = DrawColor(context.alpha);
  switch (_type) {
    case ImageType::Sliced: {
      auto metrics = Metrics();
      if (metrics && metrics->border != glm::vec4(0)) {
        PopulateSliced(list, context, color, *metrics);
        return;
      }
      // Without a border a sliced image is a simple one.
      PopulateSimple(list, context, color);
      return;
    }
    case ImageType::Filled: PopulateFilled(list, context, color); return;
    case ImageType::Simple: PopulateSimple(list, context, color); return;
  }
}

void Image::PopulateSimple(DrawList& list, const DrawContext& context, glm::vec4 color) const {
  const Rect rect = DrawnRect();
  AddQuad(list, context, rect.Min(), RectMax(rect), {0, 0}, {1, 1}, _sprite, rect.Size(), color);
}

void Image::PopulateFilled(DrawList& list, const DrawContext& context, glm::vec4 color) const {
  if (_fillAmount <= 0) return;
  const Rect rect = DrawnRect();
  glm::vec2 lo = rect.Min(), hi = RectMax(rect);
  glm::vec2 uvLo(0), uvHi(1);
  const int axis = _fillMethod == FillMethod::Horizontal ? 0 : 1;
  const float length = (hi[axis] - lo[axis]) * _fillAmount;
  // Rect and sprite coordinates are cut by the same fraction, so the sprite is cropped instead of
  // squeezed. Filling 0.25 from the end of a span from 0 to 200 draws 150 to 200 with coordinates
  // from 0.75 to 1.
  if (_fillOrigin == FillOrigin::Start) {
    hi[axis] = lo[axis] + length;
    uvHi[axis] = _fillAmount;
  } else {
    lo[axis] = hi[axis] - length;
    uvLo[axis] = 1 - _fillAmount;
  }
  // The sprite size passed is that of the uncut rect, because the quad shows only part of the
  // sprite.
  AddQuad(list, context, lo, hi, uvLo, uvHi, _sprite, rect.Size(), color);
}

void Image::PopulateSliced(DrawList& list, const DrawContext& context, glm::vec4 color,
                           const SpriteMetrics& metrics) const {
  const Rect rect = GetRectTransform()->GetRect();
  const glm::vec4 border = metrics.border / _pixelsPerUnitMultiplier;  // left, bottom, right, top in UI units
  // At least 1 in each direction, as the sprite coordinates below divide by it.
  const glm::vec2 size = glm::max(metrics.size, glm::vec2(1));
  // Borders larger than the rect shrink together so they still meet.
  glm::vec2 lowBorder(border.x, border.y), highBorder(border.z, border.w);
  for (int axis = 0; axis < 2; ++axis) {
    const float total = lowBorder[axis] + highBorder[axis];
    const float available = rect.Size()[axis];
    // Each axis shrinks on its own. Borders of 30 and 30 in a width of 40 are scaled by two thirds
    // to 20 each, which leaves no room for a middle column.
    if (total > available && total > 0) {
      const float scale = std::max(available, 0.0f) / total;
      lowBorder[axis] *= scale;
      highBorder[axis] *= scale;
    }
  }
  const float xs[4] = {rect.x, rect.x + lowBorder.x, rect.XMax() - highBorder.x, rect.XMax()};
  const float ys[4] = {rect.y, rect.y + lowBorder.y, rect.YMax() - highBorder.y, rect.YMax()};
  // Sprite coordinates use the border in sprite pixels, untouched by the multiplier or the
  // shrinking: a left border of 16 in a 64 wide sprite ends at 0.25 however large it is drawn.
  const float us[4] = {0, metrics.border.x / size.x, 1 - metrics.border.z / size.x, 1};
  const float vs[4] = {0, metrics.border.y / size.y, 1 - metrics.border.w / size.y, 1};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      if (row == 1 && column == 1 && !_fillCenter) continue;
      // Cells without area come from zero borders or from borders that take up the whole rect.
      if (xs[column + 1] - xs[column] <= 0 || ys[row + 1] - ys[row] <= 0) continue;
      AddQuad(list, context, {xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, {us[column], vs[row]},
              {us[column + 1], vs[row + 1]}, _sprite, metrics.size / _pixelsPerUnitMultiplier, color);
    }
  }
}

}  // namespace Engine::UI
