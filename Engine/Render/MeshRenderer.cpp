// Mesh transformation, per-vertex shading and triangle output.
#include "Engine/Render/MeshRenderer.h"

#include <array>

#include "Engine/Core/Node.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshFilter.h"
#include "Engine/Render/RenderSettings.h"

namespace Engine {
namespace {

// True when the mesh's bounds lie wholly outside one side of the view.
bool OutsideView(const Bounds& bounds, const glm::mat4& modelViewProjection) {
  // Counts, for each clip plane, the box corners beyond it. Only all 8 beyond the same plane prove
  // the box out of view; a large box around the camera has corners beyond different planes and is
  // kept.
  int outside[6] = {0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick min or max per axis: i = 5 is max x, min y, max z.
    const glm::vec3 corner{(i & 1) ? bounds.max.x : bounds.min.x, (i & 2) ? bounds.max.y : bounds.min.y,
                           (i & 4) ? bounds.max.z : bounds.min.z};
    const glm::vec4 p = modelViewProjection * glm::vec4(corner, 1.0f);
    // Comparing with w avoids the perspective divide, which breaks down at w = 0 and flips signs
    // behind the camera.
    outside[0] += p.x < -p.w;
    outside[1] += p.x > p.w;
    outside[2] += p.y < -p.w;
    outside[3] += p.y > p.w;
    outside[4] += p.z < -p.w;
    outside[5] += p.z > p.w;
  }
  for (int count : outside) {
    if (count == 8) return true;
  }
  return false;
}

}  // namespace

void MeshRenderer::Collect(DrawList& list) {
  const MeshFilter* filter = GetComponent<MeshFilter>();
  if (!filter || !filter->mesh) return;
  const Mesh& mesh = *filter->mesh;
  const std::size_t count = mesh.VertexCount();
  if (count == 0) return;

  const CameraView& view = list.View();
  const glm::mat4& model = GetNode()->LocalToWorld();
  const glm::mat4 mvp = view.viewProjection * model;
  if (OutsideView(mesh.GetBounds(), mvp)) return;
  // The inverse transpose keeps normals perpendicular under uneven scale: scaling x by 2 turns (1,
  // 1, 0) into (0.5, 1, 0), still at right angles to the stretched surface direction (2, -1, 0).
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));

  auto& positions = list.ScratchPositions();
  auto& normals = list.ScratchNormals();
  auto& vertices = list.ScratchVertices();
  auto& colors = list.ScratchColors();
  positions.resize(count);
  vertices.resize(count);
  colors.resize(count);
  const bool hasNormals = mesh.Normals().size() == count;
  // Emptied when the mesh has no normals, so that the shader doesn't get those left in the scratch
  // array by an earlier mesh.
  normals.resize(hasNormals ? count : 0);
  const auto& source = mesh.Vertices();
  const auto& uvs = mesh.UVs();
  const bool hasUVs = uvs.size() == count;
  for (std::size_t i = 0; i < count; ++i) {
    positions[i] = glm::vec3(model * glm::vec4(source[i], 1.0f));
    vertices[i].clip = mvp * glm::vec4(source[i], 1.0f);
    vertices[i].depth = view.Depth(positions[i]);
    vertices[i].uv = hasUVs ? uvs[i] : glm::vec2(0.0f);
    if (hasNormals) {
      const glm::vec3 n = normalMatrix * mesh.Normals()[i];
      const float length = glm::length(n);
      normals[i] = length > 1e-12f ? n / length : glm::vec3(0, 1, 0);
    }
  }

  ShadeInput input;
  input.positions = positions;
  input.normals = normals;
  input.colors = mesh.Colors();
  input.uvs = uvs;
  input.cameraPosition = view.position;
  const CullMode cull = doubleSided ? CullMode::Off : CullMode::Back;
  for (int sub = 0; sub < mesh.SubMeshCount(); ++sub) {
    const auto& indices = mesh.Triangles(sub);
    if (indices.empty()) continue;
    const Material& material = MaterialAt(static_cast<std::size_t>(sub));
    // Shades all the vertices for each non-empty sub-mesh, not just those its indices use, so the
    // cost grows with vertices times sub-meshes. The colours are overwritten on each pass, while
    // positions and normals are reused.
    material.GetShader().Shade(input, material, RenderSettings::Light(), colors);
    for (std::size_t i = 0; i < count; ++i) vertices[i].color = colors[i];
    SDL_Texture* texture = list.MainTexture(material);
    list.AddIndexed(vertices, indices, texture, sortingOrder, cull);
  }
}

}  // namespace Engine
