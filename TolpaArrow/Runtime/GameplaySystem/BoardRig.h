// BoardRig: the scene nodes a level needs: the board camera looking straight down (portrait, row 0 at the
// bottom of the screen), a background camera behind it drawing the theme's backdrop, the loader's node
// with its spawn root, collider, pinch bounds, drag and pinch, and the attempt's manager with its tap input.
#pragma once

#include "TolpaArrow/Runtime/GameplaySystem/LevelLoader.h"

namespace Engine {
class Camera;
class Node;
}  // namespace Engine

namespace TolpaArrow {

class GameplayManager;
class PuzzlePlayer;

struct BoardRig {
  // The board camera's height above the board: at the zoomed field of view the widest board (twelve
  // cells at the scale by width) fills the portrait screen's width with a little margin.
  static constexpr float CAMERA_HEIGHT = 95;
  static constexpr int BACKGROUND_LAYER = 8;
  static constexpr const char* BACKGROUND_LAYER_NAME = "Background";
  // The board's drag catches up with the fingers at this rate and glides on a little after they lift.
  static constexpr float DRAG_DAMPING = 15;
  static constexpr float DRAG_INERTIA = 0.35f;

  Engine::Camera* camera = nullptr;
  Engine::Camera* backgroundCamera = nullptr;
  LevelLoader* loader = nullptr;
  GameplayManager* manager = nullptr;
  PuzzlePlayer* puzzlePlayer = nullptr;

  // Builds the rig as roots of the active scene.
  static BoardRig Create();
};

}  // namespace TolpaArrow
