// Material properties.
#include "Engine/Render/Material.h"

#include "Engine/Render/Texture.h"

namespace Engine {
namespace {

// Keeps a material's properties in one map per value type, looked up by name. The typed getters
// and setters go through Read and Write, where a missing name reads as the caller's fallback and
// writing adds or replaces an entry. Texture offsets have a map of their own.
template <typename Map, typename T>
T Read(const Map& map, std::string_view key, T fallback) {
  auto it = map.find(key);
  return it == map.end() ? fallback : it->second;
}

// The maps compare with std::less<>, so find takes the string_view directly, and a std::string is
// built only when a new name is added.
template <typename Map, typename T>
void Write(Map& map, std::string_view key, T value) {
  auto it = map.find(key);
  if (it == map.end()) {
    map.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
}

}  // namespace

// A null shader is replaced here and in SetShader, so _shader is set from the start and GetShader
// can dereference it.
Material::Material(std::string materialName, std::shared_ptr<const Shader> shader)
    : name(std::move(materialName)), _shader(shader ? std::move(shader) : Shader::Lit()) {
  // Without this entry GetColor would answer its default fallback, clear, and not white.
  _colors.emplace(COLOR, Color::White());
}

void Material::SetShader(std::shared_ptr<const Shader> shader) { _shader = shader ? std::move(shader) : Shader::Lit(); }

Color Material::GetColor(std::string_view property, Color fallback) const { return Read(_colors, property, fallback); }
void Material::SetColor(std::string_view property, const Color& value) { Write(_colors, property, value); }
float Material::GetFloat(std::string_view property, float fallback) const { return Read(_floats, property, fallback); }
void Material::SetFloat(std::string_view property, float value) { Write(_floats, property, value); }
glm::vec4 Material::GetVector(std::string_view property, glm::vec4 fallback) const {
  return Read(_vectors, property, fallback);
}
void Material::SetVector(std::string_view property, const glm::vec4& value) { Write(_vectors, property, value); }
std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
  return Read(_textures, property, std::shared_ptr<Texture>());
}
// A null texture is stored like any other: GetTexture then answers null, but HasTexture is true.
void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
  Write(_textures, property, std::move(texture));
}

glm::vec2 Material::GetTextureOffset(std::string_view property) const {
  const auto it = _textureOffsets.find(property);
  return it == _textureOffsets.end() ? glm::vec2(0) : it->second;
}

// Does not need the texture to be set, and replacing the texture later keeps the offset.
void Material::SetTextureOffset(std::string_view property, glm::vec2 offset) {
  _textureOffsets.insert_or_assign(std::string(property), offset);
}

}  // namespace Engine
