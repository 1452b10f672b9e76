// The profile document the game server keeps for a player: identities, level, card, custom and game data.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "Platform/Json/Json.h"
#include "Quarn/GameServer/PlayerInfo.h"

namespace Quarn::GameServer {

// Members are meant to be set by the game-server module only; everyone may read them. A subclass adds no
// members: its JSON form is the base's.
class UserDataBase {
 public:
  virtual ~UserDataBase() = default;

  // Just before a document is uploaded.
  virtual void OnBeforeSerialization() {}
  // Just after a server copy is read.
  virtual void OnAfterDeserialization() {}

  void SetGameDatas(std::map<std::string, Platform::Json::Value> gameDatas) { GameDatas = std::move(gameDatas); }
  void SeSocialData(Platform::Json::Value data);

  // An empty key is a misuse: ArgumentException("Custom data key cannot be null or empty", "key").
  void AddCustomData(std::string_view key, std::string value);
  bool HasCustomData(std::string_view key) const;
  std::string GetCustomData(std::string_view key, std::string_view defaultValue = {}) const;
  std::vector<std::string> GetCustomDataKeys() const;
  std::map<std::string, std::string>& GetAdditionalData() { return AdditionalData; }
  bool RemoveCustomData(std::string_view key);
  void ClearCustomData() { AdditionalData.clear(); }

  std::string DeviceId;
  std::string AttributionId;
  int Level = 1;
  // Absent when a server copy sends null.
  std::optional<GameServer::PlayerInfo> PlayerInfo = GameServer::PlayerInfo{};
  std::map<std::string, std::string> AdditionalData;
  // Each value is the game's object in the general JSON writer's form.
  std::map<std::string, Platform::Json::Value> GameDatas;
};

// A profile without additions.
class SimpleUserData : public UserDataBase {};

}  // namespace Quarn::GameServer

template <typename T>
  requires std::is_base_of_v<Quarn::GameServer::UserDataBase, T>
struct Platform::Json::Schema<T> {
  using B = Quarn::GameServer::UserDataBase;
  static constexpr auto members =
      std::make_tuple(Field("DeviceId", &B::DeviceId), Field("AttributionId", &B::AttributionId),
                      Field("Level", &B::Level), Field("PlayerInfo", &B::PlayerInfo),
                      Field("AdditionalData", &B::AdditionalData), Field("GameDatas", &B::GameDatas));
};
