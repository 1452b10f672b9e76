// Records of the card-collection endpoints: sending, claiming and listing received cards.
#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "Platform/Json/Json.h"
#include "Quarn/GameServer/WireDateTime.h"

namespace Quarn::GameServer {

// A card is named by its own id together with its set's id. Both start at 0, so a card that was
// never filled in looks the same as one whose ids are really 0.
struct CardData {
  int Id = 0;
  int SetId = 0;
};

struct SendCardCollectionRequest {
  std::string FromUserId;
  std::string ToUserId;
  // The type is written with its namespace because the member has the same name; inside the
  // struct, plain CardData means the member from here on.
  GameServer::CardData CardData;
  // Left empty when the sender gives no expiry, so no date has to be set aside to mean "none".
  std::optional<DateTime> ExpiryDate;
};

struct ClaimCardCollectionRequest {
  std::string TransactionId;
  std::string UserId;
};

// GameClientApi hands the body over as text and does not read these members. Success and
// StatusCode are therefore separate from the HTTP status that decides between its success and
// error callbacks.
struct CardCollectionResponse {
  bool Success = false;
  std::string Message;
  std::string TransactionId;
  int StatusCode = 0;
};

struct ReceivedCollectionData {
  std::string TransactionId;
  std::string FromUserId;
  std::string FromUserAlias;
  GameServer::CardData CardData;
  std::string Status;
  DateTime SentAt;  // the smallest date-time until set
  // Can be empty, unlike SentAt, whose unset state is an ordinary date-time value that readers
  // have to compare against.
  std::optional<DateTime> ClaimedAt;
  std::optional<DateTime> ExpiryDate;
};

struct ReceivedCollectionsResponse {
  bool Success = false;
  std::string Message;
  std::vector<ReceivedCollectionData> Collections;
  // A member of its own, not worked out from Collections; nothing here keeps it equal to the
  // vector's size.
  int TotalCount = 0;
  int StatusCode = 0;
};

}  // namespace Quarn::GameServer

namespace Platform::Json {

template <>
struct Schema<Quarn::GameServer::CardData> {
  using T = Quarn::GameServer::CardData;
  // Fields are listed by hand, so a member added to the struct has to be added here too, or code
  // that goes through the schema does not see it.
  static constexpr auto members = std::make_tuple(Field("Id", &T::Id, "id"), Field("SetId", &T::SetId, "setId"));
};

template <>
struct Schema<Quarn::GameServer::SendCardCollectionRequest> {
  using T = Quarn::GameServer::SendCardCollectionRequest;
  // CardData is itself a record with a Schema, which must be declared before this one is first
  // used with it.
  static constexpr auto members =
      std::make_tuple(Field("FromUserId", &T::FromUserId, "fromUserId"), Field("ToUserId", &T::ToUserId, "toUserId"),
                      Field("CardData", &T::CardData, "cardData"), Field("ExpiryDate", &T::ExpiryDate, "expiryDate"));
};

template <>
struct Schema<Quarn::GameServer::ClaimCardCollectionRequest> {
  using T = Quarn::GameServer::ClaimCardCollectionRequest;
  static constexpr auto members =
      std::make_tuple(Field("TransactionId", &T::TransactionId, "transactionId"), Field("UserId", &T::UserId, "userId"));
};

template <>
struct Schema<Quarn::GameServer::CardCollectionResponse> {
  using T = Quarn::GameServer::CardCollectionResponse;
  static constexpr auto members =
      std::make_tuple(Field("Success", &T::Success, "success"), Field("Message", &T::Message, "message"),
                      Field("TransactionId", &T::TransactionId, "transactionId"),
                      Field("StatusCode", &T::StatusCode, "statusCode"));
};

template <>
struct Schema<Quarn::GameServer::ReceivedCollectionData> {
  using T = Quarn::GameServer::ReceivedCollectionData;
  static constexpr auto members = std::make_tuple(
      Field("TransactionId", &T::TransactionId, "transactionId"), Field("FromUserId", &T::FromUserId, "fromUserId"),
      Field("FromUserAlias", &T::FromUserAlias, "fromUserAlias"), Field("CardData", &T::CardData, "cardData"),
      Field("Status", &T::Status, "status"), Field("SentAt", &T::SentAt, "sentAt"),
      Field("ClaimedAt", &T::ClaimedAt, "claimedAt"), Field("ExpiryDate", &T::ExpiryDate, "expiryDate"));
};

template <>
struct Schema<Quarn::GameServer::ReceivedCollectionsResponse> {
  using T = Quarn::GameServer::ReceivedCollectionsResponse;
  static constexpr auto members = std::make_tuple(
      Field("Success", &T::Success, "success"), Field("Message", &T::Message, "message"),
      Field("Collections", &T::Collections, "collections"), Field("TotalCount", &T::TotalCount, "totalCount"),
      Field("StatusCode", &T::StatusCode, "statusCode"));
};

}  // namespace Platform::Json
