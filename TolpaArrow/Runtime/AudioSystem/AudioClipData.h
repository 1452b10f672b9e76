// AudioClipData: one sound of the audio library: the id callers use, its alternative clips and multipliers.
#pragma once

#include <string>
#include <vector>

#include "Platform/Json/Json.h"

namespace TolpaArrow {

struct AudioClipData {
  std::string id;
  // Names of the packaged clips (assets/sounds/<name>.wav); one is picked at random for each playback.
  std::vector<std::string> clips;
  float volumeMultiplier = 1;
  float pitchMultiplier = 1;
};

}  // namespace TolpaArrow

template <>
struct Platform::Json::Schema<TolpaArrow::AudioClipData> {
  using T = TolpaArrow::AudioClipData;
  static constexpr auto members =
      std::make_tuple(Field("id", &T::id), Field("clips", &T::clips), Field("volumeMultiplier", &T::volumeMultiplier),
                      Field("pitchMultiplier", &T::pitchMultiplier));
};
