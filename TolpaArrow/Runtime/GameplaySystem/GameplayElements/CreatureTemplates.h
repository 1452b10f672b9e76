// CreatureTemplates: the built-in templates of the board: the piece (root Arrow with its part templates),
// its parts (tube body, head with face, indicator line and stun stars, tail, legs, cell collider) and the
// cell marker. Parts are drawn with the theme's creature sprites lying flat on the board, one cell wide.
#pragma once

namespace Engine {
class Node;
}

namespace TolpaArrow {

class CreatureTemplates {
 public:
  // Sorting orders, so the parts draw in the creature's order whatever their depth.
  static constexpr int ORDER_TILE = -2;
  static constexpr int ORDER_INDICATOR_LINE = -1;
  static constexpr int ORDER_BODY = 0;
  static constexpr int ORDER_TAIL = 2;
  static constexpr int ORDER_BACK_LEG = 3;
  static constexpr int ORDER_FRONT_LEG = 4;
  static constexpr int ORDER_HEAD = 5;
  static constexpr int ORDER_EYES = 6;
  static constexpr int ORDER_EFFECTS = 7;

  static constexpr float BODY_RADIUS = 0.3f;
  static constexpr float CELL_COLLIDER_WIDTH = 1.1f;  // cells; see CellCollider
  static constexpr int BODY_BEVEL_SEGMENTS = 3;
  static constexpr float BODY_BEVEL_WIDTH = 0.8f;
  static constexpr int INDICATOR_TILES = 12;  // two cells each: the line runs well past any board's edge

  static Engine::Node* Arrow(Engine::Node* parent);
  static Engine::Node* BoardTile(Engine::Node* parent);
  static Engine::Node* Body(Engine::Node* parent);
  static Engine::Node* Head(Engine::Node* parent);
  static Engine::Node* Tail(Engine::Node* parent);
  static Engine::Node* FrontLeg(Engine::Node* parent);
  static Engine::Node* BackLeg(Engine::Node* parent);
  static Engine::Node* CellCollider(Engine::Node* parent);
};

}  // namespace TolpaArrow
