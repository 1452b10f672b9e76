// The profile component's identity, its start, and the guarded social, leaderboard, level-win and card calls.
#include "Quarn/GameServer/GameServerBase.h"

#include "Platform/Device/DeviceInfo.h"
#include "Platform/Storage/Prefs.h"
#include "Platform/Time/WallClock.h"

namespace Quarn::GameServer {
namespace {

// A stored entry replaces its field only when it is not empty.
void Restore(const char* key, std::string& field) {
  std::string stored = Platform::Prefs::Store().GetString(key);
  if (!stored.empty()) field = std::move(stored);
}
// Null and empty text both end up in the store as empty text, because TakeIdentity writes through
// accessors that turn none into an empty string. After a restart such an entry leaves the field at
// its initial empty text, not at none.
void Restore(const char* key, std::optional<std::string>& field) {
  std::string stored = Platform::Prefs::Store().GetString(key);
  if (!stored.empty()) field = std::move(stored);
}

template <typename Record>
std::optional<Record> ReadRecord(const std::string& body, std::string& error) {
  // The record is local and is returned only after a complete read, so a caller gets either a
  // fully read value or none, never a half-filled one.
  Record record;
  if (!Platform::Json::FromJson(body, record, Platform::Json::Flavour::General, &error)) return std::nullopt;
  return record;
}

}  // namespace

std::string GameServerCore::GetDeviceId() const {
  const Platform::DeviceInfo& device = Platform::Device::Info();
  return device.isEditor ? editorDeviceId : device.uniqueIdentifier;
}

void GameServerCore::Awake() { IGameServerInfo::Register(this); }

void GameServerCore::Start() { Init(); }

void GameServerCore::Init() {
  // The four entries have to be restored before the fetch below: FetchUserProfile branches on
  // serverUserId, going to the find-or-create when it is empty and fetching by id otherwise.
  Restore(PREFS_USER_ID, serverUserId);
  Restore(PREFS_FB_ID, fbId);
  Restore(PREFS_ALIAS, alias);
  Restore(PREFS_APPLE_ID, appleId);
  if (autoFetchUserProfile) FetchUserProfile({});
}

// Works on the JSON alone and changes no member. That lets ApplyServerProfile check the identity
// and the document first and call TakeIdentity only when both are acceptable.
std::optional<UserIdentityData> GameServerCore::ParseIdentity(const Platform::Json::Value& json, std::string& error) {
  UserIdentityData identity;
  identity.Id.reset();  // an answer without "_id" must not read as one with an empty id
  Platform::Json::ReadReport report;
  if (!Platform::Json::ReadValue(json, identity, Platform::Json::Flavour::General, report)) {
    // Only the first problem is reported; the fixed word covers a failed read that listed none.
    error = report.problems.empty() ? "unreadable" : report.problems.front();
    return std::nullopt;
  }
  if (!identity.Id) {
    error = "the answer has no \"_id\" object";
    return std::nullopt;
  }
  return identity;
}

// Handles the answer to a newly created profile (status 201), where only the identity is of
// interest. Each failure is logged and leaves the current identity as it was.
void GameServerCore::ReadIdentity(const std::string& text) {
  if (text.empty()) {
    Engine::Debug::LogError("Failed to parse user ID: Empty result");
    return;
  }
  std::string error;
  const auto json = Platform::Json::Parse(text, &error);
  // A JSON null is a valid answer that carries no identity: it is neither logged nor allowed to
  // clear the ids already held.
  if (json && json->is_null()) return;
  // The error text comes from whichever step failed, the parse or ParseIdentity, so the single log
  // line below serves both.
  const auto identity = json ? ParseIdentity(*json, error) : std::nullopt;
  if (!identity) {
    Engine::Debug::LogError("Failed to parse user ID: " + error);
    return;
  }
  TakeIdentity(*identity);
}

// Requires identity.Id to be set, since it is dereferenced without a test; ParseIdentity
// guarantees this by rejecting an answer that has no "_id". The caller should have finished its
// own checks, as nothing is rolled back here.
void GameServerCore::TakeIdentity(const UserIdentityData& identity) {
  bool changed = false;
  // An "_id" object with an empty Oid keeps the current serverUserId, while the other three fields
  // are still taken from the answer.
  if (!identity.Id->Oid.empty()) {
    // A different id is only logged; the server's value still replaces the one held.
    if (!serverUserId.empty() && serverUserId != identity.Id->Oid) Engine::Debug::LogError("Error 2 UserId !");
    serverUserId = identity.Id->Oid;
    changed = true;
  }
  // These are comparisons of optionals, in which none and the empty text differ. A field going
  // from "" to null therefore counts as a change, even though both are stored as the same empty
  // entry.
  if (fbId != identity.FbId) {
    fbId = identity.FbId;
    changed = true;
  }
  if (appleId != identity.AppleId) {
    appleId = identity.AppleId;
    changed = true;
  }
  if (alias != identity.Alias) {
    alias = identity.Alias;
    changed = true;
  }
  if (!changed) return;
  auto& store = Platform::Prefs::Store();
  store.SetString(PREFS_USER_ID, serverUserId);
  store.SetString(PREFS_FB_ID, FbId());
  store.SetString(PREFS_ALIAS, Alias());
  store.SetString(PREFS_APPLE_ID, AppleId());
  // Raised last, so a handler that reads the ids, from this component or from the store, already
  // sees the new values.
  Raise(OnIdChange);
}

// The callback is moved out and the member cleared before it runs. If it calls FetchUserProfile
// with a new callback, that one stays pending; clearing afterwards would wipe it.
void GameServerCore::RunPendingFetchCallback() {
  const Callback pending = std::move(_onFetchSuccess);
  _onFetchSuccess = {};
  if (pending) pending();
}

void GameServerCore::Raise(const ActionList<>& list) {
  if (!list.Empty()) list.Invoke();
}

// Failure(status, error) is appended directly, so the line has to end with its own separator, as
// in "Failed to win level: ". The reference is tested when the answer arrives, not when the
// request is sent; if the component is gone by then, neither the log nor onError happens, so a
// caller cannot count on hearing back.
GameClientApi::ErrorCallback GameServerCore::FailureLine(std::string line, Callback onError) {
  return [self = Engine::Ref<GameServerCore>(this), line = std::move(line), onError](int status, const std::string& error) {
    if (!self.Get()) return;
    Engine::Debug::LogError(line + Failure(status, error));
    if (onError) onError();
  };
}

GameClientApi::SuccessCallback GameServerCore::PassBody(TextCallback onSuccess) {
  return [self = Engine::Ref<GameServerCore>(this), onSuccess](const std::string& body) {
    if (self.Get() && onSuccess) onSuccess(body);
  };
}

// An error reaches the caller in two ways: the guard runs onError before this method returns,
// while a failed request runs it through FailureLine. Callers must cope with onError firing during
// the call itself.
void GameServerCore::DeleteUserProfile(TextCallback onSuccess, Callback onError) {
  if (serverUserId.empty()) {
    Engine::Debug::LogError("Cannot delete user profile: User ID is empty");
    if (onError) onError();
    return;
  }
  GameClientApi::DeleteUserProfileByUserId(serverUserId, PassBody(onSuccess),
                                           FailureLine("Failed to delete user profile: ", onError));
}

// serverUserId only gates the call and is not copied into winLevelData; the request goes out
// exactly as the caller filled it.
void GameServerCore::WinLevel(const WinLevelRequest& winLevelData, TextCallback onSuccess, Callback onError) {
  if (serverUserId.empty()) {
    Engine::Debug::LogError("Cannot win level: User ID is empty");
    if (onError) onError();
    return;
  }
  GameClientApi::WinLevel(winLevelData, PassBody(onSuccess), FailureLine("Failed to win level: ", onError));
}

void GameServerCore::GetSocialData(TextCallback onSuccess, Callback onError) {
  if (serverUserId.empty()) {
    Engine::Debug::LogError("Cannot get social data: User ID is empty");
    if (onError) onError();
    return;
  }
  GameClientApi::GetSocialData(serverUserId, PassBody(onSuccess), FailureLine("Failed to get social data: ", onError));
}

void GameServerCore::GetSocialDataByUserIds(const std::vector<std::string>* userIds, TextCallback onSuccess,
                                            Callback onError) {
  // The guard looks at the list instead of serverUserId, so this lookup also works before the
  // player's own id is known.
  if (!userIds || userIds->empty()) {
    Engine::Debug::LogError("Cannot get social data by user ids: list is empty");
    if (onError) onError();
    return;
  }
  GameClientApi::GetSocialDataByUserIds(userIds, PassBody(onSuccess),
                                        FailureLine("Failed to get social data by user ids: ", onError));
}

void GameServerCore::GetSocialDataByAlias(std::string aliasText, TextCallback onSuccess, Callback onError) {
  if (aliasText.empty()) {
    Engine::Debug::LogError("Cannot get social data by alias: Alias is empty");
    if (onError) onError();
    return;
  }
  // Built before the call because aliasText is moved into it. Function arguments have no fixed
  // evaluation order, so formatting the line inside the call could read an already emptied string.
  const std::string line = Platform::Format("Failed to get social data by alias '{0}': ", aliasText);
  GameClientApi::GetSocialDataByAlias(std::move(aliasText), PassBody(onSuccess), FailureLine(line, onError));
}

void GameServerCore::PushFetchedFacebookFriendList(const std::vector<std::string>* facebookIds, TextCallback onSuccess,
                                                   Callback onError) {
  if (serverUserId.empty()) {
    Engine::Debug::LogError("Cannot push user Facebook Friend List: User ID is empty");
    return;
  }
  // FbId() returns empty text for none as well, so this one test covers both a null and an empty
  // Facebook id. The request is keyed by that id; serverUserId serves only as a precondition.
  if (FbId().empty()) {
    Engine::Debug::LogError("Cannot push user Facebook Friend List: Facebook ID is empty");
    return;
  }
  GameClientApi::UpdateFacebookFriendsList(FbId(), facebookIds, PassBody(onSuccess),
                                           FailureLine("Failed to push user Facebook Friend List: ", onError));
}

void GameServerCore::GetUserFriends(TextCallback onSuccess, Callback onError) {
  if (serverUserId.empty()) {
    Engine::Debug::LogError("Cannot get user Friend List: User ID is empty");
    return;
  }
  GameClientApi::GetSocialFriends(serverUserId, PassBody(onSuccess),
                                  FailureLine("Failed to get user Friend List: ", onError));
}

void GameServerCore::RemoveFriendInServer(std::string friendId, TextCallback onSuccess, Callback onError) {
  if (serverUserId.empty()) {
    Engine::Debug::LogError("Cannot Remove Friend: User ID is empty");
    return;
  }
  if (friendId.empty()) {
    Engine::Debug::LogError("Cannot Remove Friend: Friend ID is empty");
    return;
  }
  // The friend's id goes first and the player's second, the reverse of SendFriendRequest. Both are
  // strings, so the compiler would not notice a swap.
  GameClientApi::RemoveFriend(std::move(friendId), serverUserId, PassBody(onSuccess),
                              FailureLine("Failed to Remove Friend: ", onError));
}

void GameServerCore::CancelFriendRequestInServer(std::string requestID, TextCallback onSuccess, Callback onError) {
  if (serverUserId.empty()) {
    Engine::Debug::LogError("Cannot Cancel Friend Request: User ID is empty");
    return;
  }
  if (requestID.empty()) {
    Engine::Debug::LogError("Cannot Cancel Friend Request: Request ID is empty");
    return;
  }
  GameClientApi::CancelFriendRequest(std::move(requestID), serverUserId, PassBody(onSuccess),
                                     FailureLine("Failed to Cancel Friend Request: ", onError));
}

void GameServerCore::AcceptFriendRequestInServer(std::string requestID, TextCallback onSuccess, Callback onError) {
  if (serverUserId.empty()) {
    Engine::Debug::LogError("Cannot Accept Friend Request: User ID is empty");
    return;
  }
  if (requestID.empty()) {
    Engine::Debug::LogError("Cannot Accept Friend Request: Request ID is empty");
    return;
  }
  GameClientApi::AcceptFriendRequest(std::move(requestID), serverUserId, PassBody(onSuccess),
                                     FailureLine("Failed to Accept Friend Request: ", onError));
}

void GameServerCore::SendFriendRequestInServer(std::string friendId, TextCallback onSuccess, Callback onError) {
  if (serverUserId.empty()) {
    Engine::Debug::LogError("Cannot Send Friend Request: User ID is empty");
    return;
  }
  if (friendId.empty()) {
    Engine::Debug::LogError("Cannot Send Friend Request: Friend ID is empty");
    return;
  }
  // Here the sender, this player, comes first and the receiver second.
  GameClientApi::SendFriendRequest(serverUserId, std::move(friendId), PassBody(onSuccess),
                                   FailureLine("Failed to Send Friend Request: ", onError));
}

// onError has three sources: the empty-name guard, an answer that does not read as a leaderboard,
// and a failed request. No player id is needed.
void GameServerCore::GetGlobalLeaderboards(std::string packageName, Action<const LeaderboardResponse&> onSuccess,
                                           Callback onError) {
  if (packageName.empty()) {
    Engine::Debug::LogError("Cannot get global leaderboards: Package name is empty");
    if (onError) onError();
    return;
  }
  GameClientApi::GetGlobalLeaderboards(
      std::move(packageName), {},
      [self = Engine::Ref<GameServerCore>(this), onSuccess, onError](const std::string& body) {
        if (!self.Get()) return;
        std::string error;
        const auto board = ReadRecord<LeaderboardResponse>(body, error);
        if (!board) {
          Engine::Debug::LogError("Failed to deserialize leaderboard data: " + error);
          if (onError) onError();
          return;
        }
        if (onSuccess) onSuccess(*board);
      },
      FailureLine("Failed to get global leaderboards: ", onError));
}

// Periods start in odd months, so an odd month is two steps from the next start and an even one is
// one step: March gives 3 + 2 = 5 and April 4 + 1 = 5, both 1 May. The month must be 1 to 12.
DateTime GameServerCore::CollectionEndDate(int year, int month) {
  int next = month % 2 == 1 ? month + 2 : month + 1;
  // The largest value is 13, from November or December, so a single subtraction gives January and
  // the year moves on by one.
  if (next > 12) {
    next -= 12;
    ++year;
  }
  return DateTime::FromCivil(year, next, 1);
}

void GameServerCore::SendCardToFriend(int setId, int cardId, std::string friendId, TextCallback onSuccess,
                                      Callback onError) {
  // Unix seconds divided by 86400 count days since 1 January 1970, so the date is the UTC one,
  // whatever the device's time zone. At 01:00 on 1 March in a UTC+3 zone it is still February
  // here, and the expiry is that same 1 March.
  const Platform::CivilDate today = Platform::CivilFromDays(Platform::WallClock::Now().UnixSeconds() / 86400);
  SendCardCollectionRequest request;
  request.FromUserId = serverUserId;
  request.ToUserId = std::move(friendId);
  // The card id comes first here, the opposite of this method's parameter order; both are ints, so
  // a mix-up would compile.
  request.CardData = {cardId, setId};
  request.ExpiryDate = CollectionEndDate(today.year, today.month);
  GameClientApi::SendCardCollection(request, PassBody(onSuccess), FailureLine("Failed to send card to friend: ", onError));
}

void GameServerCore::GetAllReceiveCard(Action<const ReceivedCollectionsResponse&> onSuccess, Callback onError) {
  GameClientApi::GetReceivedCollections(
      serverUserId, false,
      [self = Engine::Ref<GameServerCore>(this), onSuccess, onError](const std::string& body) {
        if (!self.Get()) return;
        std::string error;
        const auto cards = ReadRecord<ReceivedCollectionsResponse>(body, error);
        if (!cards) {
          // An unreadable answer is an error, not a success without a record.
          Engine::Debug::LogError("Failed to Deserialize Friend Card Data");
          if (onError) onError();
          return;
        }
        if (onSuccess) onSuccess(*cards);
      },
      FailureLine("Failed to fetch friend card: ", onError));
}

// The transaction id names the card being claimed and serverUserId the player claiming it, in that
// order within the braces.
void GameServerCore::ConfirmClaimCard(std::string transactionId, TextCallback onSuccess, Callback onError) {
  GameClientApi::ClaimCardCollection({std::move(transactionId), serverUserId}, PassBody(onSuccess),
                                     FailureLine("Failed to confirm claim card: ", onError));
}

}  // namespace Quarn::GameServer
