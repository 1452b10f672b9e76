// The game-server module's type registration: its settings assets, the identity service and the console
// category GameServerDebugger.
#include "Quarn/GameServer/GameServerModule.h"

#include "Platform/Reflection/TypeBuilder.h"
#include "Quarn/GameServer/GameServerDebugger.h"
#include "Quarn/GameServer/GameServerSetting.h"
#include "Quarn/GameServer/IGameServerInfo.h"
#include "Quarn/GameServer/SecurePrefsSetting.h"
#include "Quarn/ServiceLocator/IService.h"
#include "Quarn/console/IDebuggerCategory.h"

namespace Quarn::GameServer {

void RegisterGameServerTypes() {
  using Platform::Reflection::Reflect;
  Reflect<GameServerSetting>().Creatable().Register();
  Reflect<SecurePrefsSetting>().Creatable().Register();
  Reflect<IGameServerInfo>().AsInterface().Interface<IService>().Register();
  Reflect<GameServerDebugger>().Interface<IDebuggerCategory>().Creatable().Register();
}

}  // namespace Quarn::GameServer
