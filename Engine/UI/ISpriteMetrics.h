// What the UI needs to know about a sprite it draws by name: its size and its nine-slice border.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <glm/glm.hpp>

namespace Engine::UI {

struct SpriteMetrics {
  glm::vec2 size{0};    // in the sprite's own pixels
  glm::vec4 border{0};  // nine-slice border in pixels: left, bottom, right, top
};

class ISpriteMetrics {
 public:
  virtual ~ISpriteMetrics() = default;
  // Nothing for a sprite that is not known.
  virtual std::optional<SpriteMetrics> Find(std::string_view sprite) const = 0;
  // Changes whenever an answer of Find may have changed, so answers can be kept until then.
  virtual std::uint64_t Version() const = 0;
};

}  // namespace Engine::UI
