// The comparison switch.
#include "Quarn/Advertisement/Mediation/CompareWithInterWhenShowRewardedPermission.h"

#include "Platform/Format.h"
#include "Quarn/AdDebugger.h"
#include "Quarn/QuarnGo.h"
#include "Quarn/Tracking/RemoteConfigUtility.h"

namespace Quarn::Advertisement::Mediation {

void CompareWithInterWhenShowRewardedPermission::Init() { QuarnGo::SStartRoutine(WaitForRemoteConfig(_life, this)); }

bool CompareWithInterWhenShowRewardedPermission::Parse(std::string_view value) {
  if (value == "1") return true;
  if (!value.empty() && value != "0") {
    AdDebugger::LogError(Platform::Format("Remote value {0} is \"{1}\", not \"0\" or \"1\"; the comparison stays off",
                                          RemoteConfigKey, value));
  }
  return false;
}

Engine::Routine CompareWithInterWhenShowRewardedPermission::WaitForRemoteConfig(
    std::weak_ptr<int> life, CompareWithInterWhenShowRewardedPermission* self) {
  Engine::RoutineHandle wait = QuarnGo::SStartRoutine(RemoteConfigUtility::WaitForRemoteConfig());
  co_await wait;
  if (!life.lock()) co_return;
  self->_canCompare = Parse(RemoteConfigUtility::GetRemoteConfigData(RemoteConfigKey, "0"));
}

}  // namespace Quarn::Advertisement::Mediation
