// Mesh data and its checks.
#include "Engine/Render/Mesh.h"

#include <algorithm>

#include "Engine/Core/Debug.h"
#include "Platform/Format.h"

namespace Engine {
namespace {

// Stores a mesh's arrays and keeps them in agreement: each attribute array is empty or has one
// entry per vertex, and the stored indices stay below the vertex count. The setters test a new
// array against the vertices already held and then move it in, so vertices must be set before
// attributes and triangles. A refused array leaves the old data and the version as they were,
// while an accepted one ends in Changed(), which raises the version.
template <typename T>
bool CheckLength(const std::vector<T>& values, std::size_t vertexCount, const char* what, const std::string& mesh) {
  if (values.empty() || values.size() == vertexCount) return true;
  Debug::LogError(Platform::Format("Mesh '{0}': {1} has {2} entries for {3} vertices; ignored", mesh, what,
                                   values.size(), vertexCount));
  return false;
}

}  // namespace

void Mesh::Clear() {
  _vertices.clear();
  _normals.clear();
  _colors.clear();
  _uvs.clear();
  // One empty list stays, because sub-mesh 0 is expected to exist; SetSubMeshCount keeps the same
  // minimum.
  _subMeshes.assign(1, {});
  _bounds = {};
  Changed();
}

void Mesh::SetVertices(std::vector<glm::vec3> vertices) {
  _vertices = std::move(vertices);
  // Attributes of the old vertex count no longer describe these vertices.
  if (!_normals.empty() && _normals.size() != _vertices.size()) _normals.clear();
  if (!_colors.empty() && _colors.size() != _vertices.size()) _colors.clear();
  if (!_uvs.empty() && _uvs.size() != _vertices.size()) _uvs.clear();
  for (auto& indices : _subMeshes) {
    // The empty test must come first, since max_element of an empty list gives end(), which can't
    // be dereferenced. With 4 new vertices a largest index of 3 passes, and a 4 empties the whole
    // list of that sub-mesh.
    if (!indices.empty() && *std::max_element(indices.begin(), indices.end()) >= _vertices.size()) {
      Debug::LogError(Platform::Format("Mesh '{0}': triangles refer past the {1} new vertices; cleared", name,
                                       _vertices.size()));
      indices.clear();
    }
  }
  RecalculateBounds();
  Changed();
}

void Mesh::SetNormals(std::vector<glm::vec3> normals) {
  if (!CheckLength(normals, _vertices.size(), "normals", name)) return;
  _normals = std::move(normals);
  Changed();
}

void Mesh::SetColors(std::vector<Color> colors) {
  if (!CheckLength(colors, _vertices.size(), "colours", name)) return;
  _colors = std::move(colors);
  Changed();
}

void Mesh::SetUVs(std::vector<glm::vec2> uvs) {
  if (!CheckLength(uvs, _vertices.size(), "texture coordinates", name)) return;
  _uvs = std::move(uvs);
  Changed();
}

void Mesh::SetTriangles(std::vector<std::uint32_t> indices, int subMesh) {
  if (subMesh < 0) {
    Debug::LogError(Platform::Format("Mesh '{0}': sub-mesh {1} does not exist", name, subMesh));
    return;
  }
  if (indices.size() % 3 != 0) {
    Debug::LogError(Platform::Format("Mesh '{0}': {1} indices are not whole triangles; ignored", name, indices.size()));
    return;
  }
  // All indices are tested before anything is stored, so one bad index leaves the sub-mesh and the
  // count unchanged.
  for (std::uint32_t index : indices) {
    if (index >= _vertices.size()) {
      Debug::LogError(Platform::Format("Mesh '{0}': index {1} is past the {2} vertices; ignored", name, index,
                                       _vertices.size()));
      return;
    }
  }
  // Setting sub-mesh 2 on a mesh with one grows the count to 3 and leaves sub-mesh 1 empty.
  if (subMesh >= SubMeshCount()) SetSubMeshCount(subMesh + 1);
  _subMeshes[static_cast<std::size_t>(subMesh)] = std::move(indices);
  Changed();
}

const std::vector<std::uint32_t>& Mesh::Triangles(int subMesh) const {
  static const std::vector<std::uint32_t> none;
  if (subMesh < 0 || subMesh >= SubMeshCount()) return none;
  return _subMeshes[static_cast<std::size_t>(subMesh)];
}

void Mesh::SetSubMeshCount(int count) {
  _subMeshes.resize(static_cast<std::size_t>(std::max(1, count)));
  Changed();
}

std::vector<std::uint32_t> Mesh::AllTriangles() const {
  std::vector<std::uint32_t> all;
  for (const auto& indices : _subMeshes) all.insert(all.end(), indices.begin(), indices.end());
  return all;
}

void Mesh::RecalculateNormals() {
  std::vector<glm::vec3> normals(_vertices.size(), glm::vec3(0.0f));
  for (const auto& indices : _subMeshes) {
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
      const glm::vec3& a = _vertices[indices[i]];
      const glm::vec3& b = _vertices[indices[i + 1]];
      const glm::vec3& c = _vertices[indices[i + 2]];
      // Left unnormalised: its length is twice the triangle's area, so larger triangles weigh more
      // in the sum.
      const glm::vec3 face = glm::cross(b - a, c - a);
      for (std::size_t k = 0; k < 3; ++k) normals[indices[i + k]] += face;
    }
  }
  for (auto& n : normals) {
    const float length = glm::length(n);
    // A vertex that no triangle uses, or whose faces cancel out, would divide by zero; it gets +y
    // instead.
    n = length > 1e-12f ? n / length : glm::vec3(0, 1, 0);
  }
  _normals = std::move(normals);
  Changed();
}

void Mesh::RecalculateBounds() {
  if (_vertices.empty()) {
    _bounds = {};
    return;
  }
  // Starts from a real vertex, because starting from zero would stretch the box to the origin for
  // a mesh that lies away from it.
  _bounds.min = _bounds.max = _vertices.front();
  for (const auto& v : _vertices) {
    _bounds.min = glm::min(_bounds.min, v);
    _bounds.max = glm::max(_bounds.max, v);
  }
}

}  // namespace Engine
