// Sprite metrics kept in a table filled by hand: for tests and for sprites made at run time.
#pragma once

#include <map>
#include <string>

#include "Engine/UI/ISpriteMetrics.h"

namespace Engine::UI {

class SpriteTable final : public ISpriteMetrics {
 public:
  void Set(std::string sprite, SpriteMetrics metrics) {
    _sprites[std::move(sprite)] = metrics;
    ++_version;
  }
  void Remove(const std::string& sprite) {
    _sprites.erase(sprite);
    ++_version;
  }
  std::optional<SpriteMetrics> Find(std::string_view sprite) const override {
    auto it = _sprites.find(sprite);
    if (it == _sprites.end()) return std::nullopt;
    return it->second;
  }
  std::uint64_t Version() const override { return _version; }

 private:
  std::map<std::string, SpriteMetrics, std::less<>> _sprites;
  std::uint64_t _version = 0;
};

}  // namespace Engine::UI
