// The default forward services and the slots that hold the installed ones.
#include "TolpaArrow/Runtime/GameplaySystem/GameplayServices.h"

#include "Platform/StaticState.h"
#include "TolpaArrow/Runtime/AudioSystem/AudioManager.h"
#include "TolpaArrow/Runtime/CoreSystem/Analytics/TolpaArrowTracker.h"
#include "TolpaArrow/Runtime/CoreSystem/Global.h"
#include "TolpaArrow/Runtime/CoreSystem/ToastManager.h"

namespace TolpaArrow {
namespace {

// Forwards gameplay's sound, toast, switch and tracking calls to replaceable objects. Each getter
// takes its slot from State, and OrDefault fills an empty one with the matching forwarding class
// below. Each setter overwrites the slot, so null leads to a new default at the next get. The
// slots and the developer switch share one static Slots, which the static-state reset replaces
// with a fresh one.
class AudioManagerSound final : public IGameplaySound {
 public:
  void PlayClipAtPoint(std::string_view soundId, const glm::vec3& position, float volume, float pitch, float delay,
                       float spatialBlend) override {
    // Looked up on every call, so the current manager is used; with none, the sound is dropped.
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClipAtPoint(soundId, position, volume, pitch, delay, spatialBlend);
  }
};

class ToastManagerToast final : public IGameplayToast {
 public:
  void ShowToast(const std::string& text) override { ToastManager::Show(text); }
};

// The application globals' switch; off while there are no globals (tools and tests).
class GlobalSwitches final : public IGameplaySwitches {
 public:
  bool LoadLevelInFlipHorizontal() const override {
    const Global* global = Global::Existing();
    return global && global->loadLevelInFlipHorizontal;
  }
};

class GameTracker final : public IGameplayTracker {
 public:
  void TrackLevelStart(int levelNumber) override { TolpaArrowTracker::TrackLevelStart(levelNumber); }
};

// A null pointer means that no service is installed and the default has not been made yet.
struct Slots {
  std::shared_ptr<IGameplaySound> sound;
  std::shared_ptr<IGameplayToast> toast;
  std::shared_ptr<const IGameplaySwitches> switches;
  std::shared_ptr<IGameplayTracker> tracker;
  bool developerMode = false;
};

Slots& State() {
  static Slots slots;
  static Platform::StaticStateRegistration registration("TolpaArrow.GameplayServices", [] { slots = Slots{}; });
  return slots;
}

// Makes the default on first use and keeps it in the slot, so later calls return the same object
// until a setter or the reset replaces it.
template <typename T, typename Default>
T& OrDefault(std::shared_ptr<T>& slot) {
  if (!slot) slot = std::make_shared<Default>();
  return *slot;
}

}  // namespace

// The slot owns the object behind the reference, and a later set or reset may destroy it. Callers
// should ask again for each use instead of storing the reference.
IGameplaySound& GameplayServices::Sound() { return OrDefault<IGameplaySound, AudioManagerSound>(State().sound); }
IGameplayToast& GameplayServices::Toast() { return OrDefault<IGameplayToast, ToastManagerToast>(State().toast); }
const IGameplaySwitches& GameplayServices::Switches() {
  return OrDefault<const IGameplaySwitches, GlobalSwitches>(State().switches);
}
IGameplayTracker& GameplayServices::Tracker() { return OrDefault<IGameplayTracker, GameTracker>(State().tracker); }

void GameplayServices::SetSound(std::shared_ptr<IGameplaySound> sound) { State().sound = std::move(sound); }
void GameplayServices::SetToast(std::shared_ptr<IGameplayToast> toast) { State().toast = std::move(toast); }
void GameplayServices::SetSwitches(std::shared_ptr<const IGameplaySwitches> switches) {
  State().switches = std::move(switches);
}
void GameplayServices::SetTracker(std::shared_ptr<IGameplayTracker> tracker) { State().tracker = std::move(tracker); }

bool GameplayServices::DeveloperMode() { return State().developerMode; }
// Kept in Slots with the services, so the static-state reset turns it off as well.
void GameplayServices::SetDeveloperMode(bool on) { State().developerMode = on; }

}  // namespace TolpaArrow
