// The game-server module's type registration.
#pragma once

namespace Quarn::GameServer {
void RegisterGameServerTypes();
}
