// The local game server's data in one SQLite file: profiles, tokens (kept as digests), friends and cards.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct sqlite3;

namespace GameServerTool {

using Json = nlohmann::ordered_json;

struct Profile {
  std::string id;  // 24 hex digits, the server's object id
  std::string package;
  std::string alias;
  std::optional<std::string> fbId;
  std::optional<std::string> appleId;
  std::string deviceId;
  std::string attributionId;
  int level = 1;
  int score = 0;
  Json document = Json::object();  // the members the client sent, identity members left out

  // The answer's form: the identity members, then the document's.
  Json ToJson() const;
};

struct FriendRequestRow {
  std::string id, fromUser, toUser, sentAt;
  int status = 0;  // Pending 0, Accepted 1, Rejected 2, Cancelled 3
};

struct CardRow {
  std::string transactionId, fromUser, toUser, expiry, status, sentAt, claimedAt;
  int cardId = 0;
  int setId = 0;
};

// Every call runs under one lock: the server's handlers run on a pool of threads.
class ServerStore {
 public:
  // An empty path keeps everything in memory. False (with `error`) when the file cannot be used.
  bool Open(const std::filesystem::path& file, std::string* error);
  ~ServerStore();

  std::optional<Profile> FindById(const std::string& package, const std::string& id);
  // By the given column ("device_id", "attribution_id", "alias", "fb_id", "apple_id"); the oldest first.
  std::optional<Profile> FindBy(const std::string& package, const std::string& column, const std::string& value);
  std::vector<Profile> AllProfiles(const std::string& package);
  // Makes a new id and alias; false when the write fails.
  bool Create(Profile& profile);
  bool Update(const Profile& profile);
  bool Delete(const std::string& package, const std::string& id);

  // Tokens are kept only as SHA-256 digests.
  void StoreToken(const std::string& token, int kind, const std::string& userId, std::int64_t expiresAt);
  // The user of a live token of that kind, else empty.
  std::string TokenUser(const std::string& token, int kind, std::int64_t now);
  void RevokeToken(const std::string& token);
  void RevokeAllTokens();

  void AddFriendRequest(const FriendRequestRow& row);
  std::optional<FriendRequestRow> FindFriendRequest(const std::string& id);
  std::vector<FriendRequestRow> FriendRequestsOf(const std::string& userId);
  void SetFriendRequestStatus(const std::string& id, int status);
  void AddFriends(const std::string& a, const std::string& b);
  bool RemoveFriends(const std::string& a, const std::string& b);
  std::vector<std::string> FriendsOf(const std::string& userId);
  void SetFacebookFriends(const std::string& fbId, const std::vector<std::string>& friends);
  std::vector<std::string> FacebookFriends(const std::string& fbId);

  void AddCard(const CardRow& row);
  std::optional<CardRow> FindCard(const std::string& transactionId);
  std::vector<CardRow> CardsTo(const std::string& userId, bool includeClaimed);
  void ClaimCard(const std::string& transactionId, const std::string& claimedAt);

 private:
  bool Exec(const char* sql);
  std::recursive_mutex _mutex;
  sqlite3* _db = nullptr;
};

// Random lower-case hex digits from the operating system's generator.
std::string RandomHex(std::size_t bytes);
// "yyyy-MM-ddTHH:mm:ssZ" of now.
std::string UtcNowIso();

}  // namespace GameServerTool
