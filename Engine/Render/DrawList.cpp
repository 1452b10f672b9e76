// Clipping, culling, depth sorting and submission of one camera's triangles.
#include "Engine/Render/DrawList.h"

#include <algorithm>
#include <array>
#include <cstring>

#include <SDL.h>

#include "Engine/Render/Material.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureCache.h"

namespace Engine {
namespace {

// Turns one camera's clip-space triangles into pixel triangles and draws them back to front. The
// Add methods reject or clip what lies outside the view, and what survives ends in Push, which
// stores a triangle and its sort key. Submit sorts only the keys, then reads the triangles through
// them and sends runs of equal state to SDL. Begin must come before the Add calls, because they
// convert to pixels at once with the stored view.
constexpr int PLANE_COUNT = 6;
// Cutting a convex polygon with one plane adds at most one vertex, so a triangle cut by six planes
// has at most 3 + 6 = 9. The fixed buffers below rely on this.
constexpr int MAX_POLYGON = 3 + PLANE_COUNT;

// Signed distance of a clip-space point to each clip plane; inside when >= 0.
float PlaneDistance(const glm::vec4& p, int plane) {
  constexpr float g = DrawList::GUARD_BAND;
  switch (plane) {
    case 0: return p.z + p.w;  // near
    case 1: return p.w - p.z;  // far
    case 2: return g * p.w + p.x;
    case 3: return g * p.w - p.x;
    case 4: return g * p.w + p.y;
    default: return g * p.w - p.y;
  }
}

// Sets one bit per plane the point is outside of. A point exactly on a plane counts as inside, the
// same rule ClipAgainst uses, so the two agree on which triangles need cutting.
int OutCode(const glm::vec4& p) {
  int code = 0;
  for (int plane = 0; plane < PLANE_COUNT; ++plane) {
    if (PlaneDistance(p, plane) < 0) code |= 1 << plane;
  }
  return code;
}

ClipVertex Mix(const ClipVertex& a, const ClipVertex& b, float t) {
  ClipVertex out;
  out.clip = a.clip + (b.clip - a.clip) * t;
  out.depth = a.depth + (b.depth - a.depth) * t;
  out.color = {a.color.r + (b.color.r - a.color.r) * t, a.color.g + (b.color.g - a.color.g) * t,
               a.color.b + (b.color.b - a.color.b) * t, a.color.a + (b.color.a - a.color.a) * t};
  out.uv = a.uv + (b.uv - a.uv) * t;
  return out;
}

// Sutherland-Hodgman against one plane; answers the new vertex count.
int ClipAgainst(const ClipVertex* in, int count, ClipVertex* out, int plane) {
  int n = 0;
  for (int i = 0; i < count; ++i) {
    const ClipVertex& a = in[i];
    const ClipVertex& b = in[(i + 1) % count];
    const float da = PlaneDistance(a.clip, plane);
    const float db = PlaneDistance(b.clip, plane);
    if (da >= 0) out[n++] = a;
    // The edge crosses the plane, so the signs differ and da - db cannot be zero. With da = 3 and
    // db = -1, t is 0.75, three quarters of the way from a to b.
    if ((da >= 0) != (db >= 0)) out[n++] = Mix(a, b, da / (da - db));
  }
  return n;
}

}  // namespace

struct DrawList::Batch {
  std::vector<SDL_Vertex> vertices;
};

// Constructor and destructor are defined here because unique_ptr needs the complete Batch to
// delete it, and the header only declares that type.
DrawList::DrawList() : _batch(std::make_unique<Batch>()) {}
DrawList::~DrawList() = default;

void DrawList::Begin(const CameraView& view, TextureCache* textures) {
  _view = view;
  _textures = textures;
  _triangles.clear();
  _keys.clear();
}

// A null result is a normal answer: the triangles are then drawn in their plain vertex colours.
SDL_Texture* DrawList::MainTexture(const Material& material) const {
  if (!_textures) return nullptr;
  const auto texture = material.GetTexture();
  if (!texture) return nullptr;
  const auto* entry = _textures->ForTexture(*texture);
  return entry ? entry->texture : nullptr;
}

ClipVertex DrawList::Project(const glm::vec3& world, const Color& color, const glm::vec2& uv) const {
  return {_view.viewProjection * glm::vec4(world, 1.0f), _view.Depth(world), color, uv};
}

void DrawList::AddTriangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, SDL_Texture* texture,
                           int sortingOrder, CullMode cull, std::optional<float> depth) {
  // The key is taken from the whole triangle before clipping, so every piece cut from it sorts at
  // the same depth.
  const float key = depth ? *depth : (a.depth + b.depth + c.depth) / 3.0f;
  const int codeA = OutCode(a.clip), codeB = OutCode(b.clip), codeC = OutCode(c.clip);
  if ((codeA & codeB & codeC) != 0) return;  // wholly outside one plane
  // No corner is outside any plane, so the triangle goes on without being copied through the clip
  // buffers.
  if ((codeA | codeB | codeC) == 0) {
    const ClipVertex polygon[3] = {a, b, c};
    Emit(polygon, 3, texture, sortingOrder, cull, key);
    return;
  }
  std::array<ClipVertex, MAX_POLYGON> bufferA{a, b, c};
  std::array<ClipVertex, MAX_POLYGON> bufferB{};
  ClipVertex* in = bufferA.data();
  ClipVertex* out = bufferB.data();
  int count = 3;
  const int crossed = codeA | codeB | codeC;
  for (int plane = 0; plane < PLANE_COUNT && count >= 3; ++plane) {
    // Planes that no corner is outside of cannot cut the triangle, so their pass is skipped.
    if ((crossed & (1 << plane)) == 0) continue;
    count = ClipAgainst(in, count, out, plane);
    // The result of one plane is the input of the next. After the swap, in holds the latest
    // polygon, which is why Emit reads in and not out.
    std::swap(in, out);
  }
  if (count >= 3) Emit(in, count, texture, sortingOrder, cull, key);
}

