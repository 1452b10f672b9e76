// Opening the output with its fallbacks, as static state reset with the rest.
#include "Engine/Audio/AudioDevice.h"

#include "Engine/Audio/MixerAudioBackend.h"
#include "Engine/Audio/NullAudioBackend.h"
#include "Platform/Log.h"
#include "Platform/StderrCapture.h"
#include "Platform/StaticState.h"

namespace Engine {
namespace {

// Cleared when the slot is destroyed at exit, so that clips freed later do not reach it.
constinit bool slotAlive = false;

struct BackendSlot {
  std::unique_ptr<IAudioBackend> backend;
  BackendSlot() { slotAlive = true; }
  ~BackendSlot() {
    backend.reset();
    slotAlive = false;
  }
};

std::unique_ptr<IAudioBackend>& Slot() {
  static BackendSlot slot;
  static Platform::StaticStateRegistration registration("Engine.AudioDevice", [] { AudioDevice::Close(); });
  return slot.backend;
}

}  // namespace

bool AudioDevice::Open(AudioDeviceOptions options) {
  Close();
  std::string error;
  std::unique_ptr<IAudioBackend> backend;
  if (!options.headless) {
    // Without a sound card the sound libraries print their own complaints; the one line below says it.
    Platform::StderrCapture libraries;
    backend = MixerAudioBackend::Open(nullptr, error);
    const std::string complaints = libraries.Release();
    if (backend) {
      Platform::StderrCapture::Write(complaints);
    } else {
      Platform::Log::Warning(AudioDevice::NO_DEVICE, "audio");
    }
  }
  if (!backend) backend = MixerAudioBackend::Open("dummy", error);
  const bool opened = backend != nullptr;
  if (!backend) {
    Platform::Log::Warning("Audio output unavailable (" + error + "); sounds are silent", "audio");
    backend = std::make_unique<NullAudioBackend>();
  }
  Slot() = std::move(backend);
  return opened;
}

void AudioDevice::Close() { Slot().reset(); }

bool AudioDevice::IsOpen() { return slotAlive && Slot() != nullptr; }

IAudioBackend& AudioDevice::Backend() {
  if (!Slot()) Open();
  return *Slot();
}

std::string AudioDevice::DriverName() { return IsOpen() ? Slot()->Name() : std::string(); }

void AudioDevice::UseBackend(std::unique_ptr<IAudioBackend> backend) { Slot() = std::move(backend); }

void AudioDevice::Release(std::uint64_t resourceId) {
  if (!slotAlive) return;
  if (auto& backend = Slot()) backend->Release(resourceId);
}

}  // namespace Engine
