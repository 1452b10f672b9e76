// The creature's tube body as pure geometry: the smoothed centreline through the path's corner cells
// (rounded corners), its tangents, and the rings of vertices with the body shader's attributes.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "TolpaArrow/Runtime/GameplaySystem/Data/Cell.h"

namespace TolpaArrow {

struct TolpaBodyPath {
  std::vector<glm::vec3> points;  // the centreline, head first
  std::vector<float> lengths;     // cumulative length at each point (0 at the head)
};

// Arrays in the order the mesh takes them.
struct TolpaBodyMeshData {
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec2> uvs;  // (total length + 3, length at the ring / total length)
  std::vector<std::uint32_t> triangles;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec4> colors;  // (tangent x, y, z, position around the ring 0..1)
  TolpaBodyPath path;
  std::vector<glm::vec3> directions;  // unit tangent at each centreline point
};

struct TolpaBodyShape {
  float bodyRadius = 0.5f;
  int bodySegments = 8;
  int bevelSegments = 2;    // never negative
  float bevelWidth = 0.5f;  // never negative
};

class TolpaBodyMesh {
 public:
  // Cells (x, y) as the points (x, 0, y), corners of 90 degrees or more replaced by a quarter arc of radius
  // bevelWidth / 2 in bevelSegments + 1 points whose lengths run as if the line went straight through.
  static TolpaBodyPath GenerateSmoothPath(const std::vector<glm::vec3>& positions, int bevelSegments, float bevelWidth);
  // Central differences inside, one-sided at the ends, normalised (near-zero vectors become zero).
  static std::vector<glm::vec3> Tangents(const std::vector<glm::vec3>& points);
  // The whole tube through the cells (x, y) as the points (x, 0, y); empty arrays for fewer than two.
  static TolpaBodyMeshData Create(const std::vector<Cell>& positions, const TolpaBodyShape& shape);
  // The same through any points, head first (a moving body along its head's trail).
  static TolpaBodyMeshData CreateAlong(const std::vector<glm::vec3>& points, const TolpaBodyShape& shape);
  // The points without those that lie on a straight line between their neighbours.
  static std::vector<glm::vec3> Corners(const std::vector<glm::vec3>& points);
};

}  // namespace TolpaArrow
