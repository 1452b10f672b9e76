// The game's cloud-profile component: the live player record is the profile's game data and its 0-based
// current level the profile's level; a newer profile replaces the record only while the save system has
// not yet settled on its data.
#pragma once

#include <string>

#include "Platform/Reflection/TypeName.h"
#include "Quarn/GameServer/GameServerBase.h"
#include "TolpaArrow/Runtime/CoreSystem/TolpaArrowUserData.h"

namespace TolpaArrow {

class GameServer : public Quarn::GameServer::GameServerBase<TolpaArrowUserData> {
 public:
  // The component, from its creation on; none before or once it is gone. The save system reaches the
  // profile client through it.
  static GameServer* Instance();

  TolpaArrowUserData GetLocalUserData() override;
  // Replaces the player record with the profile's game data and runs its loaded hook, unless the cloud
  // choice is settled already or the profile has no game data.
  void HandleGetNewUserData(TolpaArrowUserData userData) override;
  int GetCurrentLevel() override;
  Quarn::GameServer::PlayerInfo GetPlayerInfo() override;
  std::string GetAttributionId() override;
  void ResetLocalData() override {}

 protected:
  void Awake() override;
  void OnDestroy() override;
  // A profile whose game data is there but does not read as a player record is refused before anything
  // local changes.
  bool CheckServerData(const TolpaArrowUserData& userData, std::string& problem) const override;
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::GameServer, "TolpaArrow.Runtime.CoreSystem", "GameServer");
