// AudioLibrary: the id lookup and its error line.
#include "TolpaArrow/Runtime/AudioSystem/AudioLibrary.h"

#include "Engine/Core/Debug.h"

namespace TolpaArrow {

// Copies the listed sounds into a map keyed by id, which GetAudio searches, so changes to
// audioClips show only after another Init.
void AudioLibrary::Init() {
  _audioClipsLookup.clear();
  for (const auto& entry : audioClips) _audioClipsLookup.insert_or_assign(entry.id, entry);
}

const AudioClipData* AudioLibrary::GetAudio(std::string_view id) const {
  // The pointer leads into the map and must not be kept across Init.
  if (auto it = _audioClipsLookup.find(id); it != _audioClipsLookup.end()) return &it->second;
  Engine::Debug::LogError(NotFoundMessage(id));
  return nullptr;
}

std::string AudioLibrary::NotFoundMessage(std::string_view id) {
  return "Audio clip with ID " + std::string(id) + " not found in AudioLibrary.";
}

}  // namespace TolpaArrow
