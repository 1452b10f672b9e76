// The game-server module's type registration: its console category GameServerDebugger goes here.
#include "Quarn/GameServer/GameServerModule.h"

namespace Quarn::GameServer {

void RegisterGameServerTypes() {}

}  // namespace Quarn::GameServer
