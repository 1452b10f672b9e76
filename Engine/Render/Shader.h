// Shader: how a material turns the vertices of a mesh into vertex colours. Meshes are drawn with
// interpolated vertex colours (and the material's "_MainTex", when set), so a shader is a function
// over a batch of vertices; games add their own beside the built-in lit and unlit ones.
#pragma once

#include <memory>
#include <span>
#include <string>

#include <glm/glm.hpp>

#include "Engine/Render/Color.h"
#include "Engine/Render/Lighting.h"

namespace Engine {

class Material;

// One draw's vertices in world space. Normals, colours and texture coordinates may be empty.
struct ShadeInput {
  std::span<const glm::vec3> positions;
  std::span<const glm::vec3> normals;  // unit length
  std::span<const Color> colors;
  std::span<const glm::vec2> uvs;
  glm::vec3 cameraPosition{0.0f};
};

class Shader {
 public:
  explicit Shader(std::string name) : _name(std::move(name)) {}
  virtual ~Shader() = default;
  const std::string& Name() const { return _name; }

  // Writes one colour per input position into `out` (same length).
  virtual void Shade(const ShadeInput& input, const Material& material, const Lighting& lighting,
                     std::span<Color> out) const = 0;

  // "_Color" times the vertex colour, lit by the directional light and the ambient term.
  static std::shared_ptr<const Shader> Lit();
  // "_Color" times the vertex colour, no lighting.
  static std::shared_ptr<const Shader> Unlit();

  // Diffuse light reaching a surface with the given unit normal: ambient plus the directional term.
  static Color Diffuse(const glm::vec3& normal, const Lighting& lighting);

 private:
  std::string _name;
};

}  // namespace Engine
