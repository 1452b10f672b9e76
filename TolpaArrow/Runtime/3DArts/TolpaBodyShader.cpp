// The body shader and its highlight pulse.
#include "TolpaArrow/Runtime/3DArts/TolpaBodyShader.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Time.h"
#include "Engine/Render/Material.h"

namespace TolpaArrow {
namespace {

// Gives each input point a colour: the material's base colour, lit when normals are present, then
// blended towards the highlight. Shade reads the material and the clock once per call, so its
// points all share one phase of the pulse. ApplyHighlight does the blend with the strength from
// HighlightStrength, and both depend on their arguments alone.
constexpr float GLOSS = 0.22f;
constexpr float GLOSS_POWER = 12;

}  // namespace

std::shared_ptr<const TolpaBodyShader> TolpaBodyShader::Get() {
  // Built on the first call and shared by later ones.
  static const auto shader = std::make_shared<const TolpaBodyShader>();
  return shader;
}

float TolpaBodyShader::HighlightStrength(const Engine::Color& highlight, float speed, float time) {
  if (highlight.a <= 0) return 0;
  // The sine is moved from -1..1 to 0..1. At speed 0 the pulse rests at 0.5, so an alpha of 0.8
  // shows at 0.4.
  const float pulse = 0.5f + 0.5f * std::sin(time * speed);
  return std::clamp(highlight.a, 0.0f, 1.0f) * pulse;
}

Engine::Color TolpaBodyShader::ApplyHighlight(const Engine::Color& lit, const Engine::Color& highlight, float speed,
                                              float time) {
  const float t = HighlightStrength(highlight, speed, time);
  return {lit.r + (highlight.r - lit.r) * t, lit.g + (highlight.g - lit.g) * t, lit.b + (highlight.b - lit.b) * t, lit.a};
}

void TolpaBodyShader::Shade(const Engine::ShadeInput& input, const Engine::Material& material,
                            const Engine::Lighting& lighting, std::span<Engine::Color> out) const {
  const Engine::Color base = material.GetColor(Engine::Material::COLOR, Engine::Color::White());
  const Engine::Color highlight = material.GetColor(COLOR_HIGHLIGHT, Engine::Color::Clear());
  const float speed = material.GetFloat(SPEED_HIGHLIGHT, 0);
  const float time = Engine::Time::GameTime();
  // Lighting needs one normal per point; otherwise the base colour goes unlit to the highlight.
  const bool hasNormals = input.normals.size() == input.positions.size();
  for (std::size_t i = 0; i < input.positions.size(); ++i) {
    Engine::Color c = base;
    if (hasNormals) {
      const glm::vec3& n = input.normals[i];
      const Engine::Color light = Shader::Diffuse(n, lighting);
      const glm::vec3 toEye = glm::normalize(input.cameraPosition - input.positions[i]);
      const glm::vec3 reflected = glm::reflect(lighting.direction, n);
      // Reflections pointing away from the eye are cut to 0. The power keeps the spot small: a dot
      // product of 1 adds 0.22, one of 0.9 only about 0.06.
      const float gloss = GLOSS * std::pow(std::max(0.0f, glm::dot(reflected, toEye)), GLOSS_POWER);
      c = {base.r * light.r + gloss, base.g * light.g + gloss, base.b * light.b + gloss, base.a};
    }
    // `out` must have room for as many colours as there are positions.
    out[i] = ApplyHighlight(c, highlight, speed, time);
  }
}

}  // namespace TolpaArrow
