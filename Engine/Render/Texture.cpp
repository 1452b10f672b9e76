// Texture identity and changes.
#include "Engine/Render/Texture.h"

#include <atomic>

namespace Engine {
namespace {
// Gives each texture a unique id and raises its version when the image is replaced, which tells
// caches that their copy is stale.
std::atomic<std::uint64_t> g_nextTextureId{1};
}

Texture::Texture(Image image, std::string name) : _name(std::move(name)), _image(std::move(image)), _id(g_nextTextureId++) {}

void Texture::SetImage(Image image) {
  _image = std::move(image);
  ++_version;
}

}  // namespace Engine
