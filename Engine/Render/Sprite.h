// Sprite: a picture to draw on a quad: an SVG document (rasterised by the device at the size it
// appears on screen) or a texture. Its world size is its pixel size over pixelsPerUnit.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace Engine {

class SvgDocument;
class Texture;

class Sprite {
 public:
  static constexpr float DEFAULT_PIXELS_PER_UNIT = 100;

  // The SVG "sprites/<name>.svg" under the resource root (names may nest: "ui/heart"), loaded
  // once and shared by name; null with an error line when it is missing or not SVG.
  static std::shared_ptr<Sprite> Load(std::string_view name);
  // An SVG file anywhere (not cached); null with an error line on failure.
  static std::shared_ptr<Sprite> FromSvgFile(const std::filesystem::path& path, std::string name = {});
  static std::shared_ptr<Sprite> FromSvgText(std::string name, std::string_view svg);
  static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture);
  ~Sprite();

  const std::string& Name() const { return _name; }
  // Natural size in pixels.
  glm::vec2 PixelSize() const;
  // Size in world units: PixelSize() / pixelsPerUnit.
  glm::vec2 Size() const { return PixelSize() / pixelsPerUnit; }

  float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT;
  // Point of the quad that sits at the node's origin, (0, 0) lower left to (1, 1) upper right.
  glm::vec2 pivot{0.5f, 0.5f};

  const SvgDocument* Svg() const { return _svg.get(); }
  const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
  std::uint64_t Id() const { return _id; }

 private:
  Sprite();
  std::string _name;
  std::unique_ptr<SvgDocument> _svg;
  std::shared_ptr<Texture> _texture;
  std::uint64_t _id;
};

}  // namespace Engine
