// Sprite metrics kept in a table filled by hand: for tests and for sprites made at run time.
#pragma once

#include <map>
#include <string>

#include "Engine/UI/ISpriteMetrics.h"

namespace Engine::UI {

class SpriteTable final : public ISpriteMetrics {
 public:
  void Set(std::string sprite, SpriteMetrics metrics) { _sprites[std::move(sprite)] = metrics; }
  void Remove(const std::string& sprite) { _sprites.erase(sprite); }
  std::optional<SpriteMetrics> Find(std::string_view sprite) const override {
    auto it = _sprites.find(sprite);
    if (it == _sprites.end()) return std::nullopt;
    return it->second;
  }

 private:
  std::map<std::string, SpriteMetrics, std::less<>> _sprites;
};

}  // namespace Engine::UI
