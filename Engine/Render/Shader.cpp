// The built-in shaders.
#include "Engine/Render/Shader.h"

#include <algorithm>

#include "Engine/Render/Material.h"

namespace Engine {
namespace {

// Computes vertex colours on the CPU with two built-in shaders and hands each out as one shared
// instance. Both start from the material's colour and multiply in the vertex colour when there is
// one; the lit one then scales red, green and blue by Diffuse(). Neither adds state of its own, so
// one const instance serves many materials.
class LitShader final : public Shader {
 public:
  LitShader() : Shader("Lit") {}
  void Shade(const ShadeInput& input, const Material& material, const Lighting& lighting,
             std::span<Color> out) const override {
    const Color base = material.GetColor();
    // An array counts as present only when its length matches the positions, so an empty or
    // shorter one is never indexed.
    const bool hasNormals = input.normals.size() == input.positions.size();
    const bool hasColors = input.colors.size() == input.positions.size();
    for (std::size_t i = 0; i < input.positions.size(); ++i) {
      Color c = hasColors ? base * input.colors[i] : base;
      const Color light = hasNormals ? Diffuse(input.normals[i], lighting) : Color::White();
      out[i] = {c.r * light.r, c.g * light.g, c.b * light.b, c.a};
    }
  }
};

class UnlitShader final : public Shader {
 public:
  UnlitShader() : Shader("Unlit") {}
  void Shade(const ShadeInput& input, const Material& material, const Lighting&, std::span<Color> out) const override {
    const Color base = material.GetColor();
    const bool hasColors = input.colors.size() == input.positions.size();
    for (std::size_t i = 0; i < input.positions.size(); ++i) out[i] = hasColors ? base * input.colors[i] : base;
  }
};

}  // namespace

std::shared_ptr<const Shader> Shader::Lit() {
  static const auto shader = std::make_shared<const LitShader>();
  return shader;
}

std::shared_ptr<const Shader> Shader::Unlit() {
  static const auto shader = std::make_shared<const UnlitShader>();
  return shader;
}

Color Shader::Diffuse(const glm::vec3& normal, const Lighting& lighting) {
  // The direction is the way the light travels, hence the minus. With normal (0, 1, 0), direction
  // (0, -1, 0) and intensity 0.5 this gives 0.5; surfaces facing away get 0.
  const float lambert = std::max(0.0f, glm::dot(normal, -lighting.direction)) * lighting.intensity;
  return {lighting.ambient.r + lighting.color.r * lambert, lighting.ambient.g + lighting.color.g * lambert,
          lighting.ambient.b + lighting.color.b * lambert, 1.0f};
}

}  // namespace Engine
