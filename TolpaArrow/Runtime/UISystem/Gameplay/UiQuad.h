// UiQuad: a sprite quad with four free corners in a graphic's local space (turned confetti, the slices of
// a radial fill), added to the UI's draw list as the engine's own quads are.
#pragma once

#include <array>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace Engine::UI {
class DrawList;
class Graphic;
struct DrawContext;
}  // namespace Engine::UI

namespace TolpaArrow::UiQuad {

// Corners lower-left, upper-left, upper-right, lower-right; `uvs` in sprite coordinates (v up).
// `spriteSize` is the whole sprite's size in local units (it picks the resolution it is drawn at).
void Add(const Engine::UI::Graphic& graphic, Engine::UI::DrawList& list, const Engine::UI::DrawContext& context,
         const std::array<glm::vec2, 4>& corners, const std::array<glm::vec2, 4>& uvs, const std::string& sprite,
         glm::vec2 spriteSize, glm::vec4 color);

}  // namespace TolpaArrow::UiQuad
