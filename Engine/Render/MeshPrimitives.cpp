// Mesh primitives.
#include "Engine/Render/MeshPrimitives.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Builds ready-made meshes by filling arrays and handing them to a new Mesh, vertices first
// because its other setters check against the vertex count. A triangle a, b, c fronts along
// cross(b - a, c - a): the quad has its order written out, while the box and the tube compare that
// product with the outward normal and swap two indices where it points inward.
std::shared_ptr<Mesh> MeshPrimitives::Quad(const glm::vec2& size) {
  auto mesh = std::make_shared<Mesh>("Quad");
  const glm::vec2 h = size * 0.5f;
  mesh->SetVertices({{-h.x, -h.y, 0}, {-h.x, h.y, 0}, {h.x, h.y, 0}, {h.x, -h.y, 0}});
  mesh->SetUVs({{0, 1}, {0, 0}, {1, 0}, {1, 1}});
  mesh->SetTriangles({0, 1, 2, 0, 2, 3});
  mesh->SetNormals(std::vector<glm::vec3>(4, glm::vec3(0, 0, -1)));
  return mesh;
}

std::shared_ptr<Mesh> MeshPrimitives::Box(const glm::vec3& size) {
  auto mesh = std::make_shared<Mesh>("Box");
  const glm::vec3 h = size * 0.5f;
  std::vector<glm::vec3> vertices, normals;
  std::vector<std::uint32_t> indices;
  const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {-1.0f, 1.0f}) {
      const glm::vec3 n = axes[axis] * sign;
      const glm::vec3 u = axes[(axis + 1) % 3];
      const glm::vec3 v = axes[(axis + 2) % 3];
      const auto base = static_cast<std::uint32_t>(vertices.size());
      for (const glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
        // The sum is a corner of a cube reaching from -1 to 1, scaled per axis by the half size.
        // For size {2, 4, 6} the first corner of the +x face is (1, -1, -1) * (1, 2, 3) = (1, -2,
        // -3).
        vertices.push_back((n + u * corner.x + v * corner.y) * h);
        normals.push_back(n);
      }
      // Wind each face so that it fronts along its outward normal.
      const glm::vec3 face = glm::cross(vertices[base + 1] - vertices[base], vertices[base + 2] - vertices[base]);
      if (glm::dot(face, n) > 0) {
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
      } else {
        indices.insert(indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
      }
    }
  }
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles(std::move(indices));
  mesh->SetNormals(std::move(normals));
  return mesh;
}

std::shared_ptr<Mesh> MeshPrimitives::Tube(const std::vector<glm::vec3>& path, float radius, int segments) {
  auto mesh = std::make_shared<Mesh>("Tube");
  // Too short a path or too few segments gives a mesh without vertices. Past this point at least
  // one triangle exists, which the winding test below relies on.
  if (path.size() < 2 || segments < 3) return mesh;
  const std::size_t rings = path.size();
  const auto ringSize = static_cast<std::uint32_t>(segments + 1);
  std::vector<glm::vec3> vertices, normals;
  std::vector<glm::vec2> uvs;
  float length = 0;
  std::vector<float> along(rings, 0.0f);
  // Running distance from the start: gaps of 1 and 3 give 0, 1, 4, and so v values of 0, 0.25 and
  // 1.
  for (std::size_t j = 1; j < rings; ++j) along[j] = length += glm::length(path[j] - path[j - 1]);
  for (std::size_t j = 0; j < rings; ++j) {
    // Inner rings face along the line between their two neighbours, which splits the bend; the
    // clamped indices make the end rings use their single segment.
    glm::vec3 tangent = path[std::min(j + 1, rings - 1)] - path[j > 0 ? j - 1 : 0];
    tangent = glm::length(tangent) > 0 ? glm::normalize(tangent) : glm::vec3(0, 0, 1);
    glm::vec3 side = glm::cross(tangent, glm::vec3(0, 1, 0));
    // A vertical tangent is parallel to +y and gives no cross product, so +x takes its place.
    if (glm::length(side) < 1e-6f) side = glm::cross(tangent, glm::vec3(1, 0, 0));
    side = glm::normalize(side);
    const glm::vec3 up = glm::normalize(glm::cross(side, tangent));
    for (int k = 0; k <= segments; ++k) {
      // The modulo gives the seam vertex exactly the first vertex's angle, so the ring closes
      // without a rounding gap while u still reaches 1.
      const float phi = 6.2831853f * static_cast<float>(k % segments) / static_cast<float>(segments);
      const glm::vec3 e = side * std::sin(phi) - up * std::cos(phi);
      vertices.push_back(path[j] + e * radius);
      normals.push_back(e);
      uvs.push_back({static_cast<float>(k) / static_cast<float>(segments), length > 0 ? along[j] / length : 0.0f});
    }
  }
  std::vector<std::uint32_t> indices;
  for (std::uint32_t j = 0; j + 1 < rings; ++j) {
    for (std::uint32_t k = 0; k < static_cast<std::uint32_t>(segments); ++k) {
      const std::uint32_t a = j * ringSize + k, c = (j + 1) * ringSize + k;
      indices.insert(indices.end(), {a, c, a + 1, a + 1, c, c + 1});
    }
  }
  // Keep the fronts outward whichever way the path turns the rings.
  const glm::vec3 face = glm::cross(vertices[indices[1]] - vertices[indices[0]], vertices[indices[2]] - vertices[indices[0]]);
  // Only the first triangle is tested, and its result decides the winding of the whole tube.
  if (glm::dot(face, normals[indices[0]]) < 0) {
    for (std::size_t i = 0; i < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
  }
  mesh->SetVertices(std::move(vertices));
  mesh->SetUVs(std::move(uvs));
  mesh->SetTriangles(std::move(indices));
  mesh->SetNormals(std::move(normals));
  return mesh;
}

}  // namespace Engine
