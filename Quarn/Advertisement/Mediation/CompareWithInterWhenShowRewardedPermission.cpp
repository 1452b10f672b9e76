// The comparison switch.
#include "Quarn/Advertisement/Mediation/CompareWithInterWhenShowRewardedPermission.h"

#include "Quarn/Advertisement/Mediation/AdText.h"
#include "Quarn/QuarnGo.h"
#include "Quarn/Tracking/RemoteConfigUtility.h"

namespace Quarn::Advertisement::Mediation {

// Starts a routine that waits for the remote configuration and then parses the switch once into
// _canCompare.
void CompareWithInterWhenShowRewardedPermission::Init() { QuarnGo::SStartRoutine(WaitForRemoteConfig(_life, this)); }

bool CompareWithInterWhenShowRewardedPermission::Parse(std::string_view value) {
  return AdText::ParseSwitch(RemoteConfigKey, value);
}

Engine::Routine CompareWithInterWhenShowRewardedPermission::WaitForRemoteConfig(
    std::weak_ptr<int> life, CompareWithInterWhenShowRewardedPermission* self) {
  Engine::RoutineHandle wait = QuarnGo::SStartRoutine(RemoteConfigUtility::WaitForRemoteConfig());
  co_await wait;
  // The object may be destroyed during the wait, so the token is checked before self is used.
  if (!life.lock()) co_return;
  // The fallback "0" makes a missing key read as off.
  self->_canCompare = Parse(RemoteConfigUtility::GetRemoteConfigData(RemoteConfigKey, "0"));
}

}  // namespace Quarn::Advertisement::Mediation
