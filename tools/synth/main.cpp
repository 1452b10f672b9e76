// synth <folder>: writes every clip and music loop of the game into the folder, the same bytes each run.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Clips.h"
#include "Score.h"
#include "Wav.h"

// Renders each listed sound and writes it to a file named after its entry. The table holds
// functions, so a sound is built only when its turn comes and is freed before the next. The first
// failure, returned or thrown, ends the run with status 1 and leaves earlier files in place.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: synth <output folder>\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const std::vector<std::pair<std::string, std::function<Synth::Signal()>>> sounds = {
      {"arrow_tap_1", [] { return Synth::ArrowTap(1); }},
      {"arrow_tap_2", [] { return Synth::ArrowTap(2); }},
      {"arrow_tap_3", [] { return Synth::ArrowTap(3); }},
      {"arrow_stun", Synth::ArrowStun},
      {"button_click", Synth::ButtonClick},
      {"win", Synth::Win},
      {"fail", Synth::Fail},
      {"music_gameplay", Synth::GameplayLoop},
      {"music_home", Synth::HomeLoop},
  };
  try {
    // An existing folder is accepted and missing parents are created; failure throws, hence the
    // place inside the try.
    std::filesystem::create_directories(folder);
    for (const auto& [name, make] : sounds) {
      std::string error;
      if (!Synth::WriteWav((folder / (name + ".wav")).string(), make(), error)) {
        std::fprintf(stderr, "synth: %s\n", error.c_str());
        return 1;
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "synth: %s\n", e.what());
    return 1;
  }
  std::printf("synth: wrote %zu sounds to %s\n", sounds.size(), folder.string().c_str());
  return 0;
}
