// The game server's REST client: request routine, token rotation, login, push retry and endpoint wrappers.
#include "Quarn/GameServer/GameClientApi.h"

#include <exception>
#include <memory>
#include <tuple>

#include "Engine/Core/Debug.h"
#include "Engine/Core/Runtime.h"
#include "Platform/Http/HttpClient.h"
#include "Platform/Json/Json.h"
#include "Platform/StaticState.h"
#include "Platform/Storage/Prefs.h"
#include "Quarn/GameServer/GameServerSetting.h"
#include "Quarn/GameServer/SecurePrefs.h"
#include "Quarn/QuarnGo.h"

namespace Quarn::GameServer {
namespace {

// Bodies only this client builds.
struct LinkFacebookData {
  // Filled by position in LinkFacebookWithUserId, whose own parameters come in the opposite order.
  // Both members are strings, so swapping them here would still compile and would send the ids the
  // wrong way round.
  std::string UserId;
  std::string FbId;
};
struct LinkAppleData {
  std::string UserId;
  std::string AppleId;
};
struct FacebookFriendsUpdateData {
  std::string fbId;
  std::vector<std::string> friendsList;
};
struct SendFriendRequestData {
  std::string fromUserId;
  std::string toUserId;
};
struct AcceptFriendRequestData {
  std::string requestId;
  std::string userId;
};

}  // namespace
}  // namespace Quarn::GameServer

namespace Platform::Json {
namespace GS = Quarn::GameServer;
// A specialisation has to be declared in the template's own namespace, which is why
// Quarn::GameServer is closed and reopened around this block. The records' unnamed namespace is
// still reachable through GS in this source file.
template <>
struct Schema<GS::LinkFacebookData> {
  static constexpr auto members =
      std::make_tuple(Field("UserId", &GS::LinkFacebookData::UserId), Field("FbId", &GS::LinkFacebookData::FbId));
};
template <>
struct Schema<GS::LinkAppleData> {
  static constexpr auto members =
      std::make_tuple(Field("UserId", &GS::LinkAppleData::UserId), Field("AppleId", &GS::LinkAppleData::AppleId));
};
template <>
struct Schema<GS::FacebookFriendsUpdateData> {
  static constexpr auto members = std::make_tuple(Field("fbId", &GS::FacebookFriendsUpdateData::fbId),
                                                  Field("friendsList", &GS::FacebookFriendsUpdateData::friendsList));
};
template <>
struct Schema<GS::SendFriendRequestData> {
  static constexpr auto members = std::make_tuple(Field("fromUserId", &GS::SendFriendRequestData::fromUserId),
                                                  Field("toUserId", &GS::SendFriendRequestData::toUserId));
};
template <>
struct Schema<GS::AcceptFriendRequestData> {
  static constexpr auto members = std::make_tuple(Field("requestId", &GS::AcceptFriendRequestData::requestId),
                                                  Field("userId", &GS::AcceptFriendRequestData::userId));
};
}  // namespace Platform::Json

