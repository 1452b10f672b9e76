// Music resources: header checked at load, streamed by the backend when played.
#include "Engine/Audio/Music.h"

#include "Engine/Audio/AssetPath.h"
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Audio/IAudioBackend.h"
#include "Engine/Audio/NamedCache.h"
#include "Engine/Audio/WavInfo.h"
#include "Platform/Log.h"

namespace Engine {

// Describes a music file by name, path and length without keeping its samples. Load goes through a
// cache of its own to FromFile, which reads the WAV header for the length; the backend later opens
// the path when the music is played.
Music::Music(std::string name, std::filesystem::path path, double length)
    : _name(std::move(name)), _path(std::move(path)), _length(length), _id(NextAudioResourceId()) {}

// Lets the backend close the stream it may hold open under this id.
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
  static NamedCache<Music> cache("Engine.Music.cache");
  // Failures are not cached, so a missing file is looked for again next time.
  return cache.Get(name, [name]() -> std::shared_ptr<Music> {
    const auto path = AssetFile("sounds", name, "wav");
    return path ? FromFile(*path, std::string(name)) : nullptr;
  });
}

}  // namespace Engine
