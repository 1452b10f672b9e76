// MeshPrimitives: simple meshes built in code (a quad, a box, a tube along a path), with normals
// and front faces outward.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "Engine/Render/Mesh.h"

namespace Engine {

class MeshPrimitives {
 public:
  // A size.x by size.y rectangle in the XY plane, centred, facing -z.
  static std::shared_ptr<Mesh> Quad(const glm::vec2& size = {1, 1});
  // A box centred on the origin, each face with its own four vertices.
  static std::shared_ptr<Mesh> Box(const glm::vec3& size = {1, 1, 1});
  // An open tube of the given radius along the path (two points or more), `segments` vertices
  // around each ring (plus a seam vertex); u runs around the ring, v along the path.
  static std::shared_ptr<Mesh> Tube(const std::vector<glm::vec3>& path, float radius, int segments);
};

}  // namespace Engine
