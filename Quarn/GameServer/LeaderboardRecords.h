// Records of the leaderboard answer: rows in lower camel case, each with a player card of its own names.
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "Platform/Json/Json.h"
#include "Quarn/GameServer/PlayerInfo.h"

namespace Quarn::GameServer {

// Holds one leaderboard answer and maps it to JSON: a response carries a global and a country list
// of the same row type, and each row nests a player card that is mapped by PlayerInfo's own
// Schema.
struct LeaderboardData {
  std::string userId;
  std::string alias;
  int level = 1;
  int score = 0;
  int rank = 0;
  PlayerInfo playerInfo;
};

struct LeaderboardResponse {
  std::vector<LeaderboardData> globalLeaderboard;
  std::vector<LeaderboardData> countryLeaderboard;
  // A number of its own in the answer; nothing here ties it to the length of globalLeaderboard.
  int globalCount = 0;
  int countryCount = 0;
  std::string retrievedAt;
};

}  // namespace Quarn::GameServer

namespace Platform::Json {

template <>
struct Schema<Quarn::GameServer::LeaderboardData> {
  using T = Quarn::GameServer::LeaderboardData;
  // A member added to the struct stays out of this mapping until it gets a Field here.
  static constexpr auto members =
      std::make_tuple(Field("userId", &T::userId), Field("alias", &T::alias), Field("level", &T::level),
                      Field("score", &T::score), Field("rank", &T::rank), Field("playerInfo", &T::playerInfo));
};

template <>
struct Schema<Quarn::GameServer::LeaderboardResponse> {
  using T = Quarn::GameServer::LeaderboardResponse;
  static constexpr auto members = std::make_tuple(
      Field("globalLeaderboard", &T::globalLeaderboard), Field("countryLeaderboard", &T::countryLeaderboard),
      Field("globalCount", &T::globalCount), Field("countryCount", &T::countryCount),
      Field("retrievedAt", &T::retrievedAt));
};

}  // namespace Platform::Json
