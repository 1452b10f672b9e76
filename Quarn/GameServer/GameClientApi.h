// The REST client of the studio's game server: requests built from GameServerSetting, the access and
// refresh tokens (kept in SecurePrefs and rotated by response headers), one wrapper per endpoint, and the
// profile push that logs in once and repeats itself when the server refuses it as unauthorised.
//
// Every request runs as a routine on the SDK host and reports on the frame thread, never inside the call
// that made it. Path arguments are escaped as one segment each and query values as query text; a wrapper
// given an empty id sends nothing and reports status 0. Tokens, authorisation headers and login bodies
// are never logged.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Routine.h"
#include "Quarn/Action.h"
#include "Quarn/ActionList.h"
#include "Quarn/GameServer/CardCollectionRecords.h"
#include "Quarn/GameServer/UserDataBase.h"
#include "Quarn/GameServer/WinLevelRecords.h"

namespace Quarn::GameServer {

class GameClientApi {
 public:
  static constexpr const char* PREFS_ACCESS_TOKEN = "Quarn_GameServer_AccessToken";
  static constexpr const char* PREFS_REFRESH_TOKEN = "Quarn_GameServer_RefreshToken";
  static constexpr int DEFAULT_TIMEOUT_SECONDS = 20;

  using SuccessCallback = Action<const std::string&>;       // the response body
  using ErrorCallback = Action<int, const std::string&>;    // status and error description
  using ResultCallback = Action<int, const std::string&>;   // status and response body, for every outcome

  GameClientApi() = delete;

  // Once before the first scene: checks the package name, loads the tokens and has the HTTP client polled
  // once per frame. Later calls do nothing.
  static void InitGameClientApi();
  static void LoadTokens();
  // Both tokens, then one save of the preference store.
  static void SaveTokens();
  // Raised on every answer with status 401.
  static ActionList<>& OnLoginRequired();

  // The request routine; the wrappers start it on the SDK host. `endpoint` begins with "/".
  static Engine::Routine SendRequest(std::string method, std::string endpoint, std::string jsonBody, bool requireAuth,
                                     SuccessCallback onSuccess = {}, ErrorCallback onError = {},
                                     ResultCallback onResult = {});

  static void LoginRequest(std::string userId, Action<> onSuccess = {});
  static void PushUserData(std::string userId, const UserDataBase& userData, SuccessCallback onSuccess = {},
                           ErrorCallback onError = {}, bool retryLogin = true);

  static void FindOrCreateUserData(const UserDataBase& userData, ResultCallback onResult);
  static void GetUserProfileByUserId(std::string userId, SuccessCallback onSuccess, ErrorCallback onError = {});
  static void GetUserProfileByDeviceId(std::string deviceId, SuccessCallback onSuccess, ErrorCallback onError = {});
  static void DeleteUserProfileByUserId(std::string userId, SuccessCallback onSuccess, ErrorCallback onError = {});
  static void DeleteUserProfileByDeviceId(std::string deviceId, SuccessCallback onSuccess, ErrorCallback onError = {});
  static void ReplaceUserProfileByDeviceId(std::string userId, const UserDataBase& userData, SuccessCallback onSuccess,
                                           ErrorCallback onError = {});
  static void GetUserProfileByAlias(std::string alias, SuccessCallback onSuccess, ErrorCallback onError = {});
  static void WinLevel(const WinLevelRequest& levelData, SuccessCallback onSuccess, ErrorCallback onError = {});
  static void GetUserProfileByFacebookId(std::string fbId, SuccessCallback onSuccess, ErrorCallback onError = {});
  static void LinkFacebookWithUserId(std::string fbId, std::string userId, ResultCallback onResult);
  static void CreateProfileByFacebookId(std::string fbId, const UserDataBase& userData, SuccessCallback onSuccess,
                                        ErrorCallback onError = {});
  static void GetUserProfileByAppleId(std::string appleId, SuccessCallback onSuccess, ErrorCallback onError = {});
  static void LinkAppleWithUserId(std::string appleId, std::string userId, ResultCallback onResult);
  static void CreateProfileByAppleId(std::string appleId, const UserDataBase& userData, SuccessCallback onSuccess,
                                     ErrorCallback onError = {});
  // No list sends an empty one.
  static void UpdateFacebookFriendsList(std::string fbId, const std::vector<std::string>* friendsList,
                                        SuccessCallback onSuccess, ErrorCallback onError = {});
  static void GetSocialFriends(std::string userId, SuccessCallback onSuccess, ErrorCallback onError = {});
  static void RemoveFriend(std::string friendId, std::string userId, SuccessCallback onSuccess, ErrorCallback onError = {});
  static void CancelFriendRequest(std::string requestId, std::string userId, SuccessCallback onSuccess,
                                  ErrorCallback onError = {});
  static void AcceptFriendRequest(std::string requestId, std::string userId, SuccessCallback onSuccess,
                                  ErrorCallback onError = {});
  static void SendFriendRequest(std::string fromUserId, std::string toUserId, SuccessCallback onSuccess,
                                ErrorCallback onError = {});
  static void GetSocialData(std::string userId, SuccessCallback onSuccess, ErrorCallback onError = {});
  // No list sends an empty array.
  static void GetSocialDataByUserIds(const std::vector<std::string>* userIds, SuccessCallback onSuccess,
                                     ErrorCallback onError = {});
  static void GetSocialDataByAlias(std::string alias, SuccessCallback onSuccess, ErrorCallback onError = {});
  static void GetUserFriendsData(std::string userId, SuccessCallback onSuccess, ErrorCallback onError = {});
  static void GetFacebookFriendsList(std::string fbId, SuccessCallback onSuccess, ErrorCallback onError = {});
  // Takes the package name as given, not from the setting; an empty country sends no query.
  static void GetGlobalLeaderboards(std::string packageName, std::string country, SuccessCallback onSuccess,
                                    ErrorCallback onError = {});
  static void SendCardCollection(const SendCardCollectionRequest& request, SuccessCallback onSuccess,
                                 ErrorCallback onError = {});
  static void GetReceivedCollections(std::string userId, bool includeClaimedCollections, SuccessCallback onSuccess,
                                     ErrorCallback onError = {});
  static void ClaimCardCollection(const ClaimCardCollectionRequest& request, SuccessCallback onSuccess,
                                  ErrorCallback onError = {});

  // "a b/c" → "a%20b%2Fc": everything but RFC 3986's unreserved characters, and "." and ".." whole.
  static std::string EscapePathSegment(std::string_view text);
  // The same set for a query value.
  static std::string EscapeQueryValue(std::string_view text);
  // Whether a token may be kept and sent: no control character (CR, LF, NUL and the rest).
  static bool IsUsableToken(std::string_view token);
};

}  // namespace Quarn::GameServer
