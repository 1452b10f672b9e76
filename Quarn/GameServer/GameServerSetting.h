// The game server's settings asset: where the server is, which game this is, and how long a request may take.
#pragma once

#include <string>
#include <tuple>

#include "Platform/Json/Json.h"
#include "Platform/Reflection/TypeName.h"
#include "Quarn/ScriptableSetting.h"

namespace Quarn::GameServer {

class GameServerSetting : public ScriptableSetting<GameServerSetting> {
 public:
  std::string serverUrl = "https://gameserver.example.invalid";
  std::string packageName = "com.example.game";
  std::string apiVersion = "3.0";
  bool enableValidation = true;  // no effect in the client
  int requestTimeoutSeconds = 20;
  // A PEM file of the authorities to trust in place of the system's; empty: the system's.
  std::string caBundleFile;

  // A server URL that replaces the asset's for this run (the command line's --server); empty: none.
  static void SetServerUrlOverride(std::string url);
  static const std::string& ServerUrlOverride();
};

}  // namespace Quarn::GameServer

TOLPA_TYPE_NAME(Quarn::GameServer::GameServerSetting, "Quarn.GameServer", "GameServerSetting");

template <>
struct Platform::Json::Schema<Quarn::GameServer::GameServerSetting> {
  using T = Quarn::GameServer::GameServerSetting;
  static constexpr auto members = std::make_tuple(
      Field("serverUrl", &T::serverUrl), Field("packageName", &T::packageName), Field("apiVersion", &T::apiVersion),
      Field("enableValidation", &T::enableValidation), Field("requestTimeoutSeconds", &T::requestTimeoutSeconds),
      Field("caBundleFile", &T::caBundleFile));
};
