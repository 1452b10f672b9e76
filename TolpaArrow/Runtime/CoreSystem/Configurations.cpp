// The accessors of the tunable values.
#include "TolpaArrow/Runtime/CoreSystem/Configurations.h"

#include "TolpaArrow/Runtime/CoreSystem/RemoteConfigCollection.h"

namespace TolpaArrow {

// Holds no state of its own: each call goes to the shared RemoteConfigCollection. The banner
// accessors read the current value on every call, so code that needs fetched values waits for
// IsInitialized or the registered callback.
RemoteConfigCollection& Configurations::remoteConfig() { return RemoteConfigCollection::Instance(); }
void Configurations::Initialize() { remoteConfig().Init(); }
bool Configurations::IsInitialized() { return remoteConfig().Fetched(); }
void Configurations::RegisterOnInitComplete(std::function<void()> callback) {
  remoteConfig().RegisterOnFetchComplete(std::move(callback));
}
int Configurations::BANNER_MINIMUM_LEVEL() { return remoteConfig().miniumLevelsForBanner.value; }
bool Configurations::BANNER_ENABLE() { return remoteConfig().bannerEnable.value; }

}  // namespace TolpaArrow
