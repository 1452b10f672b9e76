// The sprites the UI draws by name: the sprite files (loaded once; a missing one is reported once) or
// sprites registered at run time, with the nine-slice borders set for them.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/UI/ISpriteMetrics.h"

namespace Engine {
class Sprite;
}

namespace Engine::UI {

class UiSpriteLibrary final : public ISpriteMetrics {
 public:
  // The sprite of that name, or null.
  std::shared_ptr<Sprite> Get(std::string_view name) const;
  // A sprite made at run time, found by the name from now on (over a file of the same name).
  void Register(std::string name, std::shared_ptr<Sprite> sprite);
  // Nine-slice border in the sprite's pixels: left, bottom, right, top.
  void SetBorder(std::string name, glm::vec4 border);

  std::optional<SpriteMetrics> Find(std::string_view name) const override;
  std::uint64_t Version() const override { return _version; }

 private:
  mutable std::map<std::string, std::shared_ptr<Sprite>, std::less<>> _sprites;  // null: missing
  std::map<std::string, glm::vec4, std::less<>> _borders;
  std::uint64_t _version = 0;
};

}  // namespace Engine::UI
