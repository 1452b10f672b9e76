// Records of the friends and social endpoints; their answers reach callers as text, these give their shape.
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "Platform/Json/Json.h"
#include "Quarn/GameServer/PlayerInfo.h"
#include "Quarn/GameServer/UserIdentityData.h"

namespace Quarn::GameServer {

// Models the friends endpoints' answers: user rows, the lists that group them, and the results of
// single operations. SocialFriendsList holds four lists of SocialUserData, each row with an
// identity, a player card, a relationship and the state of a request. The two response structs
// share a success flag, a message and a status code, and one of them also nests the request
// itself. Schema specializations at the end map each struct to JSON, with a macro supplying the
// fields that two of them have in common.
enum class SocialRelationship {
  Stranger = 0,
  Friend = 1,
  FriendRequestSent = 2,
  FriendRequestReceived = 3,
  Blocked = 4,
  FacebookFriend = 5,
  TeamMember = 6,
};

// The explicit values keep each number with its name when an enumerator is inserted. Pending is
// zero, which is also the default of the records below.
enum class FriendRequestStatus { Pending = 0, Accepted = 1, Rejected = 2, Cancelled = 3 };

// The request fields are present in each row, whatever its type: a row without a request keeps an
// empty requestId and the status Pending, so Pending alone does not prove that a request exists.
struct SocialUserData {
  UserIdentityData userIdentity;
  int level = 1;
  PlayerInfo playerInfo;
  SocialRelationship type = SocialRelationship::Stranger;
  std::string requestId;
  FriendRequestStatus requestStatus = FriendRequestStatus::Pending;
};

// Adds the date to a user row. Copying one into a list of SocialUserData cuts the date off, since
// such a list stores only the base part.
struct SocialUserRequestData : SocialUserData {
  std::string requestDate;
};

struct SocialFriendsList {
  std::string userId;
  std::string fbId;
  // Like totalFriendsCount, a number of its own: adding a row to a list does not change it.
  int friendsCount = 0;
  std::vector<SocialUserData> facebookFriends;
  std::vector<SocialUserData> gameFriends;
  std::vector<SocialUserData> friendRequestsReceived;
  std::vector<SocialUserData> friendRequestsSent;
  int totalFriendsCount = 0;
};

// The request seen from outside, with both user ids, where a user row shows only the other side's
// card and the request's id and status.
struct FriendRequest {
  std::string requestId;
  std::string fromUserId;
  std::string toUserId;
  std::string sentAt;
  FriendRequestStatus status = FriendRequestStatus::Pending;
};

// The request id appears here and again inside request; nothing in this struct keeps the two
// equal.
struct FriendRequestResponse {
  bool success = false;
  std::string message;
  std::string requestId;
  FriendRequest request;
  int StatusCode = 0;
};

struct FriendOperationResponse {
  bool success = false;
  std::string message;
  std::string userId;
  std::string friendId;
  int StatusCode = 0;
};

}  // namespace Quarn::GameServer

namespace Platform::Json {

// Lists the fields of a user row once for both Schemas below, so a field added here reaches both.
// Some fields have a second spelling as third argument, such as "Level" beside "level".
#define QUARN_SOCIAL_USER_FIELDS(T)                                                                          \
  Field("userIdentity", &T::userIdentity, "UserIdentity"), Field("level", &T::level, "Level"),               \
      Field("playerInfo", &T::playerInfo, "PlayerInfo"), Field("type", &T::type),                            \
      Field("requestId", &T::requestId), Field("requestStatus", &T::requestStatus)

template <>
struct Schema<Quarn::GameServer::SocialUserData> {
  using T = Quarn::GameServer::SocialUserData;
  static constexpr auto members = std::make_tuple(QUARN_SOCIAL_USER_FIELDS(T));
};

template <>
struct Schema<Quarn::GameServer::SocialUserRequestData> {
  using T = Quarn::GameServer::SocialUserRequestData;
  // The inherited fields are listed again because this tuple stands alone; the base's Schema is
  // not consulted.
  static constexpr auto members = std::make_tuple(QUARN_SOCIAL_USER_FIELDS(T), Field("requestDate", &T::requestDate));
};

#undef QUARN_SOCIAL_USER_FIELDS

template <>
struct Schema<Quarn::GameServer::SocialFriendsList> {
  using T = Quarn::GameServer::SocialFriendsList;
  static constexpr auto members = std::make_tuple(
      Field("userId", &T::userId), Field("fbId", &T::fbId), Field("friendsCount", &T::friendsCount),
      Field("facebookFriends", &T::facebookFriends), Field("gameFriends", &T::gameFriends),
      Field("friendRequestsReceived", &T::friendRequestsReceived), Field("friendRequestsSent", &T::friendRequestsSent),
      Field("totalFriendsCount", &T::totalFriendsCount));
};

template <>
struct Schema<Quarn::GameServer::FriendRequest> {
  using T = Quarn::GameServer::FriendRequest;
  static constexpr auto members =
      std::make_tuple(Field("requestId", &T::requestId), Field("fromUserId", &T::fromUserId),
                      Field("toUserId", &T::toUserId), Field("sentAt", &T::sentAt), Field("status", &T::status));
};

template <>
struct Schema<Quarn::GameServer::FriendRequestResponse> {
  using T = Quarn::GameServer::FriendRequestResponse;
  // The member is spelled StatusCode, and "statusCode" is given as its second spelling.
  static constexpr auto members =
      std::make_tuple(Field("success", &T::success), Field("message", &T::message), Field("requestId", &T::requestId),
                      Field("request", &T::request), Field("StatusCode", &T::StatusCode, "statusCode"));
};

template <>
struct Schema<Quarn::GameServer::FriendOperationResponse> {
  using T = Quarn::GameServer::FriendOperationResponse;
  static constexpr auto members =
      std::make_tuple(Field("success", &T::success), Field("message", &T::message), Field("userId", &T::userId),
                      Field("friendId", &T::friendId), Field("StatusCode", &T::StatusCode, "statusCode"));
};

}  // namespace Platform::Json
