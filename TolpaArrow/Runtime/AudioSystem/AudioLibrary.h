// AudioLibrary: the sound settings asset (assets/settings/AudioLibrary.json): the sounds by id and the
// two background musics.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Corvane/Runtime/Data/ScriptableSetting.h"
#include "Platform/Json/Json.h"
#include "Platform/Reflection/TypeName.h"
#include "TolpaArrow/Runtime/AudioSystem/AudioClipData.h"

namespace TolpaArrow {

class AudioLibrary : public Corvane::Runtime::Data::ScriptableSetting<AudioLibrary> {
 public:
  std::vector<AudioClipData> audioClips;
  // Names of the streamed musics (assets/sounds/<name>.wav).
  std::string bgMusic;  // game play
  std::string bgHome;   // home

  // Builds the lookup anew from audioClips in list order: of two entries with one id the later counts.
  void Init();
  // The entry of that id; null, after logging an error, when there is none (or Init has not run).
  const AudioClipData* GetAudio(std::string_view id) const;

  // The error line of an id the library does not hold.
  static std::string NotFoundMessage(std::string_view id);

 private:
  std::map<std::string, AudioClipData, std::less<>> _audioClipsLookup;
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::AudioLibrary, "TolpaArrow.Runtime.AudioSystem", "AudioLibrary");

template <>
struct Platform::Json::Schema<TolpaArrow::AudioLibrary> {
  using T = TolpaArrow::AudioLibrary;
  static constexpr auto members =
      std::make_tuple(Field("audioClips", &T::audioClips), Field("bgMusic", &T::bgMusic), Field("bgHome", &T::bgHome));
};
