// PatternImage: a sprite repeated edge to edge over the rect (the menus' background pattern), drawing only
// the tiles that reach the screen, so a rect far larger than the screen can drift under it cheaply. The
// material's "_MainTex" offset (in tiles) slides the pattern inside the rect.
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "Engine/UI/Graphic.h"
#include "Platform/Reflection/TypeName.h"

namespace TolpaArrow {

class PatternImage : public Engine::UI::Graphic {
 public:
  // More tiles than this in one frame are left out (a tile far too small for its rect).
  static constexpr int MAX_TILES = 4096;

  const std::string& Sprite() const { return _sprite; }
  void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
  // One tile's size in UI units, laid from the rect's lower-left corner; the sprite's own size when unset.
  glm::vec2 TileSize() const;
  void SetTileSize(glm::vec2 size) { _tileSize = size; }

  void Populate(Engine::UI::DrawList& list, const Engine::UI::DrawContext& context) const override;

 protected:
  // Decoration: taps go through it.
  void Awake() override;

 private:
  std::string _sprite;
  glm::vec2 _tileSize{0};
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::PatternImage, "TolpaArrow.Runtime.UISystem", "PatternImage");
