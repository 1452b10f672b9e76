// Image: a sprite (by name) or a flat colour over its rect: simple, nine-slice or filled.
#pragma once

#include <optional>
#include <string>

#include "Engine/UI/Graphic.h"
#include "Engine/UI/ILayoutElement.h"
#include "Engine/UI/ISpriteMetrics.h"

namespace Engine::UI {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical };
// Where a fill starts: left or bottom (Start), right or top (End).
enum class FillOrigin { Start, End };

class Image : public Graphic, public ILayoutElement {
 public:
  // Empty: a flat quad of the colour.
  const std::string& Sprite() const { return _sprite; }
  void SetSprite(std::string sprite);
  ImageType Type() const { return _type; }
  void SetType(ImageType type) { _type = type; }

  FillMethod GetFillMethod() const { return _fillMethod; }
  void SetFillMethod(FillMethod method) { _fillMethod = method; }
  FillOrigin GetFillOrigin() const { return _fillOrigin; }
  void SetFillOrigin(FillOrigin origin) { _fillOrigin = origin; }
  // 0..1; values outside are clamped.
  float FillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount);

  // Nine-slice: whether the centre cell is drawn.
  bool FillCenter() const { return _fillCenter; }
  void SetFillCenter(bool value) { _fillCenter = value; }
  // Sprite pixels per UI unit for the nine-slice border (2 draws the border at half size).
  float PixelsPerUnitMultiplier() const { return _pixelsPerUnitMultiplier; }
  void SetPixelsPerUnitMultiplier(float value);
  // Simple and filled images keep the sprite's aspect inside the rect.
  bool PreserveAspect() const { return _preserveAspect; }
  void SetPreserveAspect(bool value) { _preserveAspect = value; }

  // The sprite's size and border, when the sprite is known.
  std::optional<SpriteMetrics> Metrics() const;
  // Sizes the rect to the sprite's size; nothing for an unknown sprite.
  void SetNativeSize();

  void Populate(DrawList& list, const DrawContext& context) const override;

  float MinSize(int /*axis*/) const override { return 0; }
  float PreferredSize(int axis) const override;
  float FlexibleSize(int /*axis*/) const override { return -1; }

 private:
  void PopulateSimple(DrawList& list, const DrawContext& context, glm::vec4 color) const;
  void PopulateSliced(DrawList& list, const DrawContext& context, glm::vec4 color, const SpriteMetrics& metrics) const;
  void PopulateFilled(DrawList& list, const DrawContext& context, glm::vec4 color) const;
  // The local rect, narrowed to the sprite's aspect when that is kept.
  Rect DrawnRect() const;

  // The last answer about the sprite, kept while the sprite and its metrics source are unchanged.
  struct MetricsCache {
    bool valid = false;
    const ISpriteMetrics* source = nullptr;
    std::uint64_t version = 0;
    std::optional<SpriteMetrics> metrics;
  };
  mutable MetricsCache _metrics;

  std::string _sprite;
  ImageType _type = ImageType::Simple;
  FillMethod _fillMethod = FillMethod::Horizontal;
  FillOrigin _fillOrigin = FillOrigin::Start;
  float _fillAmount = 1;
  bool _fillCenter = true;
  float _pixelsPerUnitMultiplier = 1;
  bool _preserveAspect = false;
};

}  // namespace Engine::UI
