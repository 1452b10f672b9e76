// ButtonBooster: the unlock table's entry of the button's type and the button's visibility.
#include "TolpaArrow/Runtime/UISystem/Gameplay/ButtonBooster.h"

#include <string>

#include "Engine/Core/Debug.h"
#include "Engine/Core/Node.h"
#include "Platform/Reflection/EnumNames.h"
#include "TolpaArrow/Runtime/CoreSystem/BoosterConfigs.h"
#include "TolpaArrow/Runtime/CoreSystem/Configurations.h"
#include "TolpaArrow/Runtime/CoreSystem/PlayerData.h"
#include "TolpaArrow/Runtime/CoreSystem/RemoteConfigCollection.h"
#include "TolpaArrow/Runtime/UISystem/Gameplay/GameplayUIRules.h"

namespace TolpaArrow {

// Looks the button's type up in the remote unlock table once and keeps the entry found, then shows
// or hides the whole node by comparing the player's current level with that entry.
void ButtonBooster::Setup() {
  if (!_boosterConfigs) {
    const BoosterConfigs table = BoosterConfigs::FromText(Configurations::remoteConfig().boosterLevelShow.value);
    // The entry is copied out because the table is a local that ends with this block. Later calls
    // skip the parsing and only compare levels again.
    if (const Booster* entry = table.GetBoosterByType(type)) _boosterConfigs = *entry;
  }
  if (!_boosterConfigs) {
    Engine::Debug::Log(std::string(MISSING_CONFIG) + Platform::Reflection::EnumText(type), this);
    GetNode()->SetActive(false);
    return;
  }
  GetNode()->SetActive(GameplayUIRules::BoosterShown(PlayerData::Instance().currentLevel, _boosterConfigs->levelUnlock));
}

}  // namespace TolpaArrow
