// TextureCache: the device's uploaded textures: sprites rasterised per pixel size, textures per
// version, text per string and size. Entries unused for a while are freed.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "Engine/Render/FontLibrary.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

class Image;
class Sprite;
class Texture;

class TextureCache {
 public:
  static constexpr std::uint64_t MAX_IDLE_FRAMES = 180;
  static constexpr int MAX_SUPERSAMPLING = 4;

  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };

  explicit TextureCache(SDL_Renderer* renderer) : _renderer(renderer) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The sprite as drawn at about width x height pixels (rasterised at the next size step up, so a
  // sprite that grows or shrinks a little keeps its texture; at a supersampling quality level, at that
  // multiple and filtered down). Null when it cannot be drawn.
  const Entry* ForSprite(const Sprite& sprite, float pixelWidth, float pixelHeight);
  const Entry* ForTexture(const Texture& texture);
  const Entry* ForText(std::string_view text, int pixelSize, FontStyle style);

  // Once per frame: counts frames and frees entries idle for MAX_IDLE_FRAMES.
  void EndFrame();
  std::size_t Count() const { return _entries.size(); }

  // Rasterisation size for a length in pixels: 8, 12, 16, 24, 32, 48, ... up to 4096.
  static int SizeStep(float pixels);

 private:
  struct Slot {
    Entry entry;
    std::uint64_t lastUsed = 0;
  };
  // Marks the key used; `found` tells a cached failure (null) from a miss.
  const Entry* Lookup(const std::string& key, bool& found);
  const Entry* Store(const std::string& key, const Image* image);

  SDL_Renderer* _renderer;
  std::map<std::string, Slot, std::less<>> _entries;
  std::uint64_t _frame = 0;
};

}  // namespace Engine
