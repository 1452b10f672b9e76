// DrawList: the triangles of one camera's frame. Renderers add triangles in clip space; the list
// clips them to the view (near plane and a guard band), culls back faces, sorts everything back to
// front (within each sorting order) and hands the result to SDL_RenderGeometry in batches that
// share a texture.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "Engine/Render/CameraView.h"
#include "Engine/Render/Color.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

class Material;
class TextureCache;

struct ClipVertex {
  glm::vec4 clip{0.0f};
  float depth = 0;  // camera-space z, the sort key
  Color color = Color::White();
  glm::vec2 uv{0.0f};
};

enum class CullMode { Back, Off };

struct RenderStats {
  int triangles = 0;
  int drawCalls = 0;
};

class DrawList {
 public:
  static constexpr float GUARD_BAND = 2.0f;  // clip to twice the view, let the device clip the rest

  DrawList();
  ~DrawList();
  DrawList(const DrawList&) = delete;
  DrawList& operator=(const DrawList&) = delete;

  // Starts a camera's list; `textures` is null when nothing will be drawn (counting, tests).
  void Begin(const CameraView& view, TextureCache* textures);
  const CameraView& View() const { return _view; }
  TextureCache* Textures() const { return _textures; }

  // The device texture of the material's "_MainTex"; null when it has none or nothing is drawn.
  SDL_Texture* MainTexture(const Material& material) const;

  // A world point as a vertex of this view.
  ClipVertex Project(const glm::vec3& world, const Color& color, const glm::vec2& uv = {0, 0}) const;

  // Front faces wind clockwise on screen. `depth` overrides the triangle's own sort depth (the mean
  // of its vertices), so that the pieces of one flat shape sort as one.
  void AddTriangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, SDL_Texture* texture,
                   int sortingOrder, CullMode cull, std::optional<float> depth = std::nullopt);
  // Triangles of shared vertices (a mesh): each vertex is projected once.
  void AddIndexed(std::span<const ClipVertex> vertices, std::span<const std::uint32_t> indices, SDL_Texture* texture,
                  int sortingOrder, CullMode cull);
  // Corners in order around the quad; both halves sort at the quad's mean depth.
  void AddQuad(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, const ClipVertex& d,
               SDL_Texture* texture, int sortingOrder, CullMode cull);

  // Screen position (pixels, lower-left origin) of a clip-space point in front of the camera.
  std::optional<glm::vec2> ScreenPoint(const glm::vec4& clip) const;

  std::size_t TriangleCount() const { return _triangles.size(); }
  // Screen position (lower-left origin) of triangle i's corner k after clipping, for tests.
  glm::vec2 ScreenCorner(std::size_t triangle, int corner) const;

  void Submit(SDL_Renderer* renderer, RenderStats& stats);

  // Scratch arrays renderers may reuse within one frame.
  std::vector<ClipVertex>& ScratchVertices() { return _scratchVertices; }
  std::vector<Color>& ScratchColors() { return _scratchColors; }
  std::vector<glm::vec3>& ScratchPositions() { return _scratchPositions; }
  std::vector<glm::vec3>& ScratchNormals() { return _scratchNormals; }

 private:
  struct DeviceVertex {
    float x, y;  // device pixels, top-left origin
    std::uint8_t r, g, b, a;
    float u, v;
  };
  struct Triangle {
    DeviceVertex v[3];
    SDL_Texture* texture;
    bool opaque;
  };
  struct SortKey {
    int order;
    float depth;
    std::uint32_t index;
  };

  void Emit(const ClipVertex* polygon, int count, SDL_Texture* texture, int sortingOrder, CullMode cull, float depth);
  // Puts the keys back to front within each sorting order.
  void Sort();
  void Push(const DeviceVertex& a, const DeviceVertex& b, const DeviceVertex& c, SDL_Texture* texture, int sortingOrder,
            float depth);
  DeviceVertex ToDevice(const ClipVertex& v) const;

  CameraView _view;
  TextureCache* _textures = nullptr;
  std::vector<Triangle> _triangles;
  std::vector<SortKey> _keys;
  struct RadixKey {
    std::uint64_t key;
    std::uint32_t index;
  };
  std::vector<RadixKey> _sortKeys, _sortSpare;
  std::vector<ClipVertex> _scratchVertices;
  std::vector<Color> _scratchColors;
  std::vector<glm::vec3> _scratchPositions;
  std::vector<glm::vec3> _scratchNormals;
  std::vector<int> _scratchCodes;
  std::vector<DeviceVertex> _scratchDevice;
  struct Batch;  // the device's vertex type stays out of this header
  std::unique_ptr<Batch> _batch;
};

}  // namespace Engine
