// The local game server: its own routing on the raw request target (so escaped segments stay whole),
// token checks and rotation, the endpoints, and scripted faults.
#include "tools/gameserver/LocalGameServer.h"

#include <arpa/inet.h>
#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>

namespace GameServerTool {
namespace {

// The kind is stored with a token and asked for again on lookup, which keeps a refresh token from
// passing as an access token.
constexpr int ACCESS = 0;
constexpr int REFRESH = 1;
// 1,048,576 bytes; Start hands it to httplib as the limit for request bodies.
constexpr std::size_t MAX_BODY_BYTES = 1u << 20;

// The sizes are compared first because std::equal reads as many characters from b as a has. The
// casts matter since tolower is undefined for negative char values, which bytes above 127 can be.
bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Wall-clock seconds since the epoch; token expiry times are counted in them.
std::int64_t Now() { return static_cast<std::int64_t>(std::time(nullptr)); }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Strict percent-decoding; "+" stays "+". Nullopt on a broken escape.
std::optional<std::string> Decode(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Both digits must still be in the text: in "a%41" the escape at index 1 ends at index 3, the
    // last one, while "a%4" is rejected.
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = HexValue(text[i + 1]);
    const int low = HexValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    // For "%2F" this is 2 * 16 + 15 = 47, a slash. Handle splits the path before it decodes, so
    // such a slash stays inside its segment.
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return out;
}

// Empty parts are kept and there is at least one part: "a//b" gives "a", "" and "b", "a/" gives
// "a" and "", and an empty text gives one empty part. Route::Is relies on this for a trailing
// slash.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1) {
    parts.push_back(text.substr(start, at - start));
  }
  parts.push_back(text.substr(start));
  return parts;
}

// A missing member, a member that is not a string and a value that is not an object give an empty
// string alike, so callers test for empty and need no type checks of their own.
std::string Text(const Json& object, const char* name) {
  if (!object.is_object()) return {};
  const auto found = object.find(name);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// An account that is not linked is written as null and not left out, so the members are the same
// for every profile.
Json IdentityJson(const Profile& profile) {
  return Json{{"_id", Json{{"$oid", profile.id}}},
              {"Alias", profile.alias},
              {"FbId", profile.fbId ? Json(*profile.fbId) : Json(nullptr)},
              {"AppleId", profile.appleId ? Json(*profile.appleId) : Json(nullptr)}};
}

// Returns a copy, and an empty object when the document has none, so callers can search the result
// without a check.
Json PlayerInfoOf(const Profile& profile) {
  const auto found = profile.document.find("PlayerInfo");
  return found != profile.document.end() && found->is_object() ? *found : Json::object();
}

// A SocialUserData record of the client's wire form.
Json SocialUser(const Profile& profile, int type, const std::string& requestId = {}, int requestStatus = 0) {
  return Json{{"UserIdentity", IdentityJson(profile)}, {"Level", profile.level}, {"PlayerInfo", PlayerInfoOf(profile)},
              {"type", type}, {"requestId", requestId}, {"requestStatus", requestStatus}};
}

// Copies the document members the client sent, leaving out the identity the server owns.
void TakeDocument(Profile& profile, const Json& body) {
  Json document = Json::object();
  // Walks the members by key, so the body has to be an object; the callers get it through
  // ParseObjectBody first.
  for (auto it = body.begin(); it != body.end(); ++it) {
    if (it.key() == "_id" || it.key() == "Alias" || it.key() == "FbId" || it.key() == "AppleId") continue;
    document[it.key()] = it.value();
  }
  // The whole document is replaced: members that the new body lacks are gone. The ids below are
  // overwritten as well, with an empty string when absent, which is why the update endpoint saves
  // them beforehand.
  profile.document = std::move(document);
  profile.deviceId = Text(body, "DeviceId");
  profile.attributionId = Text(body, "AttributionId");
  const auto level = body.find("Level");
  // A missing level, or one that is not an integer such as "7" or 7.5, becomes 1, on an update
  // too.
  profile.level = level != body.end() && level->is_number_integer() ? level->get<int>() : 1;
}

}  // namespace

