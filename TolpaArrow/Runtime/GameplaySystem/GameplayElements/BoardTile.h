// BoardTile: the dot drawn on a board cell: it pulses under a moving piece's tail, pops away at a win,
// takes the editor's stroke highlight, and carries the collider the editor's pointer finds a cell by.
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Render/Color.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/Cell.h"

namespace Engine {
class BoxCollider;
class SpriteRenderer;
}  // namespace Engine

namespace TolpaArrow {

class BoardTile : public Engine::Component {
 public:
  static constexpr float DOT_SCALE = 0.6913f;
  static constexpr float PULSE_SECONDS = 0.16f;
  static constexpr float POP_SECONDS = 0.3f;

  Engine::Ref<Engine::SpriteRenderer> dotSpriteRenderer;  // its node is what the animations scale
  Engine::Ref<Engine::BoxCollider> tileCollider;          // off unless every cell is laid
  Cell GridPosition;                                      // set only when every cell is laid

  // Colour to mint and back, scale up by a fifth and back (0.16 s each way).
  void Appear();
  // Colour to cyan and back, scale up by two fifths and then to nothing (0.3 s each); the marker stays.
  void Disappear();
  void Highlight(const Engine::Color& color);
  void StopHighlight();
  void EnableTileCollider(bool enable, Cell gridPosition);
  // A marker laid under a piece is hidden by it: it is not drawn until one of its animations first runs
  // (the tail of a leaving piece pulses every cell it leaves), which spares a frame most of its markers.
  void HideUntilAnimated();

 private:
  void Pulse(const Engine::Color& peak, float peakScale, float endScale, float seconds);
  Engine::SpriteRenderer* ShownDot();
};

}  // namespace TolpaArrow
