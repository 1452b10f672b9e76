// The game's binding of the player record to the cloud profile.
#include "TolpaArrow/Runtime/CoreSystem/GameServer.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Ref.h"
#include "Platform/StaticState.h"
#include "Quarn/Attribution/IAttributionService.h"
#include "TolpaArrow/Runtime/CoreSystem/DataManager.h"
#include "TolpaArrow/Runtime/CoreSystem/PlayerData.h"

namespace TolpaArrow {
namespace {

Engine::Ref<GameServer>& Live() {
  static Engine::Ref<GameServer> live;
  static Platform::StaticStateRegistration reset("TolpaArrow.GameServer.Instance", [] { Live().Reset(); });
  return live;
}

const Platform::Json::Value* GameData(const TolpaArrowUserData& userData) {
  const auto found = userData.GameDatas.find(TolpaArrowUserData::GAME_DATA_KEY);
  return found == userData.GameDatas.end() ? nullptr : &found->second;
}

}  // namespace

GameServer* GameServer::Instance() { return Live().Get(); }

void GameServer::Awake() {
  GameServerBase::Awake();
  Live() = Engine::Ref<GameServer>(this);
}

void GameServer::OnDestroy() {
  if (Live().Is(this)) Live().Reset();
}

TolpaArrowUserData GameServer::GetLocalUserData() {
  TolpaArrowUserData document;
  document.GameDatas[TolpaArrowUserData::GAME_DATA_KEY] =
      Platform::Json::ToValue(PlayerData::Instance(), Platform::Json::Flavour::General);
  return document;
}

bool GameServer::CheckServerData(const TolpaArrowUserData& userData, std::string& problem) const {
  const Platform::Json::Value* gameData = GameData(userData);
  if (!gameData) return true;  // nothing to apply: the profile leaves the record alone
  if (!gameData->is_object()) {
    problem = Platform::Format("its \"{0}\" is {1}, not a player record", TolpaArrowUserData::GAME_DATA_KEY,
                               Platform::Json::KindName(*gameData));
    return false;
  }
  // Read into a scratch record: a field of the wrong type refuses the profile before the live one is reset.
  PlayerData scratch;
  Platform::Json::ReadReport report;
  if (!Platform::Json::Codec<PlayerData>::Decode(*gameData, scratch, Platform::Json::Flavour::FieldBased, report)) {
    problem = Platform::Format("its \"{0}\" is not a player record ({1})", TolpaArrowUserData::GAME_DATA_KEY,
                               report.problems.empty() ? std::string("unreadable") : report.problems.front());
    return false;
  }
  return true;
}

void GameServer::HandleGetNewUserData(TolpaArrowUserData userData) {
  Engine::Debug::LogWarning("Handle sync data from cloud");
  DataManager& saves = DataManager::Instance();
  // Local data was chosen (preference mode, the start-up fallback, an earlier completed fetch), or a
  // profile was applied already.
  if (saves.CloudLoaded()) return;
  const Platform::Json::Value* gameData = GameData(userData);
  if (!gameData) return;
  PlayerData& player = PlayerData::Instance();
  player.ResetDefault();
  Platform::Json::ReadReport report;
  report.lenient = true;
  player.ReadSaved(*gameData, report);
  player.OnDataLoaded();
  player.InvokeSettingsChanged();  // the profile's sound and haptic switches
  saves.SetCloudLoaded(true);
}

int GameServer::GetCurrentLevel() { return PlayerData::Instance().currentLevel; }

Quarn::GameServer::PlayerInfo GameServer::GetPlayerInfo() { return {}; }

std::string GameServer::GetAttributionId() {
  const auto* attribution = Quarn::Attribution::IAttributionService::Global();
  return attribution ? attribution->GetAdid().value_or(std::string()) : std::string();
}

}  // namespace TolpaArrow
