// Music resources: header checked at load, streamed by the backend when played.
#include "Engine/Audio/Music.h"

#include <map>

#include "Engine/Audio/AssetPath.h"
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Audio/IAudioBackend.h"
#include "Engine/Audio/WavInfo.h"
#include "Platform/Log.h"
#include "Platform/StaticState.h"

namespace Engine {

namespace {

std::map<std::string, std::shared_ptr<Music>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<Music>, std::less<>> cache;
  static Platform::StaticStateRegistration registration("Engine.Music.cache", [] { cache.clear(); });
  return cache;
}

}  // namespace

Music::Music(std::string name, std::filesystem::path path, double length)
    : _name(std::move(name)), _path(std::move(path)), _length(length), _id(NextAudioResourceId()) {}

Music::~Music() { AudioDevice::Release(_id); }

std::shared_ptr<Music> Music::FromFile(const std::filesystem::path& path, std::string name) {
  std::string error;
  const auto info = ReadWavInfo(path, &error);
  if (!info) {
    Platform::Log::Error("Music " + name + " could not be read from " + path.string() + ": " + error, "audio");
    return nullptr;
  }
  return std::shared_ptr<Music>(new Music(std::move(name), path, info->Seconds()));
}

std::shared_ptr<Music> Music::Load(std::string_view name) {
  auto& cache = Cache();
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  const auto path = AssetFile("sounds", name, ".wav");
  if (!path) return nullptr;
  auto music = FromFile(*path, std::string(name));
  if (music) cache.emplace(std::string(name), music);
  return music;
}

}  // namespace Engine
