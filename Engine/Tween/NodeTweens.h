// Tween shortcuts for a node's transform: moves, scales and rotations.
#pragma once

#include <glm/glm.hpp>

#include "Engine/Tween/Tween.h"

namespace Engine {

class Node;

enum class RotateMode {
  Fast,           // the shortest way to the end angles (at most half a turn per axis)
  FastBeyond360,  // straight through the angles given: (0, 0, 360) from zero is one full turn about Z
};

Tween TweenLocalMove(Node* node, const glm::vec3& end, float seconds);
// Only x (or y) moves; the other coordinates stay free for other tweens.
Tween TweenLocalMoveX(Node* node, float end, float seconds);
Tween TweenLocalMoveY(Node* node, float end, float seconds);
// World position.
Tween TweenMove(Node* node, const glm::vec3& end, float seconds);
Tween TweenScale(Node* node, const glm::vec3& end, float seconds);
Tween TweenScale(Node* node, float end, float seconds);
// Local Euler angles in degrees (Z, then X, then Y).
Tween TweenLocalRotate(Node* node, const glm::vec3& endDegrees, float seconds, RotateMode mode = RotateMode::Fast);

}  // namespace Engine
