// The creature body's shader: the piece colour ("_Color") lit by the scene light with a soft gloss, and the
// highlight ("_ColorHighlight", its alpha the strength) pulsing at "_SpeedHighlight" radians per second of
// game time. The vertex colours carry the centreline tangent, not a colour, so they are not multiplied in.
#pragma once

#include <memory>

#include "Engine/Render/Color.h"
#include "Engine/Render/Shader.h"

namespace TolpaArrow {

class TolpaBodyShader final : public Engine::Shader {
 public:
  static constexpr const char* COLOR_HIGHLIGHT = "_ColorHighlight";
  static constexpr const char* SPEED_HIGHLIGHT = "_SpeedHighlight";
  static constexpr const char* OFFSET = "_Offset";

  TolpaBodyShader() : Shader("TolpaBody") {}
  static std::shared_ptr<const TolpaBodyShader> Get();

  void Shade(const Engine::ShadeInput& input, const Engine::Material& material, const Engine::Lighting& lighting,
             std::span<Engine::Color> out) const override;

  // How strongly the highlight shows at `time`: its alpha times a pulse between 0 and 1.
  static float HighlightStrength(const Engine::Color& highlight, float speed, float time);
  // `lit` moved towards the highlight's colour by its strength; alpha kept.
  static Engine::Color ApplyHighlight(const Engine::Color& lit, const Engine::Color& highlight, float speed, float time);
};

}  // namespace TolpaArrow
