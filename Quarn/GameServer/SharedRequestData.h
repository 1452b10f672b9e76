// Public request shapes of the friends and social-login endpoints (the client builds private ones alike).
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "Platform/Json/Json.h"

namespace Quarn::GameServer {

// Gives the bodies of five requests, each a plain struct with a Schema that lists its JSON names.
// The friend requests and the friends update use lower camel case, while the two link requests use
// upper camel case. The Schema names repeat the member names letter for letter, so renaming a
// member calls for a decision about its JSON name.
struct SharedSendFriendRequestData {
  std::string fromUserId;
  std::string toUserId;
};

// Names the request by its id and carries a single user id, where sending one names both users.
struct SharedAcceptFriendRequestData {
  std::string requestId;
  std::string userId;
};

// One id with a whole list of friends; the list may be empty.
struct SharedFacebookFriendsUpdateData {
  std::string fbId;
  std::vector<std::string> friendsList;
};

// Pairs the user id with the social-login id under upper camel case names, unlike fbId in the
// friends update.
struct SharedLinkFacebookData {
  std::string UserId;
  std::string FbId;
};

struct SharedLinkAppleData {
  std::string UserId;
  std::string AppleId;
};

}  // namespace Quarn::GameServer

namespace Platform::Json {

template <>
struct Schema<Quarn::GameServer::SharedSendFriendRequestData> {
  using T = Quarn::GameServer::SharedSendFriendRequestData;
  static constexpr auto members = std::make_tuple(Field("fromUserId", &T::fromUserId), Field("toUserId", &T::toUserId));
};

template <>
struct Schema<Quarn::GameServer::SharedAcceptFriendRequestData> {
  using T = Quarn::GameServer::SharedAcceptFriendRequestData;
  static constexpr auto members = std::make_tuple(Field("requestId", &T::requestId), Field("userId", &T::userId));
};

template <>
struct Schema<Quarn::GameServer::SharedFacebookFriendsUpdateData> {
  using T = Quarn::GameServer::SharedFacebookFriendsUpdateData;
  static constexpr auto members = std::make_tuple(Field("fbId", &T::fbId), Field("friendsList", &T::friendsList));
};

template <>
struct Schema<Quarn::GameServer::SharedLinkFacebookData> {
  using T = Quarn::GameServer::SharedLinkFacebookData;
  static constexpr auto members = std::make_tuple(Field("UserId", &T::UserId), Field("FbId", &T::FbId));
};

// Has the same shape as the Facebook link, with AppleId in the place of FbId.
template <>
struct Schema<Quarn::GameServer::SharedLinkAppleData> {
  using T = Quarn::GameServer::SharedLinkAppleData;
  static constexpr auto members = std::make_tuple(Field("UserId", &T::UserId), Field("AppleId", &T::AppleId));
};

}  // namespace Platform::Json
