// Sprites from SVG files and textures, and the by-name cache.
#include "Engine/Render/Sprite.h"

#include <atomic>
#include <map>

#include "Engine/Core/Debug.h"
#include "Engine/Render/SvgDocument.h"
#include "Engine/Render/Texture.h"
#include "Platform/StaticState.h"
#include "Platform/Storage/Resources.h"

namespace Engine {
namespace {

// Builds sprites backed by either an SVG document or a texture, and numbers each one from this
// counter. Load() turns a name into a path under the resource root, passes it to FromSvgFile() and
// caches the result by name; the other factories leave the cache alone. Each factory obtains its
// picture first and returns null without one, so a sprite made here has exactly one source.
std::atomic<std::uint64_t> g_nextSpriteId{1};

std::map<std::string, std::shared_ptr<Sprite>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<Sprite>, std::less<>> cache;
  // Being a local static, this registers once, on the first call, after the cache exists. Clearing
  // drops only the cache's own references, so sprites held elsewhere live on.
  static Platform::StaticStateRegistration registration("Engine.SpriteCache", [] { cache.clear(); });
  return cache;
}

}  // namespace

Sprite::Sprite() : _id(g_nextSpriteId++) {}
Sprite::~Sprite() = default;

glm::vec2 Sprite::PixelSize() const {
  if (_svg) return _svg->Size();
  if (_texture) return {static_cast<float>(_texture->Width()), static_cast<float>(_texture->Height())};
  return {0.0f, 0.0f};
}

std::shared_ptr<Sprite> Sprite::Load(std::string_view name) {
  auto& cache = Cache();
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  // Names may nest in folders ("ui/heart"); every part must be a plain resource name.
  std::filesystem::path path = Platform::Resources::Root() / "sprites";
  // For "ui/heart" the first pass appends the folder "ui", and the second finds no slash and
  // appends "heart.svg".
  std::string_view rest = name;
  for (;;) {
    const auto slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    if (!Platform::Resources::IsValidName(part)) {
      Debug::LogError("Sprite '" + std::string(name) + "': not a valid sprite name");
      return nullptr;
    }
    if (slash == std::string_view::npos) {
      path /= std::string(part) + ".svg";
      break;
    }
    path /= std::string(part);
    rest.remove_prefix(slash + 1);
  }
  auto sprite = FromSvgFile(path, std::string(name));
  // Failures are not cached, so a missing sprite is looked for, and logged, again on each call.
  if (sprite) cache.emplace(std::string(name), sprite);
  return sprite;
}

std::shared_ptr<Sprite> Sprite::FromSvgFile(const std::filesystem::path& path, std::string name) {
  std::string error;
  auto svg = SvgDocument::Load(path, error);
  if (!svg) {
    Debug::LogError("Sprite '" + (name.empty() ? path.string() : name) + "': " + error);
    return nullptr;
  }
  std::shared_ptr<Sprite> sprite(new Sprite());
  sprite->_name = name.empty() ? path.stem().string() : std::move(name);
  sprite->_svg = std::move(svg);
  return sprite;
}

std::shared_ptr<Sprite> Sprite::FromSvgText(std::string name, std::string_view svgText) {
  std::string error;
  auto svg = SvgDocument::FromText(svgText, error);
  if (!svg) {
    Debug::LogError("Sprite '" + name + "': " + error);
    return nullptr;
  }
  std::shared_ptr<Sprite> sprite(new Sprite());
  sprite->_name = std::move(name);
  sprite->_svg = std::move(svg);
  return sprite;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture) {
  if (!texture) return nullptr;
  std::shared_ptr<Sprite> sprite(new Sprite());
  sprite->_name = texture->Name();
  sprite->_texture = std::move(texture);
  return sprite;
}

}  // namespace Engine
