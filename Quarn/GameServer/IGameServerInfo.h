// The game-server identity of the player, read by the console and anyone else who needs it.
#pragma once

#include <string>

#include "Platform/Reflection/TypeName.h"
#include "Quarn/ServiceLocator/IGlobalService.h"

namespace Quarn::GameServer {

class IGameServerInfo : public IGlobalService<IGameServerInfo> {
 public:
  // The server user id, the key of every profile call; empty until the server gave one.
  virtual std::string UserId() const = 0;
  // The social-login id linked with the user id.
  virtual std::string FbId() const = 0;
  // The unique, easy-to-remember id shown to the player.
  virtual std::string Alias() const = 0;
};

}  // namespace Quarn::GameServer

TOLPA_TYPE_NAME(Quarn::GameServer::IGameServerInfo, "Quarn.GameServer", "IGameServerInfo");
