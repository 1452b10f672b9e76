// Texture: an image that materials, sprites and particles draw with; the render device uploads it
// on first use and again after each change.
#pragma once

#include <cstdint>
#include <string>

#include "Engine/Render/Image.h"

namespace Engine {

class Texture {
 public:
  explicit Texture(Image image, std::string name = "Texture");
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  const std::string& Name() const { return _name; }
  const Image& GetImage() const { return _image; }
  int Width() const { return _image.Width(); }
  int Height() const { return _image.Height(); }
  void SetImage(Image image);

  // Identity and change count, the keys of the device's upload cache.
  std::uint64_t Id() const { return _id; }
  std::uint64_t Version() const { return _version; }

 private:
  std::string _name;
  Image _image;
  std::uint64_t _id;
  std::uint64_t _version = 1;
};

}  // namespace Engine
