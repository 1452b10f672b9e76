// TolpaBody: the creature's tube body on its node (beside a mesh filter and a mesh renderer): builds the
// mesh from the path's corner cells, scrolls the body shader's pattern, takes the piece's colour material
// and answers the centreline point nearest to a point. The tube's segments around and per corner follow the
// quality level's mesh detail, and the mesh is rebuilt when the level changes.
#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "TolpaArrow/Runtime/3DArts/TolpaBodyMesh.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/Cell.h"

namespace Engine {
class Material;
class Mesh;
class MeshRenderer;
}  // namespace Engine

namespace TolpaArrow {

class TolpaBody : public Engine::Component {
 public:
  bool autoBuildOnStart = true;
  std::vector<Cell> positions;  // the path's corner points, head first
  float bodyRadius = 0.5f;
  int bodySegments = 8;
  int bevelSegments = 2;    // never negative
  float bevelWidth = 0.5f;  // never negative
  std::shared_ptr<Engine::Mesh> mesh;          // built and owned here
  std::shared_ptr<Engine::Material> material;  // the renderer's own copy, made on the first scroll
  std::vector<glm::vec3> arcPoints;
  std::vector<glm::vec3> arcPointDirections;

  // With a list, positions := a copy of it; then a new mesh replaces the old one on the mesh filter.
  void BuildBody(std::optional<std::vector<Cell>> cells = std::nullopt);
  // A new mesh through the points (this node's frame, head first), `positions` untouched: a moving
  // body drawn along its head's trail.
  void BuildBodyAlong(const std::vector<glm::vec3>& points);
  // "_Offset" += distance; answers the new value.
  float Move(float distance);
  void ResetOffset();
  // The renderer's shared material; null does nothing.
  void SetColor(std::shared_ptr<Engine::Material> colorMaterial);
  // The nearest centreline point (the first on ties) and its direction; the origin and +z without one.
  std::pair<glm::vec3, glm::vec3> FindClosestPoint(const glm::vec3& point) const;
  // The shape the mesh is built with: the fields scaled by the quality level's mesh detail.
  TolpaBodyShape Shape() const;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  static constexpr int MIN_SEGMENTS = 4;  // around the tube, at any level
  Engine::MeshRenderer* Renderer() const;
  void Apply(TolpaBodyMeshData data);
  void FollowQuality();
  void Rebuild();
  Engine::Material* OffsetMaterial();

  // Set while the mesh was last drawn along a trail, so a rebuild draws the same shape.
  std::optional<std::vector<glm::vec3>> _along;
  Engine::ScopedConnection _qualityChanged;
};

}  // namespace TolpaArrow
