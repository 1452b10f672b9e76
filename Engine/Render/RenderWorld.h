// RenderWorld: the enabled cameras and renderers of the running world, in the order they were
// enabled. Components add and remove themselves as they are enabled and disabled.
#pragma once

#include <vector>

namespace Engine {

class Camera;
class Renderer;

class RenderWorld {
 public:
  static const std::vector<Camera*>& Cameras();
  static const std::vector<Renderer*>& Renderers();

  static void Add(Camera* camera);
  static void Remove(Camera* camera);
  static void Add(Renderer* renderer);
  static void Remove(Renderer* renderer);
};

}  // namespace Engine
