// The calls gameplay makes into other subsystems (sound, toasts, the mirror switch, the level-start report) and the developer switch, each behind a small interface: the defaults reach the
// game's services (the sound and toast services, the application globals, the analytics tracker), and
// tests or tools put their own in.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace TolpaArrow {

// Sound effects at a point, by sound id. The default is the sound service.
class IGameplaySound {
 public:
  virtual ~IGameplaySound() = default;
  virtual void PlayClipAtPoint(std::string_view soundId, const glm::vec3& position, float volume = 1, float pitch = 1,
                               float delay = 0, float spatialBlend = 0) = 0;
};

// Short messages on screen. The default is the toast service.
class IGameplayToast {
 public:
  virtual ~IGameplayToast() = default;
  virtual void ShowToast(const std::string& text) = 0;
};

// The application globals' switches gameplay reads. The default reads the live globals (off without them).
class IGameplaySwitches {
 public:
  virtual ~IGameplaySwitches() = default;
  virtual bool LoadLevelInFlipHorizontal() const = 0;
};

// The analytics report of a level start (level number counted from 1). The default is the game's tracker.
class IGameplayTracker {
 public:
  virtual ~IGameplayTracker() = default;
  virtual void TrackLevelStart(int levelNumber) = 0;
};

class GameplayServices {
 public:
  static IGameplaySound& Sound();
  static IGameplayToast& Toast();
  static const IGameplaySwitches& Switches();
  static IGameplayTracker& Tracker();

  // Null puts the default back. The static-state reset puts every default back.
  static void SetSound(std::shared_ptr<IGameplaySound> sound);
  static void SetToast(std::shared_ptr<IGameplayToast> toast);
  static void SetSwitches(std::shared_ptr<const IGameplaySwitches> switches);
  static void SetTracker(std::shared_ptr<IGameplayTracker> tracker);

  // Developer mode (--dev): the board's developer keys work only while it is on. Off by default.
  static bool DeveloperMode();
  static void SetDeveloperMode(bool on);
};

}  // namespace TolpaArrow
