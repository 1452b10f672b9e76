// Graphic: colour, hit test and the quad helper shared by images and text.
#include "Engine/UI/Graphic.h"

#include "Engine/Core/Node.h"
#include "Engine/Render/Material.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/RectTransform.h"

namespace Engine::UI {

// Turns quads in a graphic's local space into window-pixel entries of the draw list, and gives
// derived graphics their shared colour, hit test and layout notification. The rect and node
// lookups may answer null, and the hit test and layout notification then do nothing or report a
// miss. The rectangular quad helper feeds the four-corner one, where the transform and both
// vertical flips happen.
Rect UiToWindow(const Rect& rect, float screenHeight) {
  return {rect.x, screenHeight - rect.YMax(), rect.width, rect.height};
}

void Graphic::Awake() {
  RectTransform::Ensure(*GetNode());
}

RectTransform* Graphic::GetRectTransform() const {
  // The transform is looked up again whenever the cached reference yields nothing, so one added
  // later is still found.
  if (auto* rect = _rect.Get()) return rect;
  auto* found = GetNode() ? RectTransform::Of(*GetNode()) : nullptr;
  _rect = Ref<RectTransform>(found);
  return found;
}

Engine::Material& Graphic::GetMaterial() {
  if (!_material) _material = std::make_shared<Engine::Material>(Name(), Engine::Shader::Unlit());
  return *_material;
}

Canvas* Graphic::GetCanvas() const { return GetNode() ? Canvas::RootCanvasOf(*GetNode()) : nullptr; }

glm::vec4 Graphic::DrawColor(float groupAlpha) const {
  // Alphas multiply through all three factors: colour 0.8, tint 0.5 and group 0.5 draw at 0.2.
  glm::vec4 color = _color * _stateTint;
  color.a *= groupAlpha;
  return color;
}

bool Graphic::HitTest(glm::vec2 screenPoint) const {
  const RectTransform* rect = GetRectTransform();
  return rect && rect->ContainsScreenPoint(screenPoint);
}

void Graphic::MarkLayoutDirty() {
  if (RectTransform* rect = GetRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void Graphic::AddQuad(DrawList& list, const DrawContext& context, glm::vec2 localMin, glm::vec2 localMax,
                      glm::vec2 uvMin, glm::vec2 uvMax, const std::string& sprite, glm::vec2 spriteSize,
                      glm::vec4 color) const {
  // Corners and sprite coordinates are paired by index, so both lists must keep the same order,
  // starting lower-left and going through upper-left.
  AddQuad(list, context,
          {glm::vec2(localMin.x, localMin.y), glm::vec2(localMin.x, localMax.y), glm::vec2(localMax.x, localMax.y),
           glm::vec2(localMax.x, localMin.y)},
          {glm::vec2(uvMin.x, uvMin.y), glm::vec2(uvMin.x, uvMax.y), glm::vec2(uvMax.x, uvMax.y),
           glm::vec2(uvMax.x, uvMin.y)},
          sprite, spriteSize, color);
}

void Graphic::AddQuad(DrawList& list, const DrawContext& context, const std::array<glm::vec2, 4>& corners,
                      const std::array<glm::vec2, 4>& uvs, const std::string& sprite, glm::vec2 spriteSize,
                      glm::vec4 color) const {
  const glm::mat4& world = GetNode()->LocalToWorld();
  DrawQuad quad;
  for (std::size_t i = 0; i < 4; ++i) {
    const glm::vec4 point = world * glm::vec4(corners[i], 0, 1);
    // With a window height of 600, a world y of 100 becomes 500.
    quad.points[i] = UiToWindow(glm::vec2(point), context.screenHeight);
    quad.uvs[i] = {uvs[i].x, 1 - uvs[i].y};  // sprite coordinates run up; texture coordinates run down
  }
  quad.color = color;
  quad.sprite = sprite;
  // The lengths of the first two matrix columns are the scales along local x and y, so turning the
  // node in the plane leaves the sprite size alone; a 32 by 32 sprite at scale 2 is recorded as 64
  // by 64.
  quad.spriteSize = spriteSize * glm::vec2(glm::length(glm::vec2(world[0])), glm::length(glm::vec2(world[1])));
  quad.clip = context.clip;
  list.AddQuad(std::move(quad));
}

}  // namespace Engine::UI
