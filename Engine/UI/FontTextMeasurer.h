// Text sizes from the game's typeface (the engine's font library); fixed widths when the font is missing.
#pragma once

#include "Engine/UI/FixedWidthTextMeasurer.h"
#include "Engine/UI/ITextMeasurer.h"

namespace Engine::UI {

class FontTextMeasurer final : public ITextMeasurer {
 public:
  float Width(std::string_view text, const TextStyle& style) const override;
  float LineHeight(const TextStyle& style) const override;

 private:
  FixedWidthTextMeasurer _fallback;
};

}  // namespace Engine::UI
