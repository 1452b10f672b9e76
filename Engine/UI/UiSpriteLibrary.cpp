// Sprites by name for the UI, with their nine-slice borders.
#include "Engine/UI/UiSpriteLibrary.h"

#include "Engine/Render/Sprite.h"

namespace Engine::UI {

std::shared_ptr<Sprite> UiSpriteLibrary::Get(std::string_view name) const {
  if (name.empty()) return nullptr;
  if (auto it = _sprites.find(name); it != _sprites.end()) return it->second;
  // Loaded (and a failure reported) once; a missing sprite stays missing.
  auto sprite = Sprite::Load(name);
  _sprites.emplace(std::string(name), sprite);
  return sprite;
}

void UiSpriteLibrary::Register(std::string name, std::shared_ptr<Sprite> sprite) {
  _sprites.insert_or_assign(std::move(name), std::move(sprite));
  ++_version;
}

void UiSpriteLibrary::SetBorder(std::string name, glm::vec4 border) {
  _borders.insert_or_assign(std::move(name), border);
  ++_version;
}

std::optional<SpriteMetrics> UiSpriteLibrary::Find(std::string_view name) const {
  auto sprite = Get(name);
  if (!sprite) return std::nullopt;
  SpriteMetrics metrics;
  metrics.size = sprite->PixelSize();
  if (auto it = _borders.find(name); it != _borders.end()) metrics.border = it->second;
  return metrics;
}

}  // namespace Engine::UI
