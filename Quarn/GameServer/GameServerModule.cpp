// The game-server module's type registration: its settings assets; its console category GameServerDebugger
// goes here too.
#include "Quarn/GameServer/GameServerModule.h"

#include "Platform/Reflection/TypeBuilder.h"
#include "Quarn/GameServer/GameServerSetting.h"
#include "Quarn/GameServer/SecurePrefsSetting.h"

namespace Quarn::GameServer {

void RegisterGameServerTypes() {
  using Platform::Reflection::Reflect;
  Reflect<GameServerSetting>().Creatable().Register();
  Reflect<SecurePrefsSetting>().Creatable().Register();
}

}  // namespace Quarn::GameServer
