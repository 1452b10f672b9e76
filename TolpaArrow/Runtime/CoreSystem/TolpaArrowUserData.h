// The game's cloud profile document: the base profile, whose game data holds the player record under "gamedata".
#pragma once

#include "Platform/Reflection/TypeName.h"
#include "Quarn/GameServer/UserDataBase.h"

namespace TolpaArrow {

class TolpaArrowUserData : public Quarn::GameServer::UserDataBase {
 public:
  // The key of the player record, in the general JSON writer's form, in GameDatas.
  static constexpr const char* GAME_DATA_KEY = "gamedata";
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::TolpaArrowUserData, "TolpaArrow.Runtime.CoreSystem", "TolpaArrowUserData");
