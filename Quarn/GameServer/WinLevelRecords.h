// Records of the level-win endpoint.
#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "Platform/Json/Json.h"
#include "Quarn/GameServer/PlayerInfo.h"

namespace Quarn::GameServer {

// The body of the level-win endpoint.
struct WinLevelRequest {
  std::string UserId;  // "userId"
  int score = 1;
};

// No JSON names of its own: its members travel under their own names.
struct WinLevelData {
  std::optional<std::string> DeviceId;
  std::optional<std::string> UserId;
  GameServer::PlayerInfo PlayerInfo;
  int Score = 0;
};

}  // namespace Quarn::GameServer

namespace Platform::Json {

template <>
struct Schema<Quarn::GameServer::WinLevelRequest> {
  using T = Quarn::GameServer::WinLevelRequest;
  static constexpr auto members = std::make_tuple(Field("UserId", &T::UserId, "userId"), Field("score", &T::score));
};

template <>
struct Schema<Quarn::GameServer::WinLevelData> {
  using T = Quarn::GameServer::WinLevelData;
  static constexpr auto members = std::make_tuple(Field("DeviceId", &T::DeviceId), Field("UserId", &T::UserId),
                                                  Field("PlayerInfo", &T::PlayerInfo), Field("Score", &T::Score));
};

}  // namespace Platform::Json
