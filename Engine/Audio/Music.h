// Music: a long sound streamed from its file while it plays, found by name like a clip.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class Music {
 public:
  // assets/sounds/<name>.wav; only its header is read here. Null, after logging why, when
  // missing or not a WAV file.
  static std::shared_ptr<Music> Load(std::string_view name);
  static std::shared_ptr<Music> FromFile(const std::filesystem::path& path, std::string name);
  ~Music();
  Music(const Music&) = delete;
  Music& operator=(const Music&) = delete;

  const std::string& Name() const { return _name; }
  const std::filesystem::path& Path() const { return _path; }
  double Length() const { return _length; }
  std::uint64_t Id() const { return _id; }

 private:
  Music(std::string name, std::filesystem::path path, double length);

  std::string _name;
  std::filesystem::path _path;
  double _length;
  std::uint64_t _id;
};

}  // namespace Engine
