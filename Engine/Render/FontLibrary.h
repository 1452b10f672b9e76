// FontLibrary: the game's typeface (DejaVu Sans from the assets, regular and bold) through
// SDL2_ttf, opened once per pixel size; measures and rasterises single lines of text.
#pragma once

#include <optional>
#include <string_view>

#include <glm/glm.hpp>

#include "Engine/Render/Image.h"

namespace Engine {

enum class FontStyle { Regular, Bold };

class FontLibrary {
 public:
  static constexpr int MIN_SIZE = 1;
  static constexpr int MAX_SIZE = 512;

  // Pixel size of one line of text (its height is the font's line height); zero when the font is
  // missing.
  static glm::ivec2 Measure(std::string_view text, int pixelSize, FontStyle style = FontStyle::Regular);
  // White text on clear pixels, tinted when drawn; none for empty text or a missing font (the
  // missing font is reported once).
  static std::optional<Image> Rasterize(std::string_view text, int pixelSize, FontStyle style = FontStyle::Regular);
};

}  // namespace Engine
