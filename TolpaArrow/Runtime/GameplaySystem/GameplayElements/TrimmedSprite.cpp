// Cutting creature sprites to their painted box.
#include "TolpaArrow/Runtime/GameplaySystem/GameplayElements/TrimmedSprite.h"

#include <algorithm>
#include <map>
#include <string>

#include "Engine/Render/Image.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SvgDocument.h"
#include "Platform/Format.h"
#include "Platform/Log.h"
#include "Platform/StaticState.h"
#include "Platform/Storage/Resources.h"

namespace TolpaArrow {
namespace {

// Turns a sprite name into a smaller sprite showing just the painted region, and keeps the result
// for later calls. Load looks in the cache and calls Trim on a miss. Trim rasterises the SVG at
// its natural size, has PaintedBox find the painted pixels, and wraps the original text in an
// outer svg whose viewBox is that box. A step that fails gives the whole sprite with size 1, and
// that fallback is cached too.
constexpr int ALPHA_THRESHOLD = 2;
constexpr int MARGIN = 2;  // pixels kept round the painted box for the edges' smoothing

// Map entries do not move when others are added, so references returned by Load hold until the
// static-state reset clears the map.
std::map<std::string, TrimmedSprite, std::less<>>& Cache() {
  static std::map<std::string, TrimmedSprite, std::less<>> cache;
  static Platform::StaticStateRegistration registration("TolpaArrow.TrimmedSprite", [] { cache.clear(); });
  return cache;
}

TrimmedSprite Trim(std::string_view name) {
  TrimmedSprite whole{Engine::Sprite::Load(name), glm::vec2(1.0f)};
  const auto slash = name.rfind('/');
  // "a/b/c" gives folder "sprites/a/b" and file "c"; a name without a slash is looked up in
  // "sprites" itself.
  const std::string folder = "sprites" + (slash == std::string_view::npos ? std::string() : "/" + std::string(name.substr(0, slash)));
  const std::string file(slash == std::string_view::npos ? name : name.substr(slash + 1));
  auto text = Platform::Resources::LoadText(folder, file, "svg");
  if (text && text->rfind("<?xml", 0) == 0) {  // a prolog cannot stand inside another document
    const auto end = text->find("?>");
    text = end == std::string::npos ? std::nullopt : std::optional<std::string>(text->substr(end + 2));
  }
  std::string error;
  auto document = text ? Engine::SvgDocument::FromText(*text, error) : nullptr;
  if (!document || !whole.sprite) return whole;
  const glm::vec2 natural = document->Size();
  const int w = static_cast<int>(natural.x), h = static_cast<int>(natural.y);
  const auto image = document->Rasterize(w, h);
  if (!image) return whole;
  glm::ivec4 box = TrimmedSprite::PaintedBox(image->Data(), image->Width(), image->Height(), ALPHA_THRESHOLD);
  // A fully clear picture comes back as zeros, which would give an empty viewBox and a division by
  // zero below.
  if (box.z <= box.x || box.w <= box.y) return whole;
  // A 100 x 100 picture painted over (10, 20, 40, 60) gives the box (8, 18, 42, 62), so cw is 34
  // and ch is 44.
  box = {std::max(0, box.x - MARGIN), std::max(0, box.y - MARGIN), std::min(w, box.z + MARGIN), std::min(h, box.w + MARGIN)};
  const int cw = box.z - box.x, ch = box.w - box.y;
  // The original picture, seen through a window on its painted box.
  const std::string cut = Platform::Format(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" viewBox=\"{2} {3} {0} {1}\">{4}</svg>", cw, ch,
      box.x, box.y, *text);
  auto sprite = Engine::Sprite::FromSvgText(std::string(name) + " (trimmed)", cut);
  if (!sprite) return whole;
  // The whole picture's centre as a share of the cut box, with y counted up from the bottom edge,
  // hence box.w. The box above gives (42/34, 12/44), about (1.24, 0.27): a pivot outside 0..1 is
  // normal for an off-centre part.
  sprite->pivot = {(natural.x * 0.5f - static_cast<float>(box.x)) / static_cast<float>(cw),
                   (static_cast<float>(box.w) - natural.y * 0.5f) / static_cast<float>(ch)};
  return {std::move(sprite), {static_cast<float>(cw) / natural.x, static_cast<float>(ch) / natural.y}};
}

}  // namespace

// Starts from an inside-out box, so the first painted pixel sets all four edges; if none is found,
// x1 stays 0 and the zero box is returned.
glm::ivec4 TrimmedSprite::PaintedBox(const unsigned char* rgba, int width, int height, int threshold) {
  int x0 = width, y0 = height, x1 = 0, y1 = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3] <= threshold) continue;
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x + 1);
      y1 = std::max(y1, y + 1);
    }
  }
  if (x1 <= x0) return glm::ivec4(0);
  return {x0, y0, x1, y1};
}

const TrimmedSprite& TrimmedSprite::Load(std::string_view name) {
  auto& cache = Cache();
  auto it = cache.find(name);
  if (it == cache.end()) it = cache.emplace(std::string(name), Trim(name)).first;
  return it->second;
}

}  // namespace TolpaArrow
