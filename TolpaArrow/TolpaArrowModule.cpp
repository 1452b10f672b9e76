// The game module's type registration.
#include "TolpaArrow/TolpaArrowModule.h"

#include <string>

#include "Platform/Reflection/TypeBuilder.h"
#include "Quarn/GameServer/IGameServerInfo.h"
#include "Quarn/ServiceLocator/IService.h"
#include "TolpaArrow/Runtime/CoreSystem/DataContainer.h"
#include "TolpaArrow/Runtime/CoreSystem/DataManager.h"
#include "TolpaArrow/Runtime/CoreSystem/Database.h"
#include "TolpaArrow/Runtime/CoreSystem/GameServer.h"
#include "TolpaArrow/Runtime/CoreSystem/ITolpaArrowRemoteConfig.h"
#include "TolpaArrow/Runtime/CoreSystem/PlayerData.h"
#include "TolpaArrow/Runtime/CoreSystem/TimeManager.h"
#include "TolpaArrow/Runtime/CoreSystem/TolpaArrowRemoteConfigClient.h"

namespace TolpaArrow {

// Fills the type registry with the game's reflected types, then gives DataManager its route to the
// player's data. Application hands this function to TypeRegistry::RegisterModule after the SDK's
// modules. Base and interface links are declared type by type, so a new data container needs its
// own line here.
void RegisterTolpaArrowTypes() {
  using Platform::Reflection::Reflect;
  Reflect<Database>().Creatable().Register();
  Reflect<DataContainer>().Register();
  Reflect<PlayerData>().Interface<DataContainer>().Register();
  Reflect<DataManager>().Register();
  Reflect<TimeManager>().Register();
  Reflect<ITolpaArrowRemoteConfig>().AsInterface().Interface<Quarn::IService>().Register();
  Reflect<TolpaArrowRemoteConfigClient>().Interface<ITolpaArrowRemoteConfig>().Register();
  Reflect<TolpaArrowUserData>().Creatable().Register();
  Reflect<GameServer>().Interface<Quarn::GameServer::IGameServerInfo>().Register();

  // The key is derived from the type, so renaming PlayerData changes the name this container is
  // registered under. The lambda leaves the PlayerData::Instance() call to DataManager.
  DataManager::RegisterContainerAsset(std::string(Platform::Reflection::BareNameOf<PlayerData>()),
                                      []() -> DataContainer& { return PlayerData::Instance(); });
}

}  // namespace TolpaArrow
