// The audio output of the run: SDL's device through the mixer, SDL's dummy driver when headless or
// when no device opens, and a silent backend when even that fails.
#pragma once

#include <memory>
#include <string>

#include "Engine/Audio/IAudioBackend.h"

namespace Engine {

struct AudioDeviceOptions {
  bool headless = false;  // straight to the dummy driver
};

class AudioDevice {
 public:
  // The one line a run without a sound card prints about it; it carries on silent.
  static constexpr const char* NO_DEVICE = "no audio device; sound is off";

  // Opens the output (closing one already open). Answers false only when it fell back to the
  // silent backend; sources work either way.
  static bool Open(AudioDeviceOptions options = {});
  static void Close();
  static bool IsOpen();
  // The open backend, opened with the defaults on first use.
  static IAudioBackend& Backend();
  static std::string DriverName();
  // Puts a backend of the caller's in place (a test's fake); the device owns it.
  static void UseBackend(std::unique_ptr<IAudioBackend> backend);
  // Drops what the backend prepared for a clip or music that is going away (no-op when closed).
  static void Release(std::uint64_t resourceId);
};

}  // namespace Engine
