// The shape mask: the picture fitted into the board keeping its aspect, one pixel sampled per cell.
#include "TolpaArrow/Runtime/LevelGenerationSystem/LevelConfig.h"

#include <algorithm>
#include <cmath>

#include "Platform/Format.h"
#include "Platform/Log.h"
#include "Platform/StaticState.h"

namespace TolpaArrow {

// Decides which board cells a shape picture selects, and keeps the colour list shared by all
// configurations. GetLevelMask starts with every cell selected, scales and centres the picture on
// the board, then looks up one pixel for each cell.
std::vector<Color32>& LevelConfig::Colors() {
  static std::vector<Color32> colors;
  // Being a function static, this registers the clearing callback once, on the first call.
  static Platform::StaticStateRegistration reset("TolpaArrow.LevelConfig.Colors", [] { colors.clear(); });
  return colors;
}

std::vector<bool> LevelConfig::GetLevelMask() const {
  const int bw = std::max(0, BoardSize.width), bh = std::max(0, BoardSize.height);
  std::vector<bool> mask(static_cast<std::size_t>(bw) * bh, true);
  if (!ShapeTexture) return mask;
  const ShapePicture& picture = *ShapeTexture;
  // A pixel list shorter than width * height is refused too, as sampling could otherwise ask for a
  // pixel that is not there.
  if (!picture.readable || picture.width <= 0 || picture.height <= 0 ||
      picture.pixels.size() < static_cast<std::size_t>(picture.width) * picture.height) {
    Platform::Log::Warning("ShapeTexture is not readable. Cannot generate level mask.");
    return mask;
  }
  const float pw = static_cast<float>(picture.width), ph = static_cast<float>(picture.height);
  float scale = 0, ox = 0, oy = 0;
  // A picture wider in proportion than the board is fitted by width and centred vertically: 20x10
  // on a 10x10 board gives scale 0.5 and oy 2.5.
  if (pw / ph > static_cast<float>(bw) / static_cast<float>(bh)) {
    scale = static_cast<float>(bw) / pw;
    oy = (static_cast<float>(bh) - scale * ph) / 2.0f;
  } else {
    scale = static_cast<float>(bh) / ph;
    ox = (static_cast<float>(bw) - scale * pw) / 2.0f;
  }
  const auto sample = [](float position, int size) {
    const float clamped = std::clamp(position, 0.0f, static_cast<float>(size - 1));
    return std::clamp(static_cast<int>(std::nearbyint(clamped)), 0, size - 1);  // halves to the even pixel
  };
  for (int y = 0; y < bh; ++y) {
    for (int x = 0; x < bw; ++x) {
      // Goes back from the cell's centre to a picture position. Cells in the margin clamp to the
      // border pixel: with scale 0.5 and oy 2.5, row 0 gives -4 and reads pixel row 0.
      const int px = sample((static_cast<float>(x) + 0.5f - ox) / scale, picture.width);
      const int py = sample((static_cast<float>(y) + 0.5f - oy) / scale, picture.height);
      const auto& rgba = picture.At(px, py);
      const float grey = 0.299f * rgba[0] + 0.587f * rgba[1] + 0.114f * rgba[2];
      const bool inside = grey > 0.5f;
      Platform::Log::Info(Platform::Format("Pixel {0}, {1} is {2} with grayscale {3}", px, py, inside, grey));
      mask[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * bw] = inside;
    }
  }
  return mask;
}

}  // namespace TolpaArrow
