// The remote switch that lets a ready interstitial that pays more stand in for a rewarded ad. Read once
// per run, after the wait for remote configuration; off until then.
#pragma once

#include <memory>
#include <string_view>

#include "Engine/Core/Routine.h"

namespace Quarn::Advertisement::Mediation {

class CompareWithInterWhenShowRewardedPermission {
 public:
  static constexpr std::string_view RemoteConfigKey = "compare_with_inter_when_show_rewarded_permission";

  // Starts the wait on the SDK host.
  void Init();
  bool CanCompare() const { return _canCompare; }
  // "1" turns it on and "0" (or nothing) leaves it off; any other text leaves it off with an error line.
  static bool Parse(std::string_view value);

 private:
  static Engine::Routine WaitForRemoteConfig(std::weak_ptr<int> life, CompareWithInterWhenShowRewardedPermission* self);

  bool _canCompare = false;
  std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace Quarn::Advertisement::Mediation
