// Uploads and reuse of textures on one SDL renderer.
#include "Engine/Render/TextureCache.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "Engine/Core/Debug.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/QualitySettings.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SvgDocument.h"
#include "Engine/Render/Texture.h"

namespace Engine {

// Keeps SDL textures under string keys so that a picture is rasterised and uploaded once, then
// reused. The lookups by sprite, texture and text each build a key, try Lookup(), and on a miss
// make the image and Store() it. Each use stamps the entry with the current frame, and EndFrame()
// frees those left idle. The cache owns its textures, and SDL frees a renderer's textures along
// with the renderer, so the cache must be destroyed first.
TextureCache::~TextureCache() {
  for (auto& [key, slot] : _entries) {
    if (slot.entry.texture) SDL_DestroyTexture(slot.entry.texture);
  }
}

// For 20 pixels the step goes 8, 12, 16, 24 and stops at 24. Anything up to 8 gives 8.
int TextureCache::SizeStep(float pixels) {
  int step = 8;
  while (step < SvgDocument::MAX_PIXELS && static_cast<float>(step) < pixels) {
    // 8, 12, 16, 24, 32, ...: each power of two and the point half way to the next.
    const bool power = (step & (step - 1)) == 0;
    step = power ? step + step / 2 : (step / 3) * 4;
  }
  return std::min(step, SvgDocument::MAX_PIXELS);
}

const TextureCache::Entry* TextureCache::Lookup(const std::string& key, bool& found) {
  auto it = _entries.find(key);
  found = it != _entries.end();
  if (!found) return nullptr;
  // Failed entries are stamped too, so a broken picture is retried only after it has gone unused
  // long enough to expire.
  it->second.lastUsed = _frame;
  return it->second.entry.texture ? &it->second.entry : nullptr;
}

const TextureCache::Entry* TextureCache::Store(const std::string& key, const Image* image) {
  Slot slot;
  slot.lastUsed = _frame;
  if (image && !image->Empty()) {
    // RGBA32 means the byte order R, G, B, A on any machine, which matches the bytes that
    // SvgDocument writes.
    SDL_Texture* texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             image->Width(), image->Height());
    if (texture) {
      SDL_UpdateTexture(texture, nullptr, image->Data(), image->Pitch());
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
      slot.entry = {texture, image->Width(), image->Height()};
    } else {
      Debug::LogError(std::string("Render: cannot create a texture: ") + SDL_GetError());
    }
  }
  // A failed entry is kept too, so a broken picture is not retried every frame.
  auto [it, inserted] = _entries.insert_or_assign(key, slot);
  // Map nodes do not move, so the pointer outlasts later insertions, but not the removal of this
  // entry in EndFrame(). Callers store only after a miss, so no live texture is overwritten and
  // leaked.
  return it->second.entry.texture ? &it->second.entry : nullptr;
}

const TextureCache::Entry* TextureCache::ForSprite(const Sprite& sprite, float pixelWidth, float pixelHeight) {
  if (const auto& texture = sprite.GetTexture()) return ForTexture(*texture);
  const SvgDocument* svg = sprite.Svg();
  if (!svg) return nullptr;
  // Rasterise at the step of the larger side, keeping the document's proportions.
  const glm::vec2 natural = svg->Size();
  // The larger of the two scales covers the request both ways. A 100 x 50 document asked for at 60
  // x 40 gets scale 0.8, so the major side is SizeStep(80) = 96 and the minor side 48.
  const float scale = std::max(pixelWidth / std::max(natural.x, 1e-3f), pixelHeight / std::max(natural.y, 1e-3f));
  const bool wide = natural.x >= natural.y;
  const int major = SizeStep((wide ? natural.x : natural.y) * scale);
  const float ratio = wide ? natural.y / natural.x : natural.x / natural.y;
  const int minor = std::max(1, static_cast<int>(std::ceil(static_cast<float>(major) * ratio)));
  const int w = wide ? major : minor;
  const int h = wide ? minor : major;
  // A level change bakes anew under its own key; the old bakes expire unused.
  const int samples = std::clamp(QualitySettings::Current().spriteSupersampling, 1, MAX_SUPERSAMPLING);
  // Limits supersampling so that Rasterize() does not clamp the enlarged size: with 4 samples and
  // a larger side of 1536, 4096 / 1536 leaves a factor of 2.
  const int fit = std::max(1, std::min(samples, SvgDocument::MAX_PIXELS / std::max(w, h)));
  std::string key = "s" + std::to_string(sprite.Id()) + "@" + std::to_string(w) + "x" + std::to_string(h);
  if (fit > 1) key += "*" + std::to_string(fit);
  bool found = false;
  if (const Entry* cached = Lookup(key, found); found) return cached;
  auto image = svg->Rasterize(w * fit, h * fit);
  if (image && fit > 1) image = image->Reduced(fit);
  return Store(key, image ? &*image : nullptr);
}

const TextureCache::Entry* TextureCache::ForTexture(const Texture& texture) {
  // After SetImage() the new version misses and is uploaded, while the old upload idles out.
  const std::string key = "t" + std::to_string(texture.Id()) + "v" + std::to_string(texture.Version());
  bool found = false;
  if (const Entry* cached = Lookup(key, found); found) return cached;
  return Store(key, &texture.GetImage());
}

const TextureCache::Entry* TextureCache::ForText(std::string_view text, int pixelSize, FontStyle style) {
  // The numbers contain no colon, so the first two colons end the prefix and the text may hold any
  // characters.
  std::string key = "x" + std::to_string(static_cast<int>(style)) + ":" + std::to_string(pixelSize) + ":";
  key.append(text);
  bool found = false;
  if (const Entry* cached = Lookup(key, found); found) return cached;
  auto image = FontLibrary::Rasterize(text, pixelSize, style);
  return Store(key, image ? &*image : nullptr);
}

void TextureCache::EndFrame() {
  ++_frame;
  // The sweep runs on every 60th frame, so an entry goes between 181 and 240 frames after its last
  // use.
  if (_frame % 60 != 0) return;
  for (auto it = _entries.begin(); it != _entries.end();) {
    if (_frame - it->second.lastUsed > MAX_IDLE_FRAMES) {
      if (it->second.entry.texture) SDL_DestroyTexture(it->second.entry.texture);
      it = _entries.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace Engine
