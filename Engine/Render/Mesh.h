// Mesh: triangle geometry (vertices, normals, colours, texture coordinates, and index lists per
// sub-mesh) that a MeshFilter hands to its MeshRenderer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "Engine/Render/Color.h"

namespace Engine {

struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
  glm::vec3 Center() const { return (min + max) * 0.5f; }
  glm::vec3 Size() const { return max - min; }
};

class Mesh {
 public:
  explicit Mesh(std::string name = "Mesh") : name(std::move(name)) {}

  std::string name;

  // Empties every array and leaves one empty sub-mesh.
  void Clear();

  // Vertex attributes. Normals, colours and texture coordinates are either empty or one per vertex;
  // an array of another length is refused with an error line. New vertices drop the attributes
  // and the triangles that no longer fit them (Clear() first to rebuild a mesh quietly).
  void SetVertices(std::vector<glm::vec3> vertices);
  void SetNormals(std::vector<glm::vec3> normals);
  void SetColors(std::vector<Color> colors);
  void SetUVs(std::vector<glm::vec2> uvs);
  const std::vector<glm::vec3>& Vertices() const { return _vertices; }
  const std::vector<glm::vec3>& Normals() const { return _normals; }
  const std::vector<Color>& Colors() const { return _colors; }
  const std::vector<glm::vec2>& UVs() const { return _uvs; }
  std::size_t VertexCount() const { return _vertices.size(); }

  // Index triples of one sub-mesh; refused with an error line when the count is not a multiple of
  // three or an index is past the vertices. Grows the sub-mesh count as needed.
  void SetTriangles(std::vector<std::uint32_t> indices, int subMesh = 0);
  const std::vector<std::uint32_t>& Triangles(int subMesh = 0) const;
  int SubMeshCount() const { return static_cast<int>(_subMeshes.size()); }
  void SetSubMeshCount(int count);
  // Every sub-mesh's indices, one after the other.
  std::vector<std::uint32_t> AllTriangles() const;

  // Smooth normals: each vertex gets the normalised sum of its triangles' face normals.
  void RecalculateNormals();
  void RecalculateBounds();
  const Bounds& GetBounds() const { return _bounds; }

  // Bumps at every change.
  std::uint64_t Version() const { return _version; }

 private:
  void Changed() { ++_version; }

  std::vector<glm::vec3> _vertices;
  std::vector<glm::vec3> _normals;
  std::vector<Color> _colors;
  std::vector<glm::vec2> _uvs;
  std::vector<std::vector<std::uint32_t>> _subMeshes{1};
  Bounds _bounds;
  std::uint64_t _version = 1;
};

}  // namespace Engine
