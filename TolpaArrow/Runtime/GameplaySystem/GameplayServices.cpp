// The default forward services and the slots that hold the installed ones.
#include "TolpaArrow/Runtime/GameplaySystem/GameplayServices.h"

#include <array>
#include <exception>

#include "Corvane/Runtime/Utils/Random.h"
#include "Corvane/Runtime/Utils/Scheduler.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Runtime.h"
#include "Platform/Log.h"
#include "Platform/StaticState.h"
#include "Platform/Storage/Files.h"
#include "Platform/Storage/Resources.h"
#include "TolpaArrow/Runtime/CoreSystem/PlayerData.h"

namespace TolpaArrow {
namespace {

constexpr int SOUND_VARIANTS = 3;
constexpr std::size_t SOUND_POOL = 8;

bool SoundExists(std::string_view name) {
  return Platform::Resources::IsValidName(name) &&
         Platform::FileExists(Platform::Resources::Root() / "sounds" / (std::string(name) + ".wav"));
}

bool SoundSwitchOn() {
  try {
    return PlayerData::Instance().sfxOn;
  } catch (const std::exception&) {
    return true;  // no player record yet: nothing has switched sound off
  }
}

// Plays clips on a few sources kept on one node that survives scene loads.
class PooledSound final : public IGameplaySound, public std::enable_shared_from_this<PooledSound> {
 public:
  void PlayClipAtPoint(std::string_view soundId, const glm::vec3&, float volume, float pitch, float delay,
                       float) override {
    if (!SoundSwitchOn()) return;
    auto clip = Engine::AudioClip::Load(ClipName(soundId));
    if (!clip) return;
    if (delay > 0) {
      std::weak_ptr<PooledSound> self = weak_from_this();
      Corvane::Runtime::Utils::Scheduler::SetTimeout(
          [self, clip, volume, pitch] {
            if (auto sound = self.lock()) sound->Play(clip, volume, pitch);
          },
          delay);
      return;
    }
    Play(clip, volume, pitch);
  }

 private:
  // A sound id names one clip, or a set "<id>_1".."<id>_3" of which one is picked at random.
  static std::string ClipName(std::string_view soundId) {
    if (SoundExists(soundId)) return std::string(soundId);
    const int variant = Corvane::Runtime::Utils::Random::Range(1, SOUND_VARIANTS + 1);
    std::string name = std::string(soundId) + "_" + std::to_string(variant);
    return SoundExists(name) ? name : std::string(soundId);
  }

  void Play(const std::shared_ptr<Engine::AudioClip>& clip, float volume, float pitch) {
    Engine::AudioSource* source = NextSource();
    if (!source) return;
    source->SetClip(clip);
    source->SetVolume(volume);
    source->SetPitch(pitch);
    source->Play();
  }

  Engine::AudioSource* NextSource() {
    if (!_host) {
      Engine::Node* host = Engine::Node::Create("Gameplay Sounds");
      Engine::Runtime::Get().DontDestroyOnLoad(host);
      for (auto& source : _sources) source = host->AddComponent<Engine::AudioSource>();
      _host = host;
    }
    _next = (_next + 1) % SOUND_POOL;
    return _sources[_next].Get();
  }

  Engine::Ref<Engine::Node> _host;
  std::array<Engine::Ref<Engine::AudioSource>, SOUND_POOL> _sources;
  std::size_t _next = 0;
};

class LoggedToast final : public IGameplayToast {
 public:
  void ShowToast(const std::string& text) override { Platform::Log::Info("Toast: " + text); }
};

class FixedQuality final : public IGameplayQuality {
 public:
  int QualityLevel() const override { return DEFAULT_QUALITY_LEVEL; }
};

class NoMirroring final : public IGameplaySwitches {
 public:
  bool LoadLevelInFlipHorizontal() const override { return false; }
};

class SilentTracker final : public IGameplayTracker {
 public:
  void TrackLevelStart(int) override {}
};

struct Slots {
  std::shared_ptr<IGameplaySound> sound;
  std::shared_ptr<IGameplayToast> toast;
  std::shared_ptr<const IGameplayQuality> quality;
  std::shared_ptr<const IGameplaySwitches> switches;
  std::shared_ptr<IGameplayTracker> tracker;
  bool developerMode = false;
};

Slots& State() {
  static Slots slots;
  static Platform::StaticStateRegistration registration("TolpaArrow.GameplayServices", [] { slots = Slots{}; });
  return slots;
}

template <typename T, typename Default>
T& OrDefault(std::shared_ptr<T>& slot) {
  if (!slot) slot = std::make_shared<Default>();
  return *slot;
}

}  // namespace

IGameplaySound& GameplayServices::Sound() { return OrDefault<IGameplaySound, PooledSound>(State().sound); }
IGameplayToast& GameplayServices::Toast() { return OrDefault<IGameplayToast, LoggedToast>(State().toast); }
const IGameplayQuality& GameplayServices::Quality() {
  return OrDefault<const IGameplayQuality, FixedQuality>(State().quality);
}
const IGameplaySwitches& GameplayServices::Switches() {
  return OrDefault<const IGameplaySwitches, NoMirroring>(State().switches);
}
IGameplayTracker& GameplayServices::Tracker() { return OrDefault<IGameplayTracker, SilentTracker>(State().tracker); }

void GameplayServices::SetSound(std::shared_ptr<IGameplaySound> sound) { State().sound = std::move(sound); }
void GameplayServices::SetToast(std::shared_ptr<IGameplayToast> toast) { State().toast = std::move(toast); }
void GameplayServices::SetQuality(std::shared_ptr<const IGameplayQuality> quality) { State().quality = std::move(quality); }
void GameplayServices::SetSwitches(std::shared_ptr<const IGameplaySwitches> switches) {
  State().switches = std::move(switches);
}
void GameplayServices::SetTracker(std::shared_ptr<IGameplayTracker> tracker) { State().tracker = std::move(tracker); }

bool GameplayServices::DeveloperMode() { return State().developerMode; }
void GameplayServices::SetDeveloperMode(bool on) { State().developerMode = on; }

}  // namespace TolpaArrow
