// Material: a shader and its named properties (colours, floats, vectors, textures). Renderers
// share materials; a renderer's own copy (an instance) is a plain copy of the shared one.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "Engine/Render/Color.h"
#include "Engine/Render/Shader.h"

namespace Engine {

class Texture;

class Material {
 public:
  static constexpr const char* COLOR = "_Color";
  static constexpr const char* MAIN_TEXTURE = "_MainTex";

  // A material with "_Color" white; a null shader means the built-in lit one.
  explicit Material(std::string name = "Material", std::shared_ptr<const Shader> shader = nullptr);
  // Copies share the shader and the textures.
  Material(const Material&) = default;
  Material& operator=(const Material&) = default;

  std::string name;

  const Shader& GetShader() const { return *_shader; }
  const std::shared_ptr<const Shader>& ShaderPtr() const { return _shader; }
  void SetShader(std::shared_ptr<const Shader> shader);

  // Missing properties read as the fallback.
  Color GetColor(std::string_view property = COLOR, Color fallback = Color::Clear()) const;
  void SetColor(std::string_view property, const Color& value);
  void SetColor(const Color& value) { SetColor(COLOR, value); }
  float GetFloat(std::string_view property, float fallback = 0) const;
  void SetFloat(std::string_view property, float value);
  glm::vec4 GetVector(std::string_view property, glm::vec4 fallback = glm::vec4(0.0f)) const;
  void SetVector(std::string_view property, const glm::vec4& value);
  std::shared_ptr<Texture> GetTexture(std::string_view property = MAIN_TEXTURE) const;
  void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
  // Where a texture property's sampling starts, in texture widths and heights (zero unless set).
  glm::vec2 GetTextureOffset(std::string_view property = MAIN_TEXTURE) const;
  void SetTextureOffset(std::string_view property, glm::vec2 offset);

  bool HasColor(std::string_view property) const { return _colors.find(property) != _colors.end(); }
  bool HasFloat(std::string_view property) const { return _floats.find(property) != _floats.end(); }
  bool HasVector(std::string_view property) const { return _vectors.find(property) != _vectors.end(); }
  bool HasTexture(std::string_view property) const { return _textures.find(property) != _textures.end(); }

 private:
  std::shared_ptr<const Shader> _shader;
  std::map<std::string, Color, std::less<>> _colors;
  std::map<std::string, float, std::less<>> _floats;
  std::map<std::string, glm::vec4, std::less<>> _vectors;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> _textures;
  std::map<std::string, glm::vec2, std::less<>> _textureOffsets;
};

}  // namespace Engine
