// The game-server client's console category: the player's server identity.
#pragma once

#include <vector>

#include "Platform/Reflection/TypeName.h"
#include "Quarn/console/DebuggerCategoryT.h"

namespace Quarn::GameServer {

// No buttons; three rows, empty while no game-server component is registered.
class GameServerDebugger : public DebuggerCategoryT<GameServerDebugger> {
 public:
  std::vector<DebuggerField> Fields() const override;
};

}  // namespace Quarn::GameServer

TOLPA_TYPE_NAME(Quarn::GameServer::GameServerDebugger, "Quarn.GameServer", "GameServerDebugger");
