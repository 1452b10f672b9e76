// UiQuad: free quads in window pixels.
#include "TolpaArrow/Runtime/UISystem/Gameplay/UiQuad.h"

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "Engine/Core/Node.h"
#include "Engine/UI/DrawList.h"
#include "Engine/UI/Graphic.h"

namespace TolpaArrow::UiQuad {

// Turns four corners in a graphic's local space into one textured quad in window pixels and
// appends it to the draw list. Callers give texture coordinates with v running up.
void Add(const Engine::UI::Graphic& graphic, Engine::UI::DrawList& list, const Engine::UI::DrawContext& context,
         const std::array<glm::vec2, 4>& corners, const std::array<glm::vec2, 4>& uvs, const std::string& sprite,
         glm::vec2 spriteSize, glm::vec4 color) {
  const glm::mat4& world = graphic.GetNode()->LocalToWorld();
  Engine::UI::DrawQuad quad;
  for (std::size_t i = 0; i < 4; ++i) {
    const glm::vec4 point = world * glm::vec4(corners[i], 0, 1);
    quad.points[i] = Engine::UI::UiToWindow(glm::vec2(point), context.screenHeight);
    quad.uvs[i] = {uvs[i].x, 1 - uvs[i].y};  // texture coordinates run down
  }
  quad.color = color;
  quad.sprite = sprite;
  // The first two matrix columns are the local x and y axes, so their lengths are the scale
  // whatever the rotation: 40 units under scale 2 give 80.
  quad.spriteSize = spriteSize * glm::vec2(glm::length(glm::vec2(world[0])), glm::length(glm::vec2(world[1])));
  quad.clip = context.clip;
  list.AddQuad(std::move(quad));
}

}  // namespace TolpaArrow::UiQuad