namespace Quarn::GameServer {
namespace {

using Platform::Json::Flavour;

// What the client keeps between requests. Routines read the tokens from here when they build their
// headers, so a rotation made by one answer is used by requests built after it.
struct ClientState {
  std::string accessToken;
  std::string refreshToken;
  ActionList<> onLoginRequired;
  bool initialised = false;
  // Compared by address only, to tell whether the current runtime already has the poll hook.
  Engine::Runtime* polledRuntime = nullptr;
};

// The reset assigns a fresh ClientState into the same object, so references handed out earlier
// stay valid, while tokens, login listeners, the init flag and the polled runtime are dropped.
// After it, InitGameClientApi does its work again.
ClientState& State() {
  static ClientState state;
  static Platform::StaticStateRegistration reset("Quarn.GameServer.GameClientApi", [] { State() = ClientState{}; });
  return state;
}

// The HTTP client moves its transfers on once per frame, at the host-queue step, ahead of the routines.
void EnsurePolled() {
  ClientState& state = State();
  Engine::Runtime& runtime = Engine::Runtime::Get();
  // SendRequest comes through here for each request; without this check each one would add another
  // poll per frame. A different runtime object gets its own hook.
  if (state.polledRuntime == &runtime) return;
  runtime.AddFrameHook(Engine::FramePhase::HostQueue, [] { Platform::Http::HttpClient::Default().Poll(); });
  // Recorded after the hook is added, so if adding it throws, the next call tries again.
  state.polledRuntime = &runtime;
}

// May be null, so callers test it before use.
const GameServerSetting* Setting() { return GameServerSetting::Instance(); }

std::string ServerUrl(const GameServerSetting& setting) {
  // A non-empty override wins over the setting. Trailing slashes are then cut because endpoints
  // begin with one: "host/api//" becomes "host/api", and "/data/x" joins on with a single slash.
  std::string url = GameServerSetting::ServerUrlOverride().empty() ? setting.serverUrl : GameServerSetting::ServerUrlOverride();
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

// The package as a path segment; empty when the setting is missing (the request then fails on its own).
std::string Package() {
  const GameServerSetting* setting = Setting();
  return GameClientApi::EscapePathSegment(setting ? setting->packageName : std::string());
}

int TimeoutSeconds(const GameServerSetting& setting) {
  // Zero and negative settings fall back to the default: 0 gives 20, 45 stays 45.
  return setting.requestTimeoutSeconds > 0 ? setting.requestTimeoutSeconds : GameClientApi::DEFAULT_TIMEOUT_SECONDS;
}

// The host runs the routine from here on, so the wrappers return without waiting for an answer.
void Start(Engine::Routine routine) { QuarnGo::SStartRoutine(std::move(routine)); }

// Runs a caller's callback; a failure is logged and the steps after it still run.
template <typename Callback, typename... Args>
void RunGuarded(const Callback& callback, Args&&... args) {
  if (!callback) return;
  try {
    callback(std::forward<Args>(args)...);
  } catch (const std::exception& e) {
    Engine::Debug::LogException(e);
  }
}

// New tokens replace both held ones only when both can be sent; the rotation line and the save follow.
bool AdoptTokens(std::string access, std::string refresh) {
  // Both tokens are checked before either is stored, so the held pair is replaced whole or not at
  // all. They are later sent as header values, where a line break would end the header early.
  if (!GameClientApi::IsUsableToken(access) || !GameClientApi::IsUsableToken(refresh)) {
    Engine::Debug::LogError("[API] Refused a token holding a control character; the current tokens stay.");
    return false;
  }
  State().accessToken = std::move(access);
  State().refreshToken = std::move(refresh);
  Engine::Debug::Log("[API] Updated tokens successfully!");
  // Comes after both assignments because SaveTokens reads the pair from State.
  GameClientApi::SaveTokens();
  return true;
}

// The common end of sent and refused requests. The order is fixed: token rotation, then the
// login-required event, then the caller's callback, so a request started from a callback already
// uses the new tokens.
void Complete(const std::string& url, const Platform::Http::HttpResponse& response, const GameClientApi::SuccessCallback& onSuccess,
              const GameClientApi::ErrorCallback& onError, const GameClientApi::ResultCallback& onResult) {
  // Looked for whatever the status is, so an error answer can rotate the tokens too. A refresh
  // header without an access header is ignored.
  if (const std::string* access = response.FindHeader("X-New-Access-Token")) {
    const std::string* refresh = response.FindHeader("X-New-Refresh-Token");
    // With only the access header present, the held refresh token is passed back in: holding A1
    // and R1, an answer with A2 alone leaves A2 and R1.
    AdoptTokens(*access, refresh ? *refresh : State().refreshToken);
  }
  if (response.status == 401) {
    if (!State().onLoginRequired.Empty()) {
      // A listener's exception is logged here so that it cannot keep the request's own callback
      // from running.
      try {
        State().onLoginRequired.Invoke();
      } catch (const std::exception& e) {
        Engine::Debug::LogException(e);
      }
    }
    Engine::Debug::LogError("[API] Access token expired!");
  }
  // A result callback takes the whole outcome: onSuccess and onError are not called, and neither
  // the SUCCESS nor the ERROR line is logged. It receives the body, not the error text, so a
  // request that was never sent shows up as status 0.
  if (onResult) return onResult(response.status, response.body);
  if (response.Succeeded()) {
    Engine::Debug::Log("[API] SUCCESS " + url);
    if (onSuccess) onSuccess(response.body);
    return;
  }
  Engine::Debug::LogError("[API] ERROR " + url + " => " + response.error);
  if (onError) onError(response.status, response.error);
}

// Shared by the HTTP callback, which fills it, and the waiting routine, which reads it once done
// is true.
struct Exchange {
  bool done = false;
  Platform::Http::HttpResponse response;
};

// A request that is not sent: it reports status 0 with `error` on the next frame, as a failed one would.
Engine::Routine Refused(std::string what, std::string error, GameClientApi::ErrorCallback onError,
                        GameClientApi::ResultCallback onResult) {
  // The parameters are taken by value and live in the coroutine, so they are still valid after
  // this wait, when the wrapper that asked has long returned.
  auto next = Engine::NextFrame();
  co_await next;
  Platform::Http::HttpResponse response;
  response.error = std::move(error);
  // The wrapper's name stands where the address would be, giving for example "[API] ERROR
  // GetSocialData => empty userId: nothing was sent".
  Complete(what, response, {}, onError, onResult);
}

// True (and nothing else happens) when every id is set; otherwise the refusal is started.
bool HasIds(std::initializer_list<std::pair<const char*, const std::string*>> ids, const char* what,
            const GameClientApi::ErrorCallback& onError, const GameClientApi::ResultCallback& onResult = {}) {
  for (const auto& [name, id] : ids) {
    if (!id->empty()) continue;
    // The first empty id ends the check, so RemoveFriend with two empty ids reports friendId only.
    // The refusal already carries the caller's callback, so a wrapper must return on false or the
    // caller would be answered twice.
    Start(Refused(what, std::string("empty ") + name + ": nothing was sent", onError, onResult));
    return false;
  }
  return true;
}

template <typename T>
std::string General(const T& record) {
  return Platform::Json::ToJson(record, Flavour::General);
}

// Turned into text before the wrapper returns, so the caller may change or destroy the profile
// while the request is still running. The template is chosen for UserDataBase even if a derived
// object is passed.
std::string ProfileText(const UserDataBase& userData) { return General(userData); }

// The empty argument is the body, which SendRequest leaves out for GET.
void Get(std::string endpoint, bool auth, GameClientApi::SuccessCallback onSuccess, GameClientApi::ErrorCallback onError) {
  Start(GameClientApi::SendRequest("GET", std::move(endpoint), {}, auth, std::move(onSuccess), std::move(onError)));
}

void Send(const char* method, std::string endpoint, std::string body, bool auth, GameClientApi::SuccessCallback onSuccess,
          GameClientApi::ErrorCallback onError) {
  Start(GameClientApi::SendRequest(method, std::move(endpoint), std::move(body), auth, std::move(onSuccess),
                                   std::move(onError)));
}

// Works on finished text instead of the record, so the repeat after a login sends exactly what the
// first attempt sent, whatever has happened to the profile since.
void PushBody(std::string userId, std::string body, GameClientApi::SuccessCallback onSuccess,
              GameClientApi::ErrorCallback onError, bool retryLogin) {
  // Copies userId and body, and so has to be built before the Send below moves the body away.
  GameClientApi::ErrorCallback failure = [userId, body, onError, retryLogin](int status, const std::string& error) {
    // The caller hears of the 401 before any login is tried. It is guarded because an exception
    // from the callback would otherwise skip the login and the repeat.
    RunGuarded(onError, status, error);
    if (status != 401 || !retryLogin) return;
    // Runs only after a login that stored its tokens, which the repeat then sends. The repeat has
    // no callbacks, so its outcome appears only in the log, and retryLogin is false, so a second
    // 401 ends the chain: push, login, push, stop.
    GameClientApi::LoginRequest(userId, [userId, body] { PushBody(userId, body, {}, {}, false); });
  };
  Send("POST", "/data/" + Package() + "/update/" + GameClientApi::EscapePathSegment(userId), std::move(body), true,
       std::move(onSuccess), std::move(failure));
}

// A login answer's token member as text: a string as it is, a number as its JSON text; otherwise none.
std::optional<std::string> TokenMember(const Platform::Json::Value& answer, const char* name) {
  // The value 123 gives "123". A null, a boolean, an object or an array counts as no token, and
  // HandleLogin then keeps the one it holds.
  const auto found = answer.find(name);
  if (found == answer.end()) return std::nullopt;
  if (found->is_string()) return found->get<std::string>();
  if (found->is_number()) return found->dump();
  return std::nullopt;
}

void HandleLogin(const std::string& body, const Action<>& onSuccess) {
  const auto answer = body.empty() ? std::nullopt : Platform::Json::Parse(body);
  // An empty body, text that does not parse, and JSON that is not an object all end here with the
  // held tokens untouched.
  if (!answer || !answer->is_object()) {
    Engine::Debug::LogError("[API] Login failed!");
    return;
  }
  // A member the answer lacks is filled from the held pair, so an answer with only accessToken A2
  // while R1 is held stores A2 and R1.
  const std::string access = TokenMember(*answer, "accessToken").value_or(State().accessToken);
  const std::string refresh = TokenMember(*answer, "refreshToken").value_or(State().refreshToken);
  // A refused pair also stops onSuccess, so PushBody does not repeat its push with the old tokens.
  if (!AdoptTokens(access, refresh)) {
    Engine::Debug::LogError("[API] Login failed!");
    return;
  }
  if (onSuccess) onSuccess();
}

// Works byte by byte, so UTF-8 text comes out as one escape per byte: "é" becomes "%C3%A9".
std::string Escape(std::string_view text, bool segment) {
  static const char* hex = "0123456789ABCDEF";
  // As whole path segments these two mean the current and the parent level and could change which
  // path is asked for, so they become "%2E" and "%2E%2E". A dot inside longer text, as in "v1.2",
  // is kept.
  const bool dots = segment && (text == "." || text == "..");
  std::string out;
  for (char c : text) {
    // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and index
    // outside the hex table below.
    const auto u = static_cast<unsigned char>(c);
    const bool unreserved = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || c == '-' ||
                            c == '_' || c == '~' || (c == '.' && !dots);
    if (unreserved) {
      out += c;
    } else {
      out += '%';
      // High half first, then low half: '/' is 0x2F, giving '2' and 'F'.
      out += hex[u >> 4];
      out += hex[u & 15];
    }
  }
  return out;
}

}  // namespace

std::string GameClientApi::EscapePathSegment(std::string_view text) { return Escape(text, true); }

// Escapes '&', '=' and '+' as well, so a value cannot start another parameter, and a plus is not
// read as a space: "a+b" becomes "a%2Bb".
std::string GameClientApi::EscapeQueryValue(std::string_view text) { return Escape(text, false); }

bool GameClientApi::IsUsableToken(std::string_view token) {
  for (char c : token) {
    const auto u = static_cast<unsigned char>(c);
    // Tab is refused along with the line breaks, and 0x7F is the delete character. Bytes from 0x80
    // up pass, and so does an empty token, since the loop finds nothing to refuse.
    if (u < 0x20 || u == 0x7f) return false;
  }
  return true;
}

void GameClientApi::InitGameClientApi() {
  if (State().initialised) return;
  State().initialised = true;
  const GameServerSetting* setting = Setting();
  if (!setting || setting->packageName.empty()) {
    // Only logged: the tokens are still loaded and polling still starts, so start-up goes on
    // without a package name.
    Engine::Debug::LogError("Package name is not set. Please set it in the inspector.");
  }
  LoadTokens();
  EnsurePolled();
}

// Overwrites the held pair with the stored one. AdoptTokens saves as soon as it stores, which
// keeps a later load from bringing back older tokens.
void GameClientApi::LoadTokens() {
  State().accessToken = SecurePrefs::GetString(PREFS_ACCESS_TOKEN, "");
  State().refreshToken = SecurePrefs::GetString(PREFS_REFRESH_TOKEN, "");
}

void GameClientApi::SaveTokens() {
  SecurePrefs::SetString(PREFS_ACCESS_TOKEN, State().accessToken);
  SecurePrefs::SetString(PREFS_REFRESH_TOKEN, State().refreshToken);
  Platform::Prefs::Store().Save();
}

// The live list, not a copy: listeners added through it are the ones Complete raises, and they are
// lost when the state is reset.
ActionList<>& GameClientApi::OnLoginRequired() { return State().onLoginRequired; }

Engine::Routine GameClientApi::SendRequest(std::string method, std::string endpoint, std::string jsonBody,
                                           bool requireAuth, SuccessCallback onSuccess, ErrorCallback onError,
                                           ResultCallback onResult) {
  EnsurePolled();
  // The HTTP callback holds its own share, so an answer still has somewhere valid to go if the
  // routine is gone before it arrives.
  auto exchange = std::make_shared<Exchange>();
  // Stays the bare endpoint when the setting is missing, so Complete still has something to name
  // in its log line.
  std::string url = endpoint;
  const GameServerSetting* setting = Setting();
  if (!setting) {
    Engine::Debug::LogError("[API] GameServerSetting is missing: " + method + " " + endpoint + " was not sent");
    exchange->response.error = "GameServerSetting is missing";
    // This branch never touches done; one frame's wait stands in for the exchange and keeps the
    // callbacks out of the caller's stack.
    auto next = Engine::NextFrame();
    co_await next;
  } else {
    url = ServerUrl(*setting) + endpoint;
    Platform::Http::HttpRequest request;
    request.method = method;
    request.url = url;
    // Any other method gets the JSON content type even when the body is empty, as with the DELETE
    // wrappers.
    if (method != "GET") {
      request.body = jsonBody;
      request.headers.push_back({"Content-Type", "application/json"});
    }
    request.headers.push_back({"api-version", setting->apiVersion});
    if (requireAuth) {
      // Read from State while the request is being built, so both headers come from the same held
      // pair.
      request.headers.push_back({"Authorization", "Bearer " + State().accessToken});
      request.headers.push_back({"X-Refresh-Token", State().refreshToken});
    }
    request.timeoutSeconds = TimeoutSeconds(*setting);
    request.caBundleFile = setting->caBundleFile;
    Platform::Http::HttpClient::Default().Send(std::move(request), [exchange](Platform::Http::HttpResponse response) {
      exchange->response = std::move(response);
      // Set last, because it is what the wait below watches; the response has to be in place
      // before it turns true.
      exchange->done = true;
    });
    auto until = Engine::WaitUntil([exchange] { return exchange->done; });
    co_await until;
  }
  // Both branches meet here, so a request that runs to its end is reported once.
  Complete(url, exchange->response, onSuccess, onError, onResult);
}

// Has no error callback: a failed login is only logged, and a 401 also raises OnLoginRequired. A
// caller that needs to know about failure has to notice that onSuccess never came.
void GameClientApi::LoginRequest(std::string userId, Action<> onSuccess) {
  const std::string body = Platform::Json::Dump(Platform::Json::Value{{"userId", userId}});
  // Sent without the token headers, so it does not depend on the held tokens still being accepted.
  Send("POST", "/auth/" + Package() + "/login", body, false,
       [onSuccess](const std::string& text) { HandleLogin(text, onSuccess); }, {});
}

void GameClientApi::PushUserData(std::string userId, const UserDataBase& userData, SuccessCallback onSuccess,
                                 ErrorCallback onError, bool retryLogin) {
  if (!HasIds({{"userId", &userId}}, "PushUserData", onError)) return;
  PushBody(std::move(userId), ProfileText(userData), std::move(onSuccess), std::move(onError), retryLogin);
}

// Needs no login, and reports through the result callback, so the caller has to look at the status
// itself.
void GameClientApi::FindOrCreateUserData(const UserDataBase& userData, ResultCallback onResult) {
  Start(SendRequest("POST", "/data/" + Package() + "/get-profile/", ProfileText(userData), false, {}, {},
                    std::move(onResult)));
}

void GameClientApi::GetUserProfileByUserId(std::string userId, SuccessCallback onSuccess, ErrorCallback onError) {
  if (!HasIds({{"userId", &userId}}, "GetUserProfileByUserId", onError)) return;
  Get("/data/" + Package() + "/user-profile/" + EscapePathSegment(userId), true, std::move(onSuccess), std::move(onError));
}

// Goes out without tokens, unlike the lookup by user id, so it can be used before a login.
void GameClientApi::GetUserProfileByDeviceId(std::string deviceId, SuccessCallback onSuccess, ErrorCallback onError) {
  if (!HasIds({{"deviceId", &deviceId}}, "GetUserProfileByDeviceId", onError)) return;
  Get("/data/" + Package() + "/user-profile/deviceId/" + EscapePathSegment(deviceId), false, std::move(onSuccess),
      std::move(onError));
}

void GameClientApi::DeleteUserProfileByUserId(std::string userId, SuccessCallback onSuccess, ErrorCallback onError) {
  if (!HasIds({{"userId", &userId}}, "DeleteUserProfileByUserId", onError)) return;
  Send("DELETE", "/data/" + Package() + "/user-profile/by-user-id/" + EscapePathSegment(userId), {}, true,
       std::move(onSuccess), std::move(onError));
}

void GameClientApi::DeleteUserProfileByDeviceId(std::string deviceId, SuccessCallback onSuccess, ErrorCallback onError) {
  if (!HasIds({{"deviceId", &deviceId}}, "DeleteUserProfileByDeviceId", onError)) return;
  // A POST with an empty body, where deletion by user id uses the DELETE method; the id travels in
  // the path in both.
  Send("POST", "/data/" + Package() + "/user-profile/by-device-id/" + EscapePathSegment(deviceId), {}, true,
       std::move(onSuccess), std::move(onError));
}

// Takes a user id despite its name, and that id picks the profile to replace in the path.
void GameClientApi::ReplaceUserProfileByDeviceId(std::string userId, const UserDataBase& userData,
                                                 SuccessCallback onSuccess, ErrorCallback onError) {
  if (!HasIds({{"userId", &userId}}, "ReplaceUserProfileByDeviceId", onError)) return;
  Send("POST", "/data/" + Package() + "/replace/" + EscapePathSegment(userId), ProfileText(userData), true,
       std::move(onSuccess), std::move(onError));
}

void GameClientApi::GetUserProfileByAlias(std::string alias, SuccessCallback onSuccess, ErrorCallback onError) {
  if (!HasIds({{"alias", &alias}}, "GetUserProfileByAlias", onError)) return;
  Get("/data/" + Package() + "/user-profile/alias/" + EscapePathSegment(alias), false, std::move(onSuccess),
      std::move(onError));
}

// The record is sent as given, with no check for empty ids.
void GameClientApi::WinLevel(const WinLevelRequest& levelData, SuccessCallback onSuccess, ErrorCallback onError) {
  Send("POST", "/data/" + Package() + "/win-level", General(levelData), true, std::move(onSuccess), std::move(onError));
}

void GameClientApi::GetUserProfileByFacebookId(std::string fbId, SuccessCallback onSuccess, ErrorCallback onError) {
  if (!HasIds({{"fbId", &fbId}}, "GetUserProfileByFacebookId", onError)) return;
  Get("/facebook/" + Package() + "/user-profile/by-fbid/" + EscapePathSegment(fbId), false, std::move(onSuccess),
      std::move(onError));
}

void GameClientApi::LinkFacebookWithUserId(std::string fbId, std::string userId, ResultCallback onResult) {
  // The initialiser follows the struct's member order, user id first. Neither id is checked, so an
  // empty one is sent, and this body uses the FieldBased flavour where the friend and card bodies
  // use General.
  const std::string body = Platform::Json::ToJson(LinkFacebookData{std::move(userId), std::move(fbId)}, Flavour::FieldBased);
  Start(SendRequest("POST", "/facebook/" + Package() + "/user-profile/link/", body, true, {}, {}, std::move(onResult)));
}

void GameClientApi::CreateProfileByFacebookId(std::string fbId, const UserDataBase& userData, SuccessCallback onSuccess,
                                              ErrorCallback onError) {
  if (!HasIds({{"fbId", &fbId}}, "CreateProfileByFacebookId", onError)) return;
  Send("POST", "/facebook/" + Package() + "/create-by-fbid/" + EscapePathSegment(fbId), ProfileText(userData), false,
       std::move(onSuccess), std::move(onError));
}

void GameClientApi::GetUserProfileByAppleId(std::string appleId, SuccessCallback onSuccess, ErrorCallback onError) {
  if (!HasIds({{"appleId", &appleId}}, "GetUserProfileByAppleId", onError)) return;
  Get("/apple/" + Package() + "/user-profile/by-apple-id/" + EscapePathSegment(appleId), false, std::move(onSuccess),
      std::move(onError));
}

// Follows the Facebook link: the same unchecked ids, the same reversed initialiser order and the
// same flavour.
void GameClientApi::LinkAppleWithUserId(std::string appleId, std::string userId, ResultCallback onResult) {
  const std::string body = Platform::Json::ToJson(LinkAppleData{std::move(userId), std::move(appleId)}, Flavour::FieldBased);
  Start(SendRequest("POST", "/apple/" + Package() + "/user-profile/link/", body, true, {}, {}, std::move(onResult)));
}

void GameClientApi::CreateProfileByAppleId(std::string appleId, const UserDataBase& userData, SuccessCallback onSuccess,
                                           ErrorCallback onError) {
  if (!HasIds({{"appleId", &appleId}}, "CreateProfileByAppleId", onError)) return;
  Send("POST", "/apple/" + Package() + "/create-by-apple-id/" + EscapePathSegment(appleId), ProfileText(userData), false,
       std::move(onSuccess), std::move(onError));
}

void GameClientApi::UpdateFacebookFriendsList(std::string fbId, const std::vector<std::string>* friendsList,
                                              SuccessCallback onSuccess, ErrorCallback onError) {
  // Copies the list, so the caller's vector is not needed once this call returns.
  FacebookFriendsUpdateData data{std::move(fbId), friendsList ? *friendsList : std::vector<std::string>{}};
  Send("PUT", "/facebook/" + Package() + "/user-profile/friends-list", General(data), true, std::move(onSuccess),
       std::move(onError));
}

void GameClientApi::GetSocialFriends(std::string userId, SuccessCallback onSuccess, ErrorCallback onError) {
  if (!HasIds({{"userId", &userId}}, "GetSocialFriends", onError)) return;
  Get("/social/" + Package() + "/friends/" + EscapePathSegment(userId), true, std::move(onSuccess), std::move(onError));
}

void GameClientApi::RemoveFriend(std::string friendId, std::string userId, SuccessCallback onSuccess,
                                 ErrorCallback onError) {
  if (!HasIds({{"friendId", &friendId}, {"userId", &userId}}, "RemoveFriend", onError)) return;
  // The friend is part of the path and the user a query value, each with its own escaping: friend
  // "f/1" and user "u&2" end the endpoint with "/friend/f%2F1?userId=u%262".
  Send("DELETE", "/social/" + Package() + "/friend/" + EscapePathSegment(friendId) + "?userId=" + EscapeQueryValue(userId),
       {}, true, std::move(onSuccess), std::move(onError));
}

void GameClientApi::CancelFriendRequest(std::string requestId, std::string userId, SuccessCallback onSuccess,
                                        ErrorCallback onError) {
  if (!HasIds({{"requestId", &requestId}, {"userId", &userId}}, "CancelFriendRequest", onError)) return;
  Send("DELETE",
       "/social/" + Package() + "/friend-request/" + EscapePathSegment(requestId) + "?userId=" + EscapeQueryValue(userId),
       {}, true, std::move(onSuccess), std::move(onError));
}

// The ids go in the body, not the path, and are not checked: an empty one is sent for the server
// to judge.
void GameClientApi::AcceptFriendRequest(std::string requestId, std::string userId, SuccessCallback onSuccess,
                                        ErrorCallback onError) {
  Send("POST", "/social/" + Package() + "/friend-request/accept",
       General(AcceptFriendRequestData{std::move(requestId), std::move(userId)}), true, std::move(onSuccess),
       std::move(onError));
}

void GameClientApi::SendFriendRequest(std::string fromUserId, std::string toUserId, SuccessCallback onSuccess,
                                      ErrorCallback onError) {
  Send("POST", "/social/" + Package() + "/friend-request/send",
       General(SendFriendRequestData{std::move(fromUserId), std::move(toUserId)}), true, std::move(onSuccess),
       std::move(onError));
}

void GameClientApi::GetSocialData(std::string userId, SuccessCallback onSuccess, ErrorCallback onError) {
  if (!HasIds({{"userId", &userId}}, "GetSocialData", onError)) return;
  Get("/social/" + Package() + "/social-data/" + EscapePathSegment(userId), true, std::move(onSuccess), std::move(onError));
}

void GameClientApi::GetSocialDataByUserIds(const std::vector<std::string>* userIds, SuccessCallback onSuccess,
                                           ErrorCallback onError) {
  // Serialised as a bare array, such as ["u1","u2"], not as an object with a named member.
  const std::vector<std::string> ids = userIds ? *userIds : std::vector<std::string>{};
  Send("POST", "/social/" + Package() + "/social-data/by-user-ids", Platform::Json::ToJson(ids, Flavour::General), true,
       std::move(onSuccess), std::move(onError));
}

void GameClientApi::GetSocialDataByAlias(std::string alias, SuccessCallback onSuccess, ErrorCallback onError) {
  if (!HasIds({{"alias", &alias}}, "GetSocialDataByAlias", onError)) return;
  Get("/social/" + Package() + "/social-data/alias/" + EscapePathSegment(alias), false, std::move(onSuccess),
      std::move(onError));
}

void GameClientApi::GetUserFriendsData(std::string userId, SuccessCallback onSuccess, ErrorCallback onError) {
  if (!HasIds({{"userId", &userId}}, "GetUserFriendsData", onError)) return;
  Get("/social/" + Package() + "/friends-data/" + EscapePathSegment(userId), true, std::move(onSuccess),
      std::move(onError));
}

void GameClientApi::GetFacebookFriendsList(std::string fbId, SuccessCallback onSuccess, ErrorCallback onError) {
  if (!HasIds({{"fbId", &fbId}}, "GetFacebookFriendsList", onError)) return;
  Get("/facebook/" + Package() + "/friends-list/" + EscapePathSegment(fbId), false, std::move(onSuccess),
      std::move(onError));
}

void GameClientApi::GetGlobalLeaderboards(std::string packageName, std::string country, SuccessCallback onSuccess,
                                          ErrorCallback onError) {
  if (!HasIds({{"packageName", &packageName}}, "GetGlobalLeaderboards", onError)) return;
  std::string endpoint = "/leaderboard/" + EscapePathSegment(packageName) + "/global-leaderboards";
  // The '?' is added together with its value, so "US" gives "?country=US" and an empty country
  // leaves the path bare.
  if (!country.empty()) endpoint += "?country=" + EscapeQueryValue(country);
  Get(std::move(endpoint), false, std::move(onSuccess), std::move(onError));
}

// The request is serialised during the call, so the caller's record need not outlive it.
void GameClientApi::SendCardCollection(const SendCardCollectionRequest& request, SuccessCallback onSuccess,
                                       ErrorCallback onError) {
  Send("POST", "/collection/" + Package() + "/send-card", General(request), true, std::move(onSuccess),
       std::move(onError));
}

void GameClientApi::GetReceivedCollections(std::string userId, bool includeClaimedCollections, SuccessCallback onSuccess,
                                           ErrorCallback onError) {
  if (!HasIds({{"userId", &userId}}, "GetReceivedCollections", onError)) return;
  std::string endpoint = "/collection/" + Package() + "/get-collections/" + EscapePathSegment(userId);
  // False adds nothing to the address, which leaves the choice to the server's default instead of
  // sending an explicit false.
  if (includeClaimedCollections) endpoint += "?includeClaimedCollections=true";
  Get(std::move(endpoint), true, std::move(onSuccess), std::move(onError));
}

void GameClientApi::ClaimCardCollection(const ClaimCardCollectionRequest& request, SuccessCallback onSuccess,
                                        ErrorCallback onError) {
  Send("POST", "/collection/" + Package() + "/claim-card", General(request), true, std::move(onSuccess),
       std::move(onError));
}

}  // namespace Quarn::GameServer
