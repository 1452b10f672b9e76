// Graphic: the base of everything the UI draws (images, text): colour, raycast target, state tint.
#pragma once

#include <array>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/DrawList.h"

namespace Engine {
class Material;
}

namespace Engine::UI {

class Canvas;
class RectTransform;

// What a graphic needs from the canvas walk to draw itself.
struct DrawContext {
  float alpha = 1;          // product of the canvas groups above it
  int clip = -1;            // clip index in the draw list
  float screenHeight = 0;   // window height in pixels, to turn UI space (y up) into window pixels (y down)
};

class Graphic : public Component {
 public:
  glm::vec4 Color() const { return _color; }
  void SetColor(glm::vec4 color) { _color = color; }
  void SetAlpha(float alpha) { _color.a = alpha; }
  // Whether pointer hits stop at this graphic.
  bool RaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool value) { _raycastTarget = value; }
  // Multiplied into the colour by a selectable's state (pressed, disabled...), apart from the colour itself.
  glm::vec4 StateTint() const { return _stateTint; }
  void SetStateTint(glm::vec4 tint) { _stateTint = tint; }

  // The graphic's own material, made on first use; graphics that tile a sprite read its "_MainTex"
  // offset. FindMaterial answers null until then.
  Engine::Material& GetMaterial();
  const Engine::Material* FindMaterial() const { return _material.get(); }

  RectTransform* GetRectTransform() const;
  // The root canvas above the graphic, or null.
  Canvas* GetCanvas() const;
  // The colour drawn under canvas groups of the given alpha.
  glm::vec4 DrawColor(float groupAlpha) const;

  // Whether a UI-space point lands on the graphic.
  virtual bool HitTest(glm::vec2 screenPoint) const;
  // Adds the graphic's primitives to the list.
  virtual void Populate(DrawList& list, const DrawContext& context) const = 0;

 protected:
  void Awake() override;
  // Its preferred size changed: the layout above it needs a rebuild.
  void MarkLayoutDirty();
  // A quad over the local rect [localMin, localMax] with sprite coordinates [uvMin, uvMax] (v up), of a
  // sprite that is `spriteSize` big in local units.
  void AddQuad(DrawList& list, const DrawContext& context, glm::vec2 localMin, glm::vec2 localMax, glm::vec2 uvMin,
               glm::vec2 uvMax, const std::string& sprite, glm::vec2 spriteSize, glm::vec4 color) const;
  // A quad with four free local corners (lower-left, upper-left, upper-right, lower-right) and their sprite
  // coordinates (v up): turned pieces, the slices of a radial fill.
  void AddQuad(DrawList& list, const DrawContext& context, const std::array<glm::vec2, 4>& corners,
               const std::array<glm::vec2, 4>& uvs, const std::string& sprite, glm::vec2 spriteSize,
               glm::vec4 color) const;

 private:
  glm::vec4 _color{1};
  glm::vec4 _stateTint{1};
  bool _raycastTarget = true;
  std::shared_ptr<Engine::Material> _material;
  mutable Ref<RectTransform> _rect;
};

// A UI-space point in window pixels.
inline glm::vec2 UiToWindow(glm::vec2 point, float screenHeight) { return {point.x, screenHeight - point.y}; }
// A UI-space rect in window pixels.
Rect UiToWindow(const Rect& rect, float screenHeight);

}  // namespace Engine::UI
