// Packaged shape pictures: SVG files rasterised at their natural size into bottom-up pixel rows.
#include "TolpaArrow/Runtime/LevelGenerationSystem/ShapePicture.h"

#include <algorithm>
#include <cmath>

#include "Engine/Render/SvgDocument.h"
#include "Platform/Log.h"
#include "Platform/Storage/Resources.h"

namespace TolpaArrow {

// Turns a packaged SVG into a grid of float pixels, going from text to parsed document to raster
// image to rows. A failure at any step is logged and ends the load with readable still false; it
// turns true only once the pixels are all copied. PackagedNames lists the same folder and
// extension that Load reads.
ShapePicture ShapePicture::Load(std::string_view name) {
  ShapePicture picture;
  picture.name = std::string(name);
  picture.readable = false;
  // Each call comes before the size is set, so the failed picture has its name but zero sides and
  // no pixels.
  const auto fail = [&](const std::string& why) {
    Platform::Log::Error(Platform::Format("Shape picture \"{0}\" cannot be read: {1}", picture.name, why));
    return picture;
  };
  const auto text = Platform::Resources::LoadText(FOLDER, name, "svg");
  if (!text) return fail(Platform::Format("there is no {0}/{1}.svg", FOLDER, picture.name));
  std::string error;
  const auto document = Engine::SvgDocument::FromText(*text, error);
  if (!document) return fail(error);
  const auto size = document->Size();
  // Each side is rounded and clamped separately: 0.3 becomes 1, and 1024 x 256 becomes 512 x 256.
  const int width = std::clamp(static_cast<int>(std::lround(size.x)), 1, MAX_PIXELS);
  const int height = std::clamp(static_cast<int>(std::lround(size.y)), 1, MAX_PIXELS);
  const auto image = document->Rasterize(width, height);
  if (!image || image->Empty()) return fail("it could not be rasterised");
  picture.width = image->Width();
  picture.height = image->Height();
  picture.pixels.reserve(static_cast<std::size_t>(picture.width) * picture.height);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      // Image rows run from the top; the picture's from the bottom. Transparent pixels count as black.
      const Engine::Color c = image->At(x, picture.height - 1 - y);
      // Half-transparent white is stored as 0.5 in all four channels.
      picture.pixels.push_back({c.r * c.a, c.g * c.a, c.b * c.a, c.a});
    }
  }
  picture.readable = true;
  return picture;
}

std::vector<std::string> ShapePicture::PackagedNames() { return Platform::Resources::List(FOLDER, "svg"); }

}  // namespace TolpaArrow