void DrawList::AddQuad(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, const ClipVertex& d,
                       SDL_Texture* texture, int sortingOrder, CullMode cull) {
  // One shared depth keeps the halves together. With corner depths 1, 1, 4, 4 the halves alone
  // would sort at 2 and 3, and another shape could slip between them; both get 2.5 instead.
  const float depth = (a.depth + b.depth + c.depth + d.depth) * 0.25f;
  AddTriangle(a, b, c, texture, sortingOrder, cull, depth);
  AddTriangle(a, c, d, texture, sortingOrder, cull, depth);
}

DrawList::DeviceVertex DrawList::ToDevice(const ClipVertex& v) const {
  // Meant for points inside the near and far planes: adding those two tests gives 2w >= 0, so no
  // point behind the camera is divided by a negative w and mirrored.
  const float invW = 1.0f / v.clip.w;
  const float nx = v.clip.x * invW;
  const float ny = v.clip.y * invW;
  const Rect& r = _view.pixelRect;
  const float x = r.x + (nx * 0.5f + 0.5f) * r.width;
  const float yUp = r.y + (ny * 0.5f + 0.5f) * r.height;
  // The viewport is measured from the bottom but device rows run down, hence the flip. With a
  // 600-pixel screen and viewport, ny = 0.5 gives yUp = 450 and a device y of 150.
  return {x, static_cast<float>(_view.screenHeight) - yUp, Color::ToByte(v.color.r), Color::ToByte(v.color.g),
          Color::ToByte(v.color.b), Color::ToByte(v.color.a), v.uv.x, v.uv.y};
}

void DrawList::Emit(const ClipVertex* polygon, int count, SDL_Texture* texture, int sortingOrder, CullMode cull,
                    float depth) {
  std::array<DeviceVertex, MAX_POLYGON> device;
  for (int i = 0; i < count; ++i) device[i] = ToDevice(polygon[i]);
  if (cull == CullMode::Back) {
    // Twice the signed area with device rows running down: positive for clockwise-on-screen faces.
    float area = 0;
    for (int i = 0; i < count; ++i) {
      const DeviceVertex& p = device[i];
      const DeviceVertex& q = device[(i + 1) % count];
      area += p.x * q.y - q.x * p.y;
    }
    // Zero area is dropped along with back faces. The test covers the whole clipped polygon, so
    // its pieces are kept or dropped together.
    if (area <= 0) return;
  }
  // A fan from the first vertex covers the polygon because clipping keeps it convex. Five vertices
  // give three triangles.
  for (int i = 1; i + 1 < count; ++i) Push(device[0], device[i], device[i + 1], texture, sortingOrder, depth);
}

void DrawList::Push(const DeviceVertex& a, const DeviceVertex& b, const DeviceVertex& c, SDL_Texture* texture,
                    int sortingOrder, float depth) {
  const bool opaque = !texture && a.a == 255 && b.a == 255 && c.a == 255;
  // The index is the size before the triangle is appended, so the key has to be pushed first.
  _keys.push_back({sortingOrder, depth, static_cast<std::uint32_t>(_triangles.size())});
  _triangles.push_back({{a, b, c}, texture, opaque});
}

void DrawList::AddIndexed(std::span<const ClipVertex> vertices, std::span<const std::uint32_t> indices,
                          SDL_Texture* texture, int sortingOrder, CullMode cull) {
  // Each vertex is projected once; only triangles that cross a clip plane take the slow path.
  _scratchCodes.resize(vertices.size());
  _scratchDevice.resize(vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    _scratchCodes[i] = OutCode(vertices[i].clip);
    // Only inside vertices are converted. The other slots may hold values from an earlier call,
    // and the loop below never reads them, because a triangle with any nonzero code is skipped or
    // sent to AddTriangle.
    if (_scratchCodes[i] == 0) _scratchDevice[i] = ToDevice(vertices[i]);
  }
  // One or two indices left over at the end are ignored.
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const std::uint32_t ia = indices[i], ib = indices[i + 1], ic = indices[i + 2];
    const int a = _scratchCodes[ia], b = _scratchCodes[ib], c = _scratchCodes[ic];
    if ((a & b & c) != 0) continue;
    if ((a | b | c) != 0) {
      AddTriangle(vertices[ia], vertices[ib], vertices[ic], texture, sortingOrder, cull);
      continue;
    }
    const DeviceVertex& p = _scratchDevice[ia];
    const DeviceVertex& q = _scratchDevice[ib];
    const DeviceVertex& r = _scratchDevice[ic];
    // This cross product is twice the signed area, with the same sign rule as in Emit, so both
    // paths cull alike.
    if (cull == CullMode::Back && (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x) <= 0) continue;
    Push(p, q, r, texture, sortingOrder, (vertices[ia].depth + vertices[ib].depth + vertices[ic].depth) / 3.0f);
  }
}

