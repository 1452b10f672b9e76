// The game-server console category's rows.
#include "Quarn/GameServer/GameServerDebugger.h"

#include <string>

#include "Quarn/GameServer/IGameServerInfo.h"
#include "Quarn/ServiceLocator/ServiceLocator.h"

namespace Quarn::GameServer {

// Looks the identity service up in the global locator at each call and turns its three ids into
// rows, so nothing is cached and a service registered later shows at the next call.
std::vector<DebuggerField> GameServerDebugger::Fields() const {
  IGameServerInfo* info = nullptr;
  ServiceLocator::Global().TryGet(info);
  return {
      {"Server User ID", info ? info->UserId() : std::string()},
      {"Facebook ID", info ? info->FbId() : std::string()},
      {"Alias", info ? info->Alias() : std::string()},
  };
}

}  // namespace Quarn::GameServer
