// SvgDocument: one parsed SVG file, rasterised with librsvg into images of any pixel size.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "Engine/Render/Image.h"

namespace Engine {

class SvgDocument {
 public:
  static constexpr int MAX_PIXELS = 4096;  // per side of one rasterisation

  // Null with a reason when the file is missing or not SVG.
  static std::unique_ptr<SvgDocument> Load(const std::filesystem::path& path, std::string& error);
  static std::unique_ptr<SvgDocument> FromText(std::string_view svg, std::string& error);
  ~SvgDocument();
  SvgDocument(const SvgDocument&) = delete;
  SvgDocument& operator=(const SvgDocument&) = delete;

  // Natural size in pixels: the document's width and height, else its view box, else 100 x 100.
  glm::vec2 Size() const { return _size; }
  // The whole document fitted into width x height pixels (clamped to 1..MAX_PIXELS); none when
  // rendering fails (the reason goes to the log).
  std::optional<Image> Rasterize(int width, int height) const;

 private:
  struct Handle;
  explicit SvgDocument(std::unique_ptr<Handle> handle);
  std::unique_ptr<Handle> _handle;
  glm::vec2 _size{100.0f};
};

}  // namespace Engine
