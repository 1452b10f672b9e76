// The run's server URL override.
#include "Quarn/GameServer/GameServerSetting.h"

#include "Platform/StaticState.h"

namespace Quarn::GameServer {
namespace {

// Keeps one URL string shared by the setter and the getter. The first access builds it and
// registers its clearing with the static-state reset; the getter's reference shows later changes.
std::string& Override() {
  static std::string url;
  static Platform::StaticStateRegistration reset("Quarn.GameServer.GameServerSetting.ServerUrlOverride",
                                                 [] { Override().clear(); });
  return url;
}

}  // namespace

void GameServerSetting::SetServerUrlOverride(std::string url) { Override() = std::move(url); }

const std::string& GameServerSetting::ServerUrlOverride() { return Override(); }

}  // namespace Quarn::GameServer
