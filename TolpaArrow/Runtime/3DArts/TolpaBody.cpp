// The tube body component.
#include "TolpaArrow/Runtime/3DArts/TolpaBody.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Ref.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshFilter.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/QualitySettings.h"
#include "TolpaArrow/Runtime/3DArts/TolpaBodyShader.h"

namespace TolpaArrow {

// Turns corner points into a tube mesh, hands it to the node's mesh filter and keeps it in step
// with the quality level. Both build methods end in Apply, and _along records which of them ran
// last so that Rebuild repeats the same one. Scrolling works on the material held in `material`,
// fetched on first need, and does not touch the mesh. FindClosestPoint reads the points and
// directions Apply stored, so its answers follow the last build.
void TolpaBody::Start() {
  FollowQuality();
  if (autoBuildOnStart) BuildBody();
}

// Called by both build methods as well as Start, so a body built before its start hook already
// follows the level; the check keeps it to one connection.
void TolpaBody::FollowQuality() {
  if (_qualityChanged.Connected()) return;
  // The handler holds a Ref and not a bare pointer, so a change that comes after the body has gone
  // does nothing.
  _qualityChanged = Engine::QualitySettings::Changed().Connect([self = Engine::Ref<TolpaBody>(this)](int) {
    if (TolpaBody* body = self.Get()) body->Rebuild();
  });
}

void TolpaBody::Rebuild() {
  if (!mesh) return;  // nothing built yet: the first build takes the level as it is then
  if (_along) {
    // Copied first because BuildBodyAlong assigns its argument to _along, the very list this would
    // otherwise refer to.
    const std::vector<glm::vec3> points = *_along;
    BuildBodyAlong(points);
  } else {
    BuildBody();
  }
}

void TolpaBody::OnDestroy() {
  // The filter is emptied only while it still holds this body's mesh; a mesh put there by other
  // code stays.
  if (auto* filter = GetComponent<Engine::MeshFilter>(); filter && filter->mesh == mesh) filter->mesh.reset();
  mesh.reset();
  material.reset();
}

Engine::MeshRenderer* TolpaBody::Renderer() const { return GetComponent<Engine::MeshRenderer>(); }

TolpaBodyShape TolpaBody::Shape() const {
  const float detail = std::clamp(Engine::QualitySettings::Current().meshDetail, 0.0f, 1.0f);
  // 12 segments at detail 0.5 give 6; 8 at 0.25 would give 2 and are raised to 4. A count already
  // at or below the minimum is passed on unscaled.
  const int around = bodySegments <= MIN_SEGMENTS
                         ? bodySegments
                         : std::max(MIN_SEGMENTS, static_cast<int>(std::lround(static_cast<float>(bodySegments) * detail)));
  const int bevel = std::max(0, bevelSegments);
  // A rounded corner keeps at least one segment (2 at detail 0.1 rounds to 0 and becomes 1), while
  // 0 stays 0 and leaves corners sharp.
  const int corner = bevel == 0 ? 0 : std::max(1, static_cast<int>(std::lround(static_cast<float>(bevel) * detail)));
  return {bodyRadius, around, corner, std::max(0.0f, bevelWidth)};
}

void TolpaBody::BuildBody(std::optional<std::vector<Cell>> cells) {
  FollowQuality();
  if (cells) positions = std::move(*cells);
  // Forgetting the trail makes later rebuilds use `positions` again.
  _along.reset();
  Apply(TolpaBodyMesh::Create(positions, Shape()));
}

void TolpaBody::BuildBodyAlong(const std::vector<glm::vec3>& points) {
  FollowQuality();
  _along = points;
  // Corners thins the trail first, so straight runs cost no extra rings.
  Apply(TolpaBodyMesh::CreateAlong(TolpaBodyMesh::Corners(points), Shape()));
}

void TolpaBody::Apply(TolpaBodyMeshData data) {
  // A fresh mesh is filled completely before it replaces the old one. Data from fewer than two
  // points gives an empty mesh and empties arcPoints too.
  auto built = std::make_shared<Engine::Mesh>("TolpaBody");
  built->Clear();
  built->SetVertices(std::move(data.vertices));
  built->SetUVs(std::move(data.uvs));
  built->SetTriangles(std::move(data.triangles));
  built->SetNormals(std::move(data.normals));
  std::vector<Engine::Color> colors;
  colors.reserve(data.colors.size());
  for (const glm::vec4& c : data.colors) colors.push_back(Engine::Color::FromVec4(c));
  built->SetColors(std::move(colors));
  arcPoints = std::move(data.path.points);
  arcPointDirections = std::move(data.directions);
  mesh = std::move(built);  // the mesh it replaces goes with its last holder
  if (auto* filter = GetComponent<Engine::MeshFilter>()) filter->mesh = mesh;
}

Engine::Material* TolpaBody::OffsetMaterial() {
  if (!material) {
    Engine::MeshRenderer* renderer = Renderer();
    if (!renderer) return nullptr;
    material = renderer->GetMaterial();
  }
  return material.get();
}

float TolpaBody::Move(float distance) {
  Engine::Material* copy = OffsetMaterial();
  if (!copy) return 0;
  const float offset = copy->GetFloat(TolpaBodyShader::OFFSET, 0) + distance;
  copy->SetFloat(TolpaBodyShader::OFFSET, offset);
  return offset;
}

void TolpaBody::ResetOffset() {
  if (Engine::Material* copy = OffsetMaterial()) copy->SetFloat(TolpaBodyShader::OFFSET, 0);
}

void TolpaBody::SetColor(std::shared_ptr<Engine::Material> colorMaterial) {
  if (!colorMaterial) return;
  if (Engine::MeshRenderer* renderer = Renderer()) renderer->SetSharedMaterial(std::move(colorMaterial));
}

std::pair<glm::vec3, glm::vec3> TolpaBody::FindClosestPoint(const glm::vec3& point) const {
  if (arcPoints.empty()) return {glm::vec3(0.0f), glm::vec3(0, 0, 1)};
  std::size_t best = 0;
  // Squared distances order the points just as true ones would, without a square root.
  float bestDistance = glm::dot(arcPoints[0] - point, arcPoints[0] - point);
  for (std::size_t i = 1; i < arcPoints.size(); ++i) {
    const glm::vec3 d = arcPoints[i] - point;
    const float distance = glm::dot(d, d);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  const glm::vec3 direction = best < arcPointDirections.size() ? arcPointDirections[best] : glm::vec3(0, 0, 1);
  return {arcPoints[best], direction};
}

}  // namespace TolpaArrow
