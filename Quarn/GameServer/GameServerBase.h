// The long-lived component through which a game talks to the studio's game server: the player's server
// identity (kept in the preference store), the cloud profile (fetched, or found or created by the
// attribution device id; pushed; a copy with a higher level handed to the game), and guarded wrappers of
// the social, leaderboard, level-win and card calls.
//
// GameServerCore holds what does not depend on the profile document type; GameServerBase<T> adds the
// profile flow for the document type T. Every answer is handled on the frame thread; answers that arrive
// after the component is gone are dropped.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Time.h"
#include "Platform/Format.h"
#include "Platform/Json/Json.h"
#include "Quarn/Action.h"
#include "Quarn/ActionList.h"
#include "Quarn/GameServer/CardCollectionRecords.h"
#include "Quarn/GameServer/GameClientApi.h"
#include "Quarn/GameServer/HttpStatusName.h"
#include "Quarn/GameServer/IGameServerInfo.h"
#include "Quarn/GameServer/LeaderboardRecords.h"
#include "Quarn/GameServer/PlayerInfo.h"
#include "Quarn/GameServer/UserDataBase.h"
#include "Quarn/GameServer/UserIdentityData.h"
#include "Quarn/GameServer/WinLevelRecords.h"
#include "Quarn/GameServer/WireDateTime.h"

namespace Quarn::GameServer {

class GameServerCore : public Engine::Component, public IGameServerInfo {
 public:
  static constexpr const char* PREFS_USER_ID = "Quarn_GameServer_UserId";
  static constexpr const char* PREFS_FB_ID = "Quarn_GameServer_FbId";
  static constexpr const char* PREFS_ALIAS = "Quarn_GameServer_Alias";
  static constexpr const char* PREFS_APPLE_ID = "Quarn_GameServer_AppleId";
  // Game seconds the find-or-create waits for the attribution device id, and between two looks at it.
  static constexpr double ATTRIBUTION_ID_WAIT_SECONDS = 20;
  static constexpr double ATTRIBUTION_ID_POLL_SECONDS = 1;

  using TextCallback = Action<const std::string&>;  // the response body
  using Callback = Action<>;

  // The device id while running in the development editor.
  std::string editorDeviceId = "editor_device_id";
  // Fetch the profile when the component starts.
  bool autoFetchUserProfile = true;

  // Public, but nothing in this component raises them.
  ActionList<> OnFetchFacebookSuccess;
  ActionList<> OnLinkFacebookSuccess;
  ActionList<> OnFetchAppleSuccess;
  ActionList<> OnLinkAppleSuccess;
  // Raised after a changed identity was stored.
  ActionList<> OnIdChange;

  std::string UserId() const override { return serverUserId; }
  std::string FbId() const override { return fbId.value_or(std::string()); }
  std::string Alias() const override { return alias.value_or(std::string()); }
  std::string AppleId() const { return appleId.value_or(std::string()); }
  // The last server copy read carries social data.
  bool IsHaveSocialData() const { return _isHaveSocialData; }

  // The local level: uploaded as the profile's level and compared with a server copy's.
  virtual int GetCurrentLevel() = 0;
  // The player card to upload.
  virtual GameServer::PlayerInfo GetPlayerInfo() = 0;
  // The attribution device id; empty while unknown.
  virtual std::string GetAttributionId() = 0;
  // Not called by this component.
  virtual void ResetLocalData() = 0;
  // editorDeviceId in the development editor, else the device's unique identifier.
  virtual std::string GetDeviceId() const;

  // Fetches the cloud profile, or finds or creates it by the attribution device id when no server user id
  // is known; `onSuccess` replaces any callback still pending (none clears it).
  virtual void FetchUserProfile(Callback onSuccess) = 0;

  // The profile of the stored server user id; an empty id sends nothing and reports the error at once.
  void DeleteUserProfile(TextCallback onSuccess, Callback onError);