std::optional<glm::vec2> DrawList::ScreenPoint(const glm::vec4& clip) const {
  // At or behind the camera plane the division would blow up or mirror the point, so there is no
  // answer.
  if (clip.w <= 1e-6f) return std::nullopt;
  const Rect& r = _view.pixelRect;
  return glm::vec2(r.x + (clip.x / clip.w * 0.5f + 0.5f) * r.width, r.y + (clip.y / clip.w * 0.5f + 0.5f) * r.height);
}

glm::vec2 DrawList::ScreenCorner(std::size_t triangle, int corner) const {
  const DeviceVertex& v = _triangles.at(triangle).v[corner];
  return {v.x, static_cast<float>(_view.screenHeight) - v.y};
}

void DrawList::Sort() {
  // One 64-bit key per triangle: the sorting order above, the depth (far first) below. A stable
  // radix sort keeps the order of addition among equal keys and costs a few passes, not a
  // comparison per pair.
  const std::size_t n = _keys.size();
  _sortKeys.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    std::uint32_t bits;
    std::memcpy(&bits, &_keys[i].depth, sizeof bits);
    // Makes float bits sort as unsigned integers. Positive values get the top bit set and negative
    // ones are inverted: 2.0 (0x40000000) becomes 0xC0000000, while -2.0 (0xC0000000) becomes
    // 0x3FFFFFFF and stays below it.
    const std::uint32_t ascending = (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
    // Flipping the sign bit puts negative orders first: -1 becomes 0x7FFFFFFF and 0 becomes
    // 0x80000000.
    const auto order = static_cast<std::uint32_t>(_keys[i].order) ^ 0x80000000u;
    _sortKeys[i] = {(static_cast<std::uint64_t>(order) << 32) | ~ascending, _keys[i].index};
  }
  _sortSpare.resize(n);
  for (int shift = 0; shift < 64; shift += 8) {
    // Counts are stored one slot up, so that after the running sum counts[b] is the first output
    // position for byte value b.
    std::array<std::uint32_t, 257> counts{};
    for (const auto& k : _sortKeys) ++counts[((k.key >> shift) & 0xFF) + 1];
    // If every key has the first key's byte here, the pass would move nothing. No swap happens
    // either, so the newest order is in _sortKeys whether or not a pass ran.
    if (counts[((_sortKeys.empty() ? 0 : _sortKeys[0].key >> shift) & 0xFF) + 1] == n) continue;  // all alike
    for (int b = 0; b < 256; ++b) counts[b + 1] += counts[b];
    for (const auto& k : _sortKeys) _sortSpare[counts[(k.key >> shift) & 0xFF]++] = k;
    _sortKeys.swap(_sortSpare);
  }
  // Only the index is written back. The order and depth beside it still belong to the triangle
  // added at that position, so Submit reads the index alone.
  for (std::size_t i = 0; i < n; ++i) _keys[i].index = _sortKeys[i].index;
}

void DrawList::Submit(SDL_Renderer* renderer, RenderStats& stats) {
  Sort();
  // Counted after clipping and culling, and before the renderer check, so a null renderer still
  // yields triangle counts.
  stats.triangles += static_cast<int>(_keys.size());
  if (!renderer) return;
  auto& batch = _batch->vertices;
  batch.clear();
  SDL_Texture* current = nullptr;
  bool opaque = false;
  // Reads current and opaque by reference, so it has to run before they take the next triangle's
  // values.
  auto flush = [&] {
    if (batch.empty()) return;
    // Opaque flat triangles need no blending, which spares the software rasteriser a read per pixel.
    if (!current) SDL_SetRenderDrawBlendMode(renderer, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, current, batch.data(), static_cast<int>(batch.size()), nullptr, 0);
    ++stats.drawCalls;
    batch.clear();
  };
  for (const SortKey& key : _keys) {
    const Triangle& t = _triangles[key.index];
    if (t.texture != current || t.opaque != opaque) {
      flush();
      current = t.texture;
      opaque = t.opaque;
    }
    for (const DeviceVertex& v : t.v) {
      batch.push_back({{v.x, v.y}, {v.r, v.g, v.b, v.a}, {v.u, v.v}});
    }
  }
  flush();
  // An opaque batch may have switched blending off, so the renderer is left in blend mode for
  // whatever draws next.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

}  // namespace Engine
