// The player card of profiles and leaderboards, and the social events it may carry.
#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "Platform/Json/Json.h"
#include "Quarn/GameServer/WireDateTime.h"

namespace Quarn::GameServer {

// Describes the player card and the social events nested in it, and maps both to JSON under names
// spelled exactly like the members. A card reaches its events through SocialEvents, and each event
// is mapped by the Schema of EventSocalData.
struct EventSocalData {
  int EventID = -1;
  // Without a value the list is absent, which is a different state from a list with no elements;
  // test the optional before reading it.
  std::optional<std::vector<int>> IntValues;
  std::optional<std::vector<float>> FloatValues;
  std::optional<std::vector<std::string>> StringValues;
  // An event whose time was not set holds 1970-01-01, not the current time.
  DateTime EventTime = DateTime::UnixEpoch();
};

struct PlayerInfo {
  std::string Name;
  std::string Country;
  int Avatar = 0;
  int Frame = 0;
  int Badge = 0;
  Platform::Json::Value SocialData;  // null: absent
  std::string FacebookName;
  std::string FacebookEmail;
  std::string FacebookAvatarUrl;
  std::string FacebookId;
  // Absent by default, so a fresh card differs from one that carries an empty event list.
  std::optional<std::vector<EventSocalData>> SocialEvents;
};

}  // namespace Quarn::GameServer

template <>
struct Platform::Json::Schema<Quarn::GameServer::EventSocalData> {
  using T = Quarn::GameServer::EventSocalData;
  static constexpr auto members =
      std::make_tuple(Field("EventID", &T::EventID), Field("IntValues", &T::IntValues),
                      Field("FloatValues", &T::FloatValues), Field("StringValues", &T::StringValues),
                      Field("EventTime", &T::EventTime));
};

template <>
struct Platform::Json::Schema<Quarn::GameServer::PlayerInfo> {
  using T = Quarn::GameServer::PlayerInfo;
  static constexpr auto members = std::make_tuple(
      Field("Name", &T::Name), Field("Country", &T::Country), Field("Avatar", &T::Avatar), Field("Frame", &T::Frame),
      Field("Badge", &T::Badge), Field("SocialData", &T::SocialData), Field("FacebookName", &T::FacebookName),
      Field("FacebookEmail", &T::FacebookEmail), Field("FacebookAvatarUrl", &T::FacebookAvatarUrl),
      Field("FacebookId", &T::FacebookId), Field("SocialEvents", &T::SocialEvents));
};
