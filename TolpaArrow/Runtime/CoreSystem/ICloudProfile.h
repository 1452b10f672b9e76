// What the save system asks of the game's cloud-profile component in cloud mode.
#pragma once

#include <functional>

namespace TolpaArrow {

// Implemented by the component that binds the player record to the game server; the save system finds it
// among the loaded objects at each use.
class ICloudProfile {
 public:
  virtual ~ICloudProfile() = default;
  // Fetches the player's cloud profile; `onComplete` runs on the frame thread when the fetch has ended.
  virtual void FetchUserProfile(std::function<void()> onComplete) = 0;
  virtual void PushUserProfile() = 0;
};

}  // namespace TolpaArrow