  void WinLevel(const WinLevelRequest& winLevelData, TextCallback onSuccess, Callback onError);
  void GetSocialData(TextCallback onSuccess, Callback onError);
  void GetSocialDataByUserIds(const std::vector<std::string>* userIds, TextCallback onSuccess, Callback onError);
  void GetSocialDataByAlias(std::string alias, TextCallback onSuccess, Callback onError);
  // The guards of the friend calls write their line without running onError.
  void PushFetchedFacebookFriendList(const std::vector<std::string>* facebookIds, TextCallback onSuccess,
                                     Callback onError);
  void GetUserFriends(TextCallback onSuccess, Callback onError);
  void RemoveFriendInServer(std::string friendId, TextCallback onSuccess, Callback onError);
  void CancelFriendRequestInServer(std::string requestID, TextCallback onSuccess, Callback onError);
  void AcceptFriendRequestInServer(std::string requestID, TextCallback onSuccess, Callback onError);
  void SendFriendRequestInServer(std::string friendId, TextCallback onSuccess, Callback onError);
  // The answer read as a leaderboard; an unreadable one is an error.
  void GetGlobalLeaderboards(std::string packageName, Action<const LeaderboardResponse&> onSuccess, Callback onError);
  // The card expires when the next two-month collection period begins.
  void SendCardToFriend(int setId, int cardId, std::string friendId, TextCallback onSuccess, Callback onError);
  // The answer read as the received cards; an unreadable one is an error.
  void GetAllReceiveCard(Action<const ReceivedCollectionsResponse&> onSuccess, Callback onError);
  void ConfirmClaimCard(std::string transactionId, TextCallback onSuccess, Callback onError);

  // The 1st, 00:00, of the month after today's two-month period (January–February, March–April, …):
  // January and February give 1 March; November and December give 1 January of the next year.
  static DateTime CollectionEndDate(int year, int month);

 protected:
  GameServerCore() = default;

  // Registers the component as the global IGameServerInfo; a subclass that extends it calls this first.
  void Awake() override;
  void Start() override;
  void OnDestroy() override {}

  // Restores the identity from the preference store, then fetches when automatic fetching is on.
  void Init();

  // Reads the identity of an answer text and stores it when it changed.
  void ReadIdentity(const std::string& text);
  // The identity of a parsed answer; none (with `error`) when it does not read or has no "_id" object.
  static std::optional<UserIdentityData> ParseIdentity(const Platform::Json::Value& json, std::string& error);
  // Takes the identity; when anything changed, writes the four entries and raises OnIdChange.
  void TakeIdentity(const UserIdentityData& identity);
  // Runs the pending fetch callback, if any, and clears it.
  void RunPendingFetchCallback();
  static void Raise(const ActionList<>& list);
  // "E S": the error description and the status name.
  static std::string Failure(int status, const std::string& error) { return error + " " + HttpStatusName(status); }
  // Error callbacks of the REST client that write `line` (with E and S) and run `onError`, unless the
  // component is gone; success callbacks that hand the body on under the same condition.
  GameClientApi::ErrorCallback FailureLine(std::string line, Callback onError);
  GameClientApi::SuccessCallback PassBody(TextCallback onSuccess);

  std::string serverUserId;
  // None when the server sent null, which differs from the empty text.
  std::optional<std::string> fbId = std::string();
  std::optional<std::string> appleId = std::string();
  std::optional<std::string> alias = std::string();
  Callback _onFetchSuccess;
  bool _isHaveSocialData = false;
  // A find-or-create (its wait or its request) is under way; later fetches without an id join it.
  bool FindOrCreateUnderWay() const { return _findOrCreateSent || _findOrCreateWait.IsRunning(); }
  Engine::RoutineHandle _findOrCreateWait;
  bool _findOrCreateSent = false;
};

// T is the profile document type.
template <typename T>
  requires std::is_base_of_v<UserDataBase, T>
class GameServerBase : public GameServerCore {
 public:
  // After a successful push, with the pushed document.
  ActionList<const T&> OnUserDataPushed;
  // When a server copy is applied, with that copy.
  ActionList<const T&> OnUserDataFetched;

  // A new profile document built from local data, for upload.
  virtual T GetLocalUserData() = 0;
  // Applies a server copy whose level is higher than the local one.
  virtual void HandleGetNewUserData(T userData) = 0;

  void FetchUserProfile(Callback onSuccess) final;
  // Uploads the local profile (logging in once and pushing again when the server refuses it).
  void PushUserProfile();
  // The profile of `userId`, or of the stored server user id when `userId` is empty; with neither,
  // onFailed at once.
  void GetUserProfile(std::string userId, Action<const T&> onSuccess, Callback onFailed);
  void FindProfileByAlias(std::string alias, Action<const T&> onSuccess, Callback onFailed);

 protected:
  // Whether a server copy that reads as T may be taken; `problem` says why not. A refused copy is ignored
  // whole: nothing local (identity included) changes.
  virtual bool CheckServerData(const T& /*userData*/, std::string& /*problem*/) const { return true; }

 private:
  // GetLocalUserData with the level, device id and player card; the attribution id only when the held
  // server copy has none.
  T LocalDocument();
  static std::optional<T> ReadDocument(const Platform::Json::Value& json, std::string& error);
  // Hands the body read as T to onSuccess; one that does not read is logged after `line` and fails.
  static void PassDocument(const std::string& body, const char* line, const Action<const T&>& onSuccess,
                           const Callback& onFailed);
  void ApplyServerProfile(const std::string& text);
  void FetchById();
  Engine::Routine FindOrCreate();
  void OnFindOrCreateAnswer(int status, const std::string& body);