bool IsLoopbackHost(const std::string& host) {
  if (EqualsIgnoreCase(host, "localhost")) return true;
  in6_addr address6{};
  if (inet_pton(AF_INET6, host.c_str(), &address6) == 1) return IN6_IS_ADDR_LOOPBACK(&address6);
  in_addr address{};
  return inet_pton(AF_INET, host.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

// Header names are case-insensitive in HTTP, so the comparison is too. If a header was sent more
// than once, the first value is returned.
std::optional<std::string> RecordedRequest::Header(const std::string& name) const {
  for (const auto& [key, value] : headers) {
    if (EqualsIgnoreCase(key, name)) return value;
  }
  return std::nullopt;
}

// One request on its way through the endpoints.
struct LocalGameServer::Route {
  // References into the call of Handle that builds the route, so a route must not outlive its
  // request.
  LocalGameServer& server;
  const httplib::Request& request;
  httplib::Response& response;
  // The first two segments of the path; Handle fills them before Dispatch runs.
  std::string area;
  std::string package;
  std::vector<std::string> parts;  // the decoded segments after the package
  std::map<std::string, std::string> query;
  Json body;
  std::string user;  // the authorised user

  ServerStore& Store() { return server._store; }

  void Reply(int status, const Json& json) {
    response.status = status;
    response.set_content(json.dump(), "application/json");
  }
  // Repeats the status inside the body. Like Reply it returns nothing, so an endpoint can answer
  // and leave in a single return statement.
  void Message(int status, const std::string& message) { Reply(status, Json{{"message", message}, {"statusCode", status}}); }

  // Compares the method and then the segments one by one, where "*" stands for exactly one
  // segment, even an empty one. Endpoints are tried in the order they are written, so the longer
  // patterns under user-profile come before the plain one: for "user-profile/deviceId/" the plain
  // pattern would take "deviceId" for an id.
  bool Is(const std::string& method, std::initializer_list<const char*> pattern) {
    if (request.method != method) return false;
    // A trailing "/" gives an empty last segment, which the pattern may leave out.
    std::vector<std::string> actual = parts;
    if (actual.size() == pattern.size() + 1 && actual.back().empty()) actual.pop_back();
    if (actual.size() != pattern.size()) return false;
    std::size_t i = 0;
    for (const char* expected : pattern) {
      // The std::string makes this a comparison of text; two char pointers would be compared by
      // address.
      if (std::string(expected) != "*" && actual[i] != expected) return false;
      ++i;
    }
    return true;
  }
  // Does no range check: call it after Is has matched a pattern that reaches this index.
  const std::string& Arg(std::size_t index) { return parts[index]; }

  // The false argument turns off exceptions, and bad input gives a discarded value instead. On
  // failure the 400 has already been sent, so the caller just returns.
  bool ParseBody() {
    body = Json::parse(request.body, nullptr, false);
    if (body.is_discarded()) {
      Message(400, "The body is not JSON");
      return false;
    }
    return true;
  }
  bool ParseObjectBody() {
    if (!ParseBody()) return false;
    if (!body.is_object()) {
      Message(400, "The body is not a JSON object");
      return false;
    }
    return true;
  }

  // Makes a fresh pair and stores both tokens for the user, each with its own lifetime from the
  // options.
  void Issue(const std::string& userId, std::string& access, std::string& refresh) {
    access = RandomHex(32);
    refresh = RandomHex(32);
    Store().StoreToken(access, ACCESS, userId, Now() + server._options.accessTokenSeconds);
    Store().StoreToken(refresh, REFRESH, userId, Now() + server._options.refreshTokenSeconds);
  }

  // The access token, else the refresh token with a new pair in the answer's headers, else 401.
  bool Authorize() {
    const std::string authorization = request.get_header_value("Authorization");
    // The prefix has seven characters. Another scheme, or no header, leaves the access token
    // empty, and the refresh token then decides.
    const std::string access = authorization.rfind("Bearer ", 0) == 0 ? authorization.substr(7) : std::string();
    const std::string refresh = request.get_header_value("X-Refresh-Token");
    user = Store().TokenUser(access, ACCESS, Now());
    if (!user.empty()) return true;
    user = Store().TokenUser(refresh, REFRESH, Now());
    if (user.empty()) {
      Message(401, "Unauthorized");
      return false;
    }
    // The old pair is revoked before the new one is issued, so a refresh token works once. A
    // client that sends it again gets 401.
    Store().RevokeToken(access);
    Store().RevokeToken(refresh);
    std::string newAccess, newRefresh;
    Issue(user, newAccess, newRefresh);
    // Set before the endpoint has run. Reply changes just the status and the content, so the new
    // pair also travels with a later 403 or 404, and a client has to take it from those answers
    // too.
    response.set_header("X-New-Access-Token", newAccess);
    response.set_header("X-New-Refresh-Token", newRefresh);
    return true;
  }
  // The authorised user may act only for itself.
  bool Self(const std::string& userId) {
    // Call it after Authorize: before that the user is empty, and an empty id would match.
    // Afterwards a body without the id member gives an empty string, which does not match and is
    // answered with 403.
    if (userId == user) return true;
    Message(403, "Forbidden");
    return false;
  }

  // An empty value finds nothing, so a lookup without an id cannot hit a profile that was stored
  // without one. The search stays within the package of the path.
  std::optional<Profile> Find(const std::string& column, const std::string& value) {
    if (value.empty()) return std::nullopt;
    return Store().FindBy(package, column, value);
  }
  // Turns a lookup straight into an answer: 404 when nothing was found, else the profile with the
  // given status.
  void ReplyProfile(const std::optional<Profile>& profile, int status = 200) {
    if (!profile) return Message(404, "Profile not found");
    Reply(status, profile->ToJson());
  }

  void Dispatch();
  void Data();
  void Login();
  void SocialLogin(const char* column, const char* linkMember, const char* byPart, const char* createPart);
  void Social();
  void Leaderboard();
  void Collection();
};

// The area picks the endpoint group, and a group ends in its own 404 when no pattern fits.
// Facebook and Apple share one handler, told apart by the column, the body member and the path
// words passed in.
void LocalGameServer::Route::Dispatch() {
  if (area == "auth") return Login();
  if (area == "data") return Data();
  if (area == "facebook") return SocialLogin("fb_id", "FbId", "by-fbid", "create-by-fbid");
  if (area == "apple") return SocialLogin("apple_id", "AppleId", "by-apple-id", "create-by-apple-id");
  if (area == "social") return Social();
  if (area == "leaderboard") return Leaderboard();
  if (area == "collection") return Collection();
  Message(404, "Not found");
}

void LocalGameServer::Route::Login() {
  if (!Is("POST", {"login"})) return Message(404, "Not found");
  if (!ParseObjectBody()) return;
  const auto userId = body.find("userId");
  if (userId == body.end() || !userId->is_string()) return Message(400, "userId missing");
  // The user must have a profile in the package of the path; otherwise no tokens are made.
  if (!Store().FindById(package, userId->get<std::string>())) return Message(404, "User not found");
  std::string access, refresh;
  Issue(userId->get<std::string>(), access, refresh);
  Reply(200, Json{{"accessToken", access}, {"refreshToken", refresh}});
}

void LocalGameServer::Route::Data() {
  // This and the two lookups below come before Authorize because a new client has no token yet:
  // logging in takes a user id, and the answer here supplies it.
  if (Is("POST", {"get-profile"})) {
    if (!ParseObjectBody()) return;
    Profile incoming;
    incoming.package = package;
    TakeDocument(incoming, body);
    if (incoming.attributionId.empty() && incoming.deviceId.empty()) {
      return Message(400, "DeviceId or AttributionId required");
    }
    // The attribution id is tried first and the device id is the fallback. When either finds a
    // profile, the stored one is returned and the document that was sent is not saved.
    auto found = Find("attribution_id", incoming.attributionId);
    if (!found) found = Find("device_id", incoming.deviceId);
    if (found) return ReplyProfile(found);
    if (!Store().Create(incoming)) return Message(500, "Cannot store the profile");
    // 201 tells the client that the profile is new; a found one is answered with 200.
    return ReplyProfile(incoming, 201);
  }
  if (Is("GET", {"user-profile", "deviceId", "*"})) return ReplyProfile(Find("device_id", Arg(2)));
  if (Is("GET", {"user-profile", "alias", "*"})) return ReplyProfile(Find("alias", Arg(2)));
  // The endpoints below need a token. Authorize has already answered when it fails.
  if (!Authorize()) return;
  // Both words do the same: the document is replaced as a whole and nothing is merged.
  if (Is("POST", {"update", "*"}) || Is("POST", {"replace", "*"})) {
    // Self and ParseObjectBody each send their own error, so there is nothing left to answer here.
    // The path id is checked first, and another user's id gets 403 even with a broken body.
    if (!Self(Arg(1)) || !ParseObjectBody()) return;
    auto profile = Find("id", Arg(1));
    if (!profile) return Message(404, "Profile not found");
    // An update without a device or attribution id keeps the one the profile was found by: the client
    // sends its attribution id only with every other push.
    const std::string deviceId = profile->deviceId, attributionId = profile->attributionId;
    TakeDocument(*profile, body);
    if (profile->deviceId.empty()) profile->deviceId = deviceId;
    if (profile->attributionId.empty()) profile->attributionId = attributionId;
    if (!Store().Update(*profile)) return Message(500, "Cannot store the profile");
    return ReplyProfile(profile);
  }
  if (Is("GET", {"user-profile", "*"})) return ReplyProfile(Find("id", Arg(1)));
  if (Is("DELETE", {"user-profile", "by-user-id", "*"})) {
    if (!Self(Arg(2))) return;
    if (!Store().Delete(package, Arg(2))) return Message(404, "Profile not found");
    return Reply(200, Json{{"success", true}, {"message", "Profile deleted"}});
  }
  if (Is("POST", {"user-profile", "by-device-id", "*"})) {
    // The profile is taken from the token, and the device id in the path has to be that profile's
    // own. Another device's id is answered as not found.
    auto profile = Find("id", user);
    if (!profile || profile->deviceId != Arg(2)) return Message(404, "Profile not found");
    Store().Delete(package, profile->id);
    return Reply(200, Json{{"success", true}, {"message", "Profile deleted"}});
  }
  if (Is("POST", {"win-level"})) {
    if (!ParseObjectBody() || !Self(Text(body, "userId"))) return;
    auto profile = Find("id", user);
    if (!profile) return Message(404, "Profile not found");
    const auto score = body.find("score");
    // The body's score is added to the stored one and does not replace it: from 10, a score of 5
    // gives 15, and a body without an integer score gives 11.
    profile->score += score != body.end() && score->is_number_integer() ? score->get<int>() : 1;
    Store().Update(*profile);
    return Reply(200, Json{{"success", true}, {"userId", user}, {"score", profile->score}});
  }
  Message(404, "Not found");
}

// The column chooses the profile field to search and to set, so it has to be fb_id or apple_id;
// what is not fb_id is written to the Apple field.
void LocalGameServer::Route::SocialLogin(const char* column, const char* linkMember, const char* byPart,
                                         const char* createPart) {
  if (Is("GET", {"user-profile", byPart, "*"})) return ReplyProfile(Find(column, Arg(2)));
  if (Is("POST", {createPart, "*"})) {
    if (!ParseObjectBody()) return;
    if (Arg(1).empty()) return Message(400, "Id missing");
    // One outside account belongs to at most one profile in a package, so a taken id is refused
    // before a second profile is made.
    if (Find(column, Arg(1))) return Message(409, "Already linked to a profile");
    Profile profile;
    profile.package = package;
    // TakeDocument skips the identity members, so an account id in the body is ignored and the one
    // from the path is set next.
    TakeDocument(profile, body);
    (std::string(column) == "fb_id" ? profile.fbId : profile.appleId) = Arg(1);
    if (!Store().Create(profile)) return Message(500, "Cannot store the profile");
    return ReplyProfile(profile, 201);
  }
  // The area is checked because the Apple routes come through this handler too. Friends without a
  // profile in this package are left out of the list.
  if (area == "facebook" && Is("GET", {"friends-list", "*"})) {
    Json friends = Json::array();
    for (const std::string& fbId : Store().FacebookFriends(Arg(1))) {
      if (auto profile = Find("fb_id", fbId)) friends.push_back(SocialUser(*profile, 5));
    }
    return Reply(200, Json{{"fbId", Arg(1)}, {"friends", friends}});
  }
  if (!Authorize()) return;
  if (Is("POST", {"user-profile", "link"})) {
    if (!ParseObjectBody() || !Self(Text(body, "UserId"))) return;
    const std::string id = Text(body, linkMember);
    if (id.empty()) return Message(400, "Id missing");
    // Linking the same id to the same user again is allowed; a conflict arises when the id belongs
    // to another profile.
    if (auto other = Find(column, id); other && other->id != user) return Message(409, "Already linked to a profile");
    auto profile = Find("id", user);
    if (!profile) return Message(404, "Profile not found");
    (std::string(column) == "fb_id" ? profile->fbId : profile->appleId) = id;
    Store().Update(*profile);
    return ReplyProfile(profile);
  }
  if (area == "facebook" && Is("PUT", {"user-profile", "friends-list"})) {
    if (!ParseObjectBody()) return;
    auto profile = Find("id", user);
    const std::string fbId = Text(body, "fbId");
    // A friends list can be stored just under the Facebook id that is linked to the user's own
    // profile.
    if (!profile || !profile->fbId || *profile->fbId != fbId) return Message(403, "Forbidden");
    std::vector<std::string> friends;
    // A missing list, or one that is not an array, is stored as an empty one. Items that are not
    // strings are dropped, and the count in the answer is of those kept.
    if (const auto list = body.find("friendsList"); list != body.end() && list->is_array()) {
      for (const auto& item : *list) {
        if (item.is_string()) friends.push_back(item.get<std::string>());
      }
    }
    Store().SetFacebookFriends(fbId, friends);
    return Reply(200, Json{{"success", true}, {"friendsCount", friends.size()}});
  }
  Message(404, "Not found");
}

void LocalGameServer::Route::Social() {
  // Gives null when the player info holds no social data, so the member is present either way.
  const auto socialData = [&](const Profile& profile) {
    const Json info = PlayerInfoOf(profile);
    const auto found = info.find("SocialData");
    return Json{{"userId", profile.id}, {"alias", profile.alias},
                {"socialData", found != info.end() ? *found : Json(nullptr)}};
  };
  // Stands before Authorize, so looking up an alias works without a token, unlike the lookup by id
  // below.
  if (Is("GET", {"social-data", "alias", "*"})) {
    auto profile = Find("alias", Arg(2));
    if (!profile) return Message(404, "Profile not found");
    return Reply(200, socialData(*profile));
  }
  if (!Authorize()) return;
  // A friend whose profile can no longer be found is left out, so the counts made from this list
  // match what is shown.
  const auto friendsOf = [&](const std::string& userId) {
    Json list = Json::array();
    for (const std::string& id : Store().FriendsOf(userId)) {
      if (auto profile = Find("id", id)) list.push_back(SocialUser(*profile, 1));
    }
    return list;
  };
  if (Is("GET", {"friends", "*"})) {
    if (!Self(Arg(1))) return;
    // Can be empty, when the profile was deleted while its token was still valid; hence the checks
    // of self further down.
    auto self = Find("id", user);
    Json received = Json::array(), sent = Json::array(), facebook = Json::array();
    for (const FriendRequestRow& row : Store().FriendRequestsOf(user)) {
      // The user is on one side of the row and the other side is looked up. A row addressed to the
      // user goes to the received list as type 3, one sent by the user to the sent list as type 2.
      const bool incoming = row.toUser == user;
      if (auto other = Find("id", incoming ? row.fromUser : row.toUser)) {
        (incoming ? received : sent).push_back(SocialUser(*other, incoming ? 3 : 2, row.id, row.status));
      }
    }
    if (self && self->fbId) {
      for (const std::string& fbId : Store().FacebookFriends(*self->fbId)) {
        if (auto other = Find("fb_id", fbId)) facebook.push_back(SocialUser(*other, 5));
      }
    }
    // The totals come from the finished lists: 3 game friends and 2 Facebook friends give a total
    // of 5.
    const Json game = friendsOf(user);
    return Reply(200, Json{{"userId", user},
                           {"fbId", self && self->fbId ? *self->fbId : std::string()},
                           {"friendsCount", game.size()},
                           {"facebookFriends", facebook},
                           {"gameFriends", game},
                           {"friendRequestsReceived", received},
                           {"friendRequestsSent", sent},
                           {"totalFriendsCount", game.size() + facebook.size()}});
  }
  if (Is("GET", {"friends-data", "*"})) {
    if (!Self(Arg(1))) return;
    return Reply(200, friendsOf(user));
  }
  if (Is("GET", {"social-data", "*"})) {
    auto profile = Find("id", Arg(1));
    if (!profile) return Message(404, "Profile not found");
    return Reply(200, socialData(*profile));
  }
  // The body is an array here, so ParseObjectBody would refuse it. Entries that are not strings
  // and unknown ids are passed over, so the answer can be shorter than the request and is matched
  // by user id, not by position.
  if (Is("POST", {"social-data", "by-user-ids"})) {
    if (!ParseBody()) return;
    if (!body.is_array()) return Message(400, "The body is not a JSON array");
    Json list = Json::array();
    for (const auto& id : body) {
      if (!id.is_string()) continue;
      if (auto profile = Find("id", id.get<std::string>())) list.push_back(socialData(*profile));
    }
    return Reply(200, list);
  }
  // Success is derived from the status: below 400 is true. The request's own state travels
  // separately, inside the nested object.
  const auto requestAnswer = [&](int status, const std::string& message, const FriendRequestRow& row) {
    Reply(status, Json{{"success", status < 400},
                       {"message", message},
                       {"requestId", row.id},
                       {"request", Json{{"requestId", row.id}, {"fromUserId", row.fromUser}, {"toUserId", row.toUser},
                                        {"sentAt", row.sentAt}, {"status", row.status}}},
                       {"statusCode", status}});
  };
  if (Is("POST", {"friend-request", "send"})) {
    if (!ParseObjectBody() || !Self(Text(body, "fromUserId"))) return;
    const std::string to = Text(body, "toUserId");
    // Checked before the lookup, which would find the user's own profile and let the request
    // through.
    if (to == user) return Message(400, "Cannot befriend oneself");
    if (!Find("id", to)) return Message(404, "User not found");
    // The last value is the request's state: 0 is open, and the endpoints below set 1 for accepted
    // and 3 for cancelled.
    FriendRequestRow row{RandomHex(12), user, to, UtcNowIso(), 0};
    Store().AddFriendRequest(row);
    return requestAnswer(200, "Friend request sent", row);
  }
  if (Is("POST", {"friend-request", "accept"})) {
    if (!ParseObjectBody() || !Self(Text(body, "userId"))) return;
    auto row = Store().FindFriendRequest(Text(body, "requestId"));
    // Just the receiver can accept, and just while the request is open. A second accept, or one
    // after a cancel, gets the same 404 as an unknown id.
    if (!row || row->toUser != user || row->status != 0) return Message(404, "Friend request not found");
    Store().SetFriendRequestStatus(row->id, 1);
    Store().AddFriends(row->fromUser, row->toUser);
    // The row is a local copy, so the new state is set here as well for the answer to show it.
    row->status = 1;
    return requestAnswer(200, "Friend request accepted", *row);
  }
  if (Is("DELETE", {"friend-request", "*"})) {
    // The delete endpoints take the user id from the query and read no body. A missing id reads as
    // empty and ends in 403.
    if (!Self(query["userId"])) return;
    auto row = Store().FindFriendRequest(Arg(1));
    // The mirror of accept: it is the sender who can cancel, again while the request is open.
    if (!row || row->fromUser != user || row->status != 0) return Message(404, "Friend request not found");
    Store().SetFriendRequestStatus(row->id, 3);
    row->status = 3;
    return requestAnswer(200, "Friend request cancelled", *row);
  }
  if (Is("DELETE", {"friend", "*"})) {
    if (!Self(query["userId"])) return;
    // The answer has the same members whether or not there was a friendship to remove; the status
    // and the message differ.
    const bool removed = Store().RemoveFriends(user, Arg(1));
    const int status = removed ? 200 : 404;
    return Reply(status, Json{{"success", removed}, {"message", removed ? "Friend removed" : "Not friends"},
                              {"userId", user}, {"friendId", Arg(1)}, {"statusCode", status}});
  }
  Message(404, "Not found");
}

void LocalGameServer::Route::Leaderboard() {
  if (!Is("GET", {"global-leaderboards"})) return Message(404, "Not found");
  const std::string country = query["country"];
  std::vector<Profile> profiles = Store().AllProfiles(package);
  // Level decides first and score breaks ties: level 10 with score 1 stands before level 9 with
  // score 50. The sort is stable, so full ties keep the order in which the store returned them.
  std::stable_sort(profiles.begin(), profiles.end(), [](const Profile& a, const Profile& b) {
    return a.level != b.level ? a.level > b.level : a.score > b.score;
  });
  Json global = Json::array(), local = Json::array();
  // Runs through all profiles even when the global list is full, so the country list can still
  // take players below the global top 100.
  for (const Profile& profile : profiles) {
    const Json info = PlayerInfoOf(profile);
    const auto row = [&](std::size_t rank) {
      return Json{{"userId", profile.id}, {"alias", profile.alias}, {"level", profile.level},
                  {"score", profile.score}, {"rank", rank}, {"playerInfo", info}};
    };
    // The rank is the place in its own list, counted from 1: the seventh player overall can be
    // first in the country list. Both lists stop at 100 rows.
    if (global.size() < 100) global.push_back(row(global.size() + 1));
    if (!country.empty() && Text(info, "Country") == country && local.size() < 100) local.push_back(row(local.size() + 1));
  }
  // The global count covers every profile of the package, while the country count is of the rows
  // listed.
  Reply(200, Json{{"globalLeaderboard", global}, {"countryLeaderboard", local}, {"globalCount", profiles.size()},
                  {"countryCount", local.size()}, {"retrievedAt", UtcNowIso()}});
}

void LocalGameServer::Route::Collection() {
  if (!Authorize()) return;
  const auto answer = [&](int status, const std::string& message, const std::string& transactionId) {
    Reply(status, Json{{"success", status < 400}, {"message", message}, {"transactionId", transactionId},
                       {"statusCode", status}});
  };
  if (Is("POST", {"send-card"})) {
    if (!ParseObjectBody() || !Self(Text(body, "fromUserId"))) return;
    const std::string to = Text(body, "toUserId");
    if (!Find("id", to)) return Message(404, "User not found");
    const auto card = body.find("cardData");
    if (card == body.end() || !card->is_object()) return Message(400, "cardData missing");
    CardRow row;
    row.transactionId = RandomHex(12);
    row.fromUser = user;
    row.toUser = to;
    // A missing id counts as 0. One that is not a number makes the JSON library throw, which
    // Handle turns into a 500 before any card is stored.
    row.cardId = card->value("id", 0);
    row.setId = card->value("setId", 0);
    row.expiry = Text(body, "expiryDate");
    row.status = "Pending";
    row.sentAt = UtcNowIso();
    Store().AddCard(row);
    return answer(200, "Card sent", row.transactionId);
  }
  if (Is("GET", {"get-collections", "*"})) {
    if (!Self(Arg(1))) return;
    Json list = Json::array();
    // Claimed cards are included when the query says exactly "true"; without the parameter, or
    // with another value, they are not.
    for (const CardRow& row : Store().CardsTo(user, query["includeClaimedCollections"] == "true")) {
      // The sender's profile may be gone by now; the card is still listed, with an empty alias.
      const auto from = Find("id", row.fromUser);
      list.push_back(Json{{"transactionId", row.transactionId}, {"fromUserId", row.fromUser},
                          {"fromUserAlias", from ? from->alias : std::string()},
                          {"cardData", Json{{"id", row.cardId}, {"setId", row.setId}}}, {"status", row.status},
                          {"sentAt", row.sentAt}, {"claimedAt", row.claimedAt.empty() ? Json(nullptr) : Json(row.claimedAt)},
                          {"expiryDate", row.expiry.empty() ? Json(nullptr) : Json(row.expiry)}});
    }
    return Reply(200, Json{{"success", true}, {"message", ""}, {"collections", list}, {"totalCount", list.size()},
                           {"statusCode", 200}});
  }
  if (Is("POST", {"claim-card"})) {
    if (!ParseObjectBody() || !Self(Text(body, "userId"))) return;
    auto row = Store().FindCard(Text(body, "transactionId"));
    // The card must be addressed to the user and still be pending; otherwise the answer is the
    // same as for an unknown transaction.
    if (!row || row->toUser != user || row->status != "Pending") return Message(404, "Card not found");
    Store().ClaimCard(row->transactionId, UtcNowIso());
    return answer(200, "Card claimed", row->transactionId);
  }
  Message(404, "Not found");
}

LocalGameServer::LocalGameServer(ServerOptions options) : _options(std::move(options)) {}

// Ends the listening thread first: destroying a std::thread that is still joinable would terminate
// the program.
LocalGameServer::~LocalGameServer() { Stop(); }

std::string LocalGameServer::BaseUrl() const {
  const bool https = !_options.certFile.empty();
  const bool six = _options.host.find(':') != std::string::npos;
  return std::string(https ? "https://" : "http://") + (six ? "[" + _options.host + "]" : _options.host) + ":" +
         std::to_string(_port);
}

// Goes from checks to running: the host, the database, the server object, its settings, the bound
// port and then the thread. A step that fails returns false with the reason in the error text, if
// the caller passed one.
bool LocalGameServer::Start(std::string* error) {
  const auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  if (!IsLoopbackHost(_options.host)) return fail("the server listens on loopback addresses only: " + _options.host);
  std::string storeError;
  if (!_store.Open(_options.database, &storeError)) return fail("cannot open the database: " + storeError);
  // A certificate path switches to HTTPS; BaseUrl makes the same test for its scheme.
  if (!_options.certFile.empty()) {
    _server = std::make_unique<httplib::SSLServer>(_options.certFile.c_str(), _options.keyFile.c_str());
  } else {
    _server = std::make_unique<httplib::Server>();
  }
  if (!_server->is_valid()) return fail("cannot set up the server (certificate or key unreadable?)");
  // Enough workers for 50 requests at once, and idle connections closed soon, so none waits on another's.
  _server->new_task_queue = [] { return new httplib::ThreadPool(64); };
  _server->set_keep_alive_timeout(1);
  _server->set_tcp_nodelay(true);  // answers go out whole at once, not after a delayed acknowledgement
  _server->set_payload_max_length(MAX_BODY_BYTES);
  const auto handler = [this](const httplib::Request& request, httplib::Response& response) { Handle(request, response); };
  // In this regex syntax a dot does not match a line break, while this class matches every
  // character, so a path with an escaped newline still reaches Handle.
  const std::string any = R"([\s\S]*)";
  _server->Get(any, handler).Post(any, handler).Put(any, handler).Delete(any, handler);
  // Cleared for a start after a Stop; if it stayed set, scripted delays would end at once.
  _stopping = false;
  // Port 0 lets the system pick a free port, and the bind returns its number. A fixed port just
  // reports success, so a failure is turned into -1 and the check below covers both ways.
  _port = _options.port == 0 ? _server->bind_to_any_port(_options.host)
                             : (_server->bind_to_port(_options.host, _options.port) ? _options.port : -1);
  if (_port <= 0) return fail("cannot listen on " + _options.host + ":" + std::to_string(_options.port));
  // Blocks in the listening loop until the server is stopped, so it has a thread of its own.
  _thread = std::thread([this] { _server->listen_after_bind(); });
  // A stop before the loop runs would be missed, and the loop would never end.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!_server->is_running() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// The flag goes up first so that handlers sitting in a scripted delay leave it soon; then the loop
// is stopped and its thread joined. A second call finds nothing to join.
void LocalGameServer::Stop() {
  _stopping = true;
  if (_server) _server->stop();
  if (_thread.joinable()) _thread.join();
}

// Blocks until the listening loop ends, and returns at once when no thread is running.
void LocalGameServer::Wait() {
  if (_thread.joinable()) _thread.join();
}

// Locked because requests take faults from the pool's threads. Faults stay in the order they were
// added, and the first that matches is used.
void LocalGameServer::AddFault(Fault fault) {
  std::lock_guard lock(_mutex);
  _faults.push_back(std::move(fault));
}

void LocalGameServer::ClearFaults() {
  std::lock_guard lock(_mutex);
  _faults.clear();
}

void LocalGameServer::ExpireTokens() { _store.RevokeAllTokens(); }

// The counterpart of Route::Issue for code that holds the server and not a request. It does not
// check that the user exists.
std::pair<std::string, std::string> LocalGameServer::IssueTokens(const std::string& userId) {
  std::pair<std::string, std::string> tokens{RandomHex(32), RandomHex(32)};
  _store.StoreToken(tokens.first, ACCESS, userId, Now() + _options.accessTokenSeconds);
  _store.StoreToken(tokens.second, REFRESH, userId, Now() + _options.refreshTokenSeconds);
  return tokens;
}

// Returns a copy made under the lock, so the caller can go through it while more requests come in.
std::vector<RecordedRequest> LocalGameServer::Requests() const {
  std::lock_guard lock(_mutex);
  return _requests;
}

void LocalGameServer::ClearRequests() {
  std::lock_guard lock(_mutex);
  _requests.clear();
  _arrivals.clear();
}

// Counts requests from the moment they come in, so one still held by a scripted delay is included,
// while Requests lists it after it was answered. An empty method or text matches everything.
int LocalGameServer::Arrivals(const std::string& method, const std::string& targetContains) const {
  std::lock_guard lock(_mutex);
  int count = 0;
  for (const auto& [arrivedMethod, target] : _arrivals) {
    if ((method.empty() || arrivedMethod == method) && target.find(targetContains) != std::string::npos) ++count;
  }
  return count;
}

std::optional<Fault> LocalGameServer::TakeFault(const std::string& method, const std::string& target) {
  std::lock_guard lock(_mutex);
  for (auto it = _faults.begin(); it != _faults.end(); ++it) {
    // An empty method or target text in a fault matches any request.
    if (!it->method.empty() && it->method != method) continue;
    if (!it->targetContains.empty() && target.find(it->targetContains) == std::string::npos) continue;
    // Copied before the count goes down, since the fault may be erased next. With times 2, the
    // first match leaves 1 and keeps it, and the second reaches 0 and removes it.
    Fault taken = *it;
    if (--it->times <= 0) _faults.erase(it);
    return taken;
  }
  return std::nullopt;
}

void LocalGameServer::Record(RecordedRequest request) {
  if (!_options.quiet) {
    // The target only: headers and bodies carry tokens.
    std::printf("gameserver: %s %s -> %d\n", request.method.c_str(), request.target.c_str(), request.status);
    std::fflush(stdout);
  }
  // The lock covers just the list, so printing does not hold up other requests.
  std::lock_guard lock(_mutex);
  _requests.push_back(std::move(request));
}

// Notes the arrival, takes a matching fault and waits out its delay. After that the answer comes
// from a dropped connection, a scripted status, a control command or the endpoints. At the end the
// fault's body and headers are laid over the answer, and the request is recorded with its final
// status.
void LocalGameServer::Handle(const httplib::Request& request, httplib::Response& response) {
  RecordedRequest record{request.method, request.target, {}, request.body, 0};
  for (const auto& [name, value] : request.headers) {
    // httplib adds these itself; they were not sent.
    if (name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT") continue;
    record.headers.emplace_back(name, value);
  }
  {
    std::lock_guard lock(_mutex);
    _arrivals.emplace_back(request.method, request.target);
  }
  // Taken before the target is looked at, so a fault without filters can also hit a control
  // request and be used up by it.
  const std::optional<Fault> fault = TakeFault(request.method, request.target);
  if (fault && fault->delayMs > 0) {
    // Waits in slices of 5 ms so that Stop need not sit out a long delay.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(fault->delayMs);
    while (!_stopping && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (fault && fault->drop) {
    // The status line and headers go out, then the connection closes before the promised body.
    response.set_content_provider(64, "application/json", [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
    // Recorded with status 0. The return comes before the endpoints, so a dropped request changes
    // nothing in the store.
    Record(std::move(record));
    return;
  }
  // The scripted status takes the place of the endpoint, which does not run. A status of 0 lets it
  // run, and the fault can then still change its body and headers.
  if (fault && fault->status != 0) {
    response.status = fault->status;
    response.set_content(fault->body.value_or(R"({"message":"scripted fault"})"), "application/json");
  } else if (request.target.rfind("/_control/", 0) == 0) {
    // Developers script faults over HTTP: {"method", "targetContains", "times", "delayMs", "status", "body",
    // "headers": {name: value}, "drop"}; or expire every token.
    const Json body = Json::parse(request.body, nullptr, false);
    if (request.method == "POST" && request.target == "/_control/expire-tokens") {
      ExpireTokens();
      response.status = 200;
    } else if (request.method == "POST" && request.target == "/_control/faults" && body.is_object()) {
      Fault scripted;
      scripted.method = Text(body, "method");
      scripted.targetContains = Text(body, "targetContains");
      scripted.times = body.value("times", 1);
      scripted.delayMs = body.value("delayMs", 0);
      scripted.status = body.value("status", 0);
      if (body.contains("body") && body["body"].is_string()) scripted.body = body["body"].get<std::string>();
      if (body.contains("headers") && body["headers"].is_object()) {
        for (auto it = body["headers"].begin(); it != body["headers"].end(); ++it) {
          if (it.value().is_string()) scripted.headers.emplace_back(it.key(), it.value().get<std::string>());
        }
      }
      scripted.drop = body.value("drop", false);
      AddFault(std::move(scripted));
      response.status = 200;
    } else {
      response.status = 400;
    }
  } else {
    Route route{*this, request, response, {}, {}, {}, {}, {}, {}};
    // Without a question mark this is npos, and the substring below is then the whole target.
    const std::size_t mark = request.target.find('?');
    const std::string path = request.target.substr(0, mark);
    // The target must start with a slash and have something after it; a lone "/" is answered as
    // malformed.
    bool ok = path.size() > 1 && path[0] == '/';
    std::vector<std::string> segments;
    // Split first and decoded after, on the raw target: "/data/app/user-profile/alias/a%2Fb" gives
    // area "data", package "app" and the parts "user-profile", "alias" and "a/b". Decoding first
    // would make two segments of the last one.
    for (const std::string& raw : ok ? Split(path.substr(1), '/') : std::vector<std::string>{}) {
      auto decoded = Decode(raw);
      if (!decoded) ok = false;
      segments.push_back(decoded.value_or(""));
    }
    if (ok && mark != std::string::npos) {
      for (const std::string& pair : Split(request.target.substr(mark + 1), '&')) {
        // The first equals sign divides the pair, so "a=b=c" gives "b=c" for "a", and a name
        // without one gets an empty value.
        const std::size_t equals = pair.find('=');
        auto key = Decode(pair.substr(0, equals));
        auto value = Decode(equals == std::string::npos ? std::string() : pair.substr(equals + 1));
        if (!key || !value) ok = false;
        // A repeated name keeps its last value. After a broken escape nothing more is stored, as
        // the request ends in 400.
        if (ok) route.query[*key] = *value;
      }
    }
    if (!ok || segments.size() < 2) {
      // A broken target gets 400; a readable one with fewer than two segments names no package and
      // gets 404.
      route.Message(ok ? 404 : 400, ok ? "Not found" : "Malformed request target");
    } else {
      route.area = segments[0];
      route.package = segments[1];
      route.parts.assign(segments.begin() + 2, segments.end());
      try {
        // An exception from an endpoint, such as a JSON value of the wrong type, becomes a 500
        // carrying its text.
        route.Dispatch();
      } catch (const std::exception& e) {
        route.Message(500, e.what());
      }
    }
  }
  // Replaces the body after the endpoint has done its work: its status stays and its changes to
  // the store remain.
  if (fault && fault->status == 0 && fault->body) response.set_content(*fault->body, "application/json");
  if (fault) {
    for (const auto& [name, value] : fault->headers) response.set_header(name, value);
  }
  // Read at the very end, so the record shows the status the client gets.
  record.status = response.status;
  Record(std::move(record));
}

}  // namespace GameServerTool
