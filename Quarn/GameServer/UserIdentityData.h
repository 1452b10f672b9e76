// The server identity of a player: the profile's object id, alias and linked social-login ids.
#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "Platform/Json/Json.h"

namespace Quarn::GameServer {

// Marks fields the development editor's inspector shows read-only; no effect at run time.
struct ReadOnlyAttribute {};

struct IdData {
  std::string Oid;  // "$oid"
};

// A member the answer sends as null reads as nullopt, which differs from the empty text.
struct UserIdentityData {
  std::optional<IdData> Id = IdData{};  // "_id"
  std::optional<std::string> Alias = std::string();
  std::optional<std::string> FbId = std::string();
  std::optional<std::string> AppleId = std::string();
};

}  // namespace Quarn::GameServer

template <>
struct Platform::Json::Schema<Quarn::GameServer::IdData> {
  static constexpr auto members = std::make_tuple(Field("Oid", &Quarn::GameServer::IdData::Oid, "$oid"));
};

template <>
struct Platform::Json::Schema<Quarn::GameServer::UserIdentityData> {
  using T = Quarn::GameServer::UserIdentityData;
  static constexpr auto members = std::make_tuple(Field("Id", &T::Id, "_id"), Field("Alias", &T::Alias),
                                                  Field("FbId", &T::FbId), Field("AppleId", &T::AppleId));
};