  // The last server copy read, or the last document pushed successfully.
  std::optional<T> CurrentServerData;
};

template <typename T>
  requires std::is_base_of_v<UserDataBase, T>
void GameServerBase<T>::FetchUserProfile(Callback onSuccess) {
  _onFetchSuccess = std::move(onSuccess);
  if (serverUserId.empty()) {
    // Overlapping fetches without an id share one find-or-create, so only one profile is ever created.
    if (!FindOrCreateUnderWay()) _findOrCreateWait = StartRoutine(FindOrCreate());
    return;
  }
  FetchById();
}

template <typename T>
  requires std::is_base_of_v<UserDataBase, T>
void GameServerBase<T>::FetchById() {
  Engine::Ref<GameServerBase> self(this);
  GameClientApi::GetUserProfileByUserId(
      serverUserId,
      [self](const std::string& body) {
        GameServerBase* server = self.Get();
        if (!server) return;
        server->ApplyServerProfile(body);
        server->RunPendingFetchCallback();
      },
      [self](int status, const std::string& error) {
        if (!self.Get()) return;
        // The pending callback stays for a later fetch.
        Engine::Debug::LogError("Failed to get user profile by user ID: " + Failure(status, error));
      });
}

template <typename T>
  requires std::is_base_of_v<UserDataBase, T>
Engine::Routine GameServerBase<T>::FindOrCreate() {
  std::string id = GetAttributionId();
  const double deadline = Engine::Time::GameTimeAsDouble() + ATTRIBUTION_ID_WAIT_SECONDS;
  while (id.empty()) {
    if (Engine::Time::GameTimeAsDouble() > deadline) {
      RunPendingFetchCallback();
      co_return;
    }
    id = GetAttributionId();
    auto wait = Engine::WaitForSeconds(ATTRIBUTION_ID_POLL_SECONDS);
    co_await wait;
  }
  if (!serverUserId.empty()) {
    // The id became known meanwhile (restored at start): the profile is fetched by it, not created again.
    FetchById();
    co_return;
  }
  T document = LocalDocument();
  document.AttributionId = id;
  _findOrCreateSent = true;
  Engine::Ref<GameServerBase> self(this);
  GameClientApi::FindOrCreateUserData(document, [self](int status, const std::string& body) {
    if (GameServerBase* server = self.Get()) server->OnFindOrCreateAnswer(status, body);
  });
}

template <typename T>
  requires std::is_base_of_v<UserDataBase, T>
void GameServerBase<T>::OnFindOrCreateAnswer(int status, const std::string& body) {
  _findOrCreateSent = false;
  if (status == 200) {
    ApplyServerProfile(body);  // found
  } else if (status == 201) {
    ReadIdentity(body);  // created from this device's data: nothing to apply
  } else {
    Engine::Debug::LogError(Platform::Format("[API]Error {0} , {1}.", HttpStatusName(status), body));
  }
  RunPendingFetchCallback();
}

template <typename T>
  requires std::is_base_of_v<UserDataBase, T>
T GameServerBase<T>::LocalDocument() {
  T document = GetLocalUserData();
  document.Level = GetCurrentLevel();
  document.DeviceId = GetDeviceId();
  document.PlayerInfo = GetPlayerInfo();
  if (CurrentServerData && CurrentServerData->AttributionId.empty()) document.AttributionId = GetAttributionId();
  return document;
}

template <typename T>
  requires std::is_base_of_v<UserDataBase, T>
std::optional<T> GameServerBase<T>::ReadDocument(const Platform::Json::Value& json, std::string& error) {
  T document;
  Platform::Json::ReadReport report;
  if (!Platform::Json::ReadValue(json, document, Platform::Json::Flavour::General, report)) {
    error = report.problems.empty() ? "unreadable" : report.problems.front();
    return std::nullopt;
  }
  return document;
}

template <typename T>
  requires std::is_base_of_v<UserDataBase, T>
void GameServerBase<T>::PassDocument(const std::string& body, const char* line, const Action<const T&>& onSuccess,
                                     const Callback& onFailed) {
  std::string error;
  const auto json = Platform::Json::Parse(body, &error);
  const auto document = json ? ReadDocument(*json, error) : std::nullopt;
  if (!document) {
    Engine::Debug::LogError(line + error);
    if (onFailed) onFailed();
    return;
  }
  if (onSuccess) onSuccess(*document);
}

template <typename T>
  requires std::is_base_of_v<UserDataBase, T>
void GameServerBase<T>::ApplyServerProfile(const std::string& text) {
  if (text.empty()) {
    Engine::Debug::LogError("Failed to get profile: " + text);
    return;
  }
  std::string error;
  const auto json = Platform::Json::Parse(text, &error);
  if (!json) {
    Engine::Debug::LogError("Failed to parse user ID: " + error);
    Engine::Debug::LogError("Failed to parse user data: " + error);
    return;
  }
  if (json->is_null()) {
    CurrentServerData.reset();
    return;
  }
  // The whole answer is read and checked before anything is taken from it.
  const auto identity = ParseIdentity(*json, error);
  if (!identity) {
    Engine::Debug::LogError("Failed to parse user ID: " + error + "; the profile is ignored");
    return;
  }
  auto serverData = ReadDocument(*json, error);
  if (!serverData || !CheckServerData(*serverData, error)) {
    Engine::Debug::LogError("Failed to parse user data: " + error + "; the profile is ignored");
    return;
  }
  TakeIdentity(*identity);
  try {
    CurrentServerData = std::move(serverData);
    const T local = LocalDocument();
    CurrentServerData->OnAfterDeserialization();
    if (CurrentServerData->Level > local.Level) {
      const T offered = *CurrentServerData;
      if (!OnUserDataFetched.Empty()) OnUserDataFetched.Invoke(offered);
      HandleGetNewUserData(offered);
    }
    _isHaveSocialData = CurrentServerData->PlayerInfo && !CurrentServerData->PlayerInfo->SocialData.is_null();
  } catch (const std::exception& e) {
    Engine::Debug::LogError(std::string("Failed to parse user data: ") + e.what());
  }
}

template <typename T>
  requires std::is_base_of_v<UserDataBase, T>
void GameServerBase<T>::PushUserProfile() {
  if (serverUserId.empty()) {
    Engine::Debug::LogError("Cannot push user profile: User ID is empty");
    return;
  }
  T document = LocalDocument();
  if (CurrentServerData && CurrentServerData->Level > document.Level) {
    // A server copy ahead of the local data (one that came too late to be applied) is never pushed over;
    // the next start offers it again.
    Engine::Debug::LogWarning(Platform::Format(
        "Cannot push user profile: the server's copy is ahead (level {0}, local level {1})", CurrentServerData->Level,
        document.Level));
    return;
  }
  document.OnBeforeSerialization();
  Engine::Ref<GameServerBase> self(this);
  GameClientApi::PushUserData(
      serverUserId, document,
      [self, document](const std::string&) {
        GameServerBase* server = self.Get();
        if (!server) return;
        server->CurrentServerData = document;
        if (!server->OnUserDataPushed.Empty()) server->OnUserDataPushed.Invoke(document);
      },
      [self](int status, const std::string& error) {
        if (!self.Get()) return;
        Engine::Debug::LogError(Platform::Format("Failed to push user profile: {0} {1}", HttpStatusName(status), error));
      },
      true);
}

template <typename T>
  requires std::is_base_of_v<UserDataBase, T>
void GameServerBase<T>::GetUserProfile(std::string userId, Action<const T&> onSuccess, Callback onFailed) {
  const std::string id = userId.empty() ? serverUserId : std::move(userId);
  if (id.empty()) {
    if (onFailed) onFailed();
    return;
  }
  Engine::Ref<GameServerBase> self(this);
  GameClientApi::GetUserProfileByUserId(
      id,
      [self, onSuccess, onFailed](const std::string& body) {
        if (self.Get()) PassDocument(body, "Failed to deserialize user profile: ", onSuccess, onFailed);
      },
      FailureLine("Failed to get user profile by user ID: ", onFailed));
}

template <typename T>
  requires std::is_base_of_v<UserDataBase, T>
void GameServerBase<T>::FindProfileByAlias(std::string alias, Action<const T&> onSuccess, Callback onFailed) {
  if (alias.empty()) {
    Engine::Debug::LogError("Cannot find profile by alias: Alias is empty");
    if (onFailed) onFailed();
    return;
  }
  Engine::Ref<GameServerBase> self(this);
  GameClientApi::GetUserProfileByAlias(
      alias,
      [self, onSuccess, onFailed](const std::string& body) {
        if (self.Get()) PassDocument(body, "Failed to deserialize user data from alias: ", onSuccess, onFailed);
      },
      [self, alias, onFailed](int status, const std::string& error) {
        if (!self.Get()) return;
        Engine::Debug::LogError(Platform::Format("Failed to get user profile by alias '{0}': {1} {2}", alias, error,
                                                 HttpStatusName(status)));
        if (onFailed) onFailed();
      });
}

}  // namespace Quarn::GameServer
