// The REST client against the local game server: every endpoint on the wire, token rotation, the login
// retry of a refused push, transport failures, and what is refused before anything is sent.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "Platform/Format.h"
#include "Platform/Storage/MemoryPrefsStore.h"
#include "Platform/Storage/Prefs.h"
#include "Platform/Storage/TempFolder.h"
#include "Quarn/GameServer/LeaderboardRecords.h"
#include "Quarn/GameServer/SocialRecords.h"
#include "Quarn/GameServer/UserIdentityData.h"
#include "Quarn/GameServer/GameClientApi.h"
#include "Quarn/GameServer/GameServerSetting.h"
#include "Quarn/GameServer/SecurePrefs.h"
#include "Quarn/QuarnTest.h"
#include "RawHttpCapture.h"
#include "ServerPump.h"
#include "TestAuthority.h"
#include "tools/gameserver/LocalGameServer.h"

namespace {

using Quarn::GameServer::GameClientApi;
using Quarn::GameServer::SecurePrefs;
using Platform::LogKind;
using GameServerTool::Fault;
using GameServerTool::LocalGameServer;

// Each fixture test starts a local server, writes a settings asset that points the static client
// at it, makes client calls and then steps frames until a callback, a log line or the server's own
// record shows the outcome. Answers are delivered while frames are stepped, not inside the call,
// so a check made without pumping comes too early. Tokens go through SecurePrefs and reach the
// client by LoadTokens, InitGameClientApi or an answer. Notes and log lines share one sequence,
// which lets tests check order as well as outcome. The flow tests at the end reuse the fixture,
// but run whole exchanges between two users against a server with a database file.
constexpr const char* PACKAGE = "com.tolpa.test";
constexpr const char* KEYS = R"({"keyMaterial": "9982185511767f551b3cc8539a05cf313f3c7ee6581382b3ec6c85c81c3bc447",
  "legacyKey": "WglBUeiwYadGVvbnz0qX1cBI", "legacyIV": "TcRHK6jVMK1p8m8U"})";
// The exact body expected for a SimpleUserData in which only DeviceId was set. It is compared as a
// string, so member order, defaults such as Level 1 and the null SocialData all count; a field
// added to the serialised profile has to be added here too.
constexpr const char* PROFILE =
    R"({"DeviceId":"dev","AttributionId":"","Level":1,"PlayerInfo":{"Name":"","Country":"","Avatar":0,"Frame":0,)"
    R"("Badge":0,"SocialData":null,"FacebookName":"","FacebookEmail":"","FacebookAvatarUrl":"","FacebookId":"",)"
    R"("SocialEvents":null},"AdditionalData":{},"GameDatas":{}})";

class GameClientApiTest : public QuarnTests::QuarnTest {
 protected:
  // The order matters: the base set-up runs before settings are written, and the server has to be
  // running before its BaseUrl goes into the client's settings. A failed ASSERT here makes
  // googletest skip the test body, so no test runs against a server that did not start.
  void SetUp() override {
    QuarnTest::SetUp();
    WriteSetting("SecurePrefsSetting", KEYS);
    ASSERT_TRUE(server.Start(&error)) << error;
    UseServer(server.BaseUrl());
  }

  // Overwrites the whole settings asset, so a test calls it before the client requests that should
  // use the new values. The doubled braces are Format's escape for a literal brace. The timeout
  // comes before the package in the parameters but fills slot {2}, which has no quotes because it
  // is a JSON number. Values are inserted without JSON escaping.
  void UseServer(const std::string& url, int timeoutSeconds = 20, const std::string& package = PACKAGE,
                 const std::string& caBundle = {}) {
    WriteSetting("GameServerSetting",
                 Platform::Format(R"({{"serverUrl": "{0}", "packageName": "{1}", "apiVersion": "3.0",
                                      "requestTimeoutSeconds": {2}, "caBundleFile": "{3}"}})",
                                  url, package, timeoutSeconds, caBundle));
  }

  // Steps frames (with a little real time for the server) until `done`; false when `seconds` pass first.
  bool PumpUntil(const std::function<bool()>& done, double seconds = 10) {
    return TestSupport::PumpUntil([this] { Step(); }, done, seconds);
  }
  // A few frames more, so that anything that would come late shows up.
  void Settle() { TestSupport::Settle([this] { Step(); }); }

  // Writes straight into the server's store, so no request is recorded and counts taken from
  // server.Requests() stay exact. The id is read after Create, which fills it in; the document
  // repeats the device id and level that a client would have sent.
  std::string NewUser(const std::string& deviceId) {
    GameServerTool::Profile profile;
    profile.package = PACKAGE;
    profile.deviceId = deviceId;
    profile.document = {{"DeviceId", deviceId}, {"Level", 1}};
    EXPECT_TRUE(server.Store().Create(profile));
    return profile.id;
  }
  // Stores tokens the server issued, as an earlier run would have left them.
  std::pair<std::string, std::string> SignIn(const std::string& userId) {
    // Writing the preferences alone would not be enough: the client works from tokens it holds in
    // memory, and LoadTokens copies the stored pair there. The returned pair lets a test check
    // later that different tokens are in use.
    auto tokens = server.IssueTokens(userId);
    SecurePrefs::SetString(GameClientApi::PREFS_ACCESS_TOKEN, tokens.first);
    SecurePrefs::SetString(GameClientApi::PREFS_REFRESH_TOKEN, tokens.second);
    GameClientApi::LoadTokens();
    return tokens;
  }
  // The fallback "none" keeps a token that was never stored distinct from one stored as an empty
  // string.
  std::string StoredAccess() { return SecurePrefs::GetString(GameClientApi::PREFS_ACCESS_TOKEN, "none"); }
  std::string StoredRefresh() { return SecurePrefs::GetString(GameClientApi::PREFS_REFRESH_TOKEN, "none"); }
  // The cast to a reference throws std::bad_cast if the preferences are backed by another kind of
  // store. Tests compare this count before and after an action, since signing in may already have
  // saved.
  int Saves() { return dynamic_cast<Platform::MemoryPrefsStore&>(Platform::Prefs::Store()).SaveCount(); }


 public:
  // Callbacks that note what they got, in one list with the log lines.
  GameClientApi::SuccessCallback Success(std::string name) {
    // The name is captured by value because the parameter is gone by the time the answer arrives,
    // while the fixture is captured by pointer and has to outlive every pending request.
    return [this, name](const std::string&) { Note(name + " success"); };
  }
  GameClientApi::ErrorCallback Error(std::string name) {
    return [this, name](int status, const std::string&) { Note(name + " error " + std::to_string(status)); };
  }
  // Recorded twice on purpose: the list makes counting and waiting simple, and the log line places
  // the callback among the client's own lines, so that Story can show which came first.
  void Note(const std::string& what) {
    notes.push_back(what);
    Platform::Log::Info("callback: " + what);
  }
  // The "[API] " lines and callback notes, in order.
  std::vector<std::string> Story() const {
    // rfind with position 0 can match only at the start of the text, which makes it a prefix test
    // that does not search the whole line. Lines that merely mention "[API] " further on are left
    // out.
    std::vector<std::string> story;
    for (const auto& line : log.Lines()) {
      if (line.message.rfind("[API] ", 0) == 0 || line.message.rfind("callback: ", 0) == 0) story.push_back(line.message);
    }
    return story;
  }

  std::string error;
  LocalGameServer server;
  std::vector<std::string> notes;
};

// Signing in first gives the client a token pair to send. The rows marked as unauthorised
// therefore prove that the headers are left off by choice, not because there was nothing to put in
// them. Whether a call succeeds is not checked; many of the ids belong to nobody.
TEST_F(GameClientApiTest, EveryEndpointSendsItsMethodTargetHeadersAndBody) {
  SignIn(NewUser("dev"));
  Quarn::GameServer::SimpleUserData profile;
  profile.DeviceId = "dev";
  const std::vector<std::string> ids = {"a", "b"};
  Quarn::GameServer::SendCardCollectionRequest card{"me", "you", {7, 2}, Quarn::GameServer::DateTime::FromCivil(2026, 5, 1)};
  // One row of the table. The target is the request target as it appears on the wire,
  // percent-escapes and query included, and auth says whether both token headers must be present
  // or both absent.
  struct Case {
    std::function<void(GameClientApiTest&)> call;
    const char* method;
    std::string target;
    bool auth;
    std::string body;
  };
  // All three note the same name, "call", so a row can count callbacks without caring which kind
  // fired. They take the fixture as a parameter and capture nothing themselves, so a row's lambda
  // can build them when it runs.
  const auto S = [](GameClientApiTest& t) { return t.Success("call"); };
  const auto E = [](GameClientApiTest& t) { return t.Error("call"); };
  const auto R = [](GameClientApiTest& t) {
    return GameClientApi::ResultCallback([&t](int status, const std::string&) { t.Note("call result " + std::to_string(status)); });
  };
  const std::string data = std::string("/data/") + PACKAGE;
  const std::string social = std::string("/social/") + PACKAGE;
  const std::string facebook = std::string("/facebook/") + PACKAGE;
  const std::string apple = std::string("/apple/") + PACKAGE;
  const std::string collection = std::string("/collection/") + PACKAGE;
  // Several rows hold edge cases. "u/1?x y" must stay one path segment, so it becomes
  // u%2F1%3Fx%20y. A null list is sent as [], an empty country drops the whole query, and
  // includeClaimedCollections appears only when true. The push passes false as its last argument
  // to switch off the login retry, because a refused push would otherwise add requests and break
  // the check for exactly one.
  const Case cases[] = {
      {[&](auto& t) { GameClientApi::FindOrCreateUserData(profile, R(t)); }, "POST", data + "/get-profile/", false, PROFILE},
      {[&](auto& t) { GameClientApi::PushUserData("u/1?x y", profile, S(t), E(t), false); }, "POST",
       data + "/update/u%2F1%3Fx%20y", true, PROFILE},
      {[&](auto& t) { GameClientApi::GetUserProfileByUserId("u#1", S(t), E(t)); }, "GET", data + "/user-profile/u%231", true, ""},
      {[&](auto& t) { GameClientApi::GetUserProfileByDeviceId("d", S(t), E(t)); }, "GET", data + "/user-profile/deviceId/d",
       false, ""},
      {[&](auto& t) { GameClientApi::DeleteUserProfileByUserId("u", S(t), E(t)); }, "DELETE",
       data + "/user-profile/by-user-id/u", true, ""},
      {[&](auto& t) { GameClientApi::DeleteUserProfileByDeviceId("d", S(t), E(t)); }, "POST",
       data + "/user-profile/by-device-id/d", true, ""},
      {[&](auto& t) { GameClientApi::ReplaceUserProfileByDeviceId("u", profile, S(t), E(t)); }, "POST", data + "/replace/u",
       true, PROFILE},
      {[&](auto& t) { GameClientApi::GetUserProfileByAlias("..", S(t), E(t)); }, "GET", data + "/user-profile/alias/%2E%2E",
       false, ""},
      {[&](auto& t) { GameClientApi::WinLevel({"u", 3}, S(t), E(t)); }, "POST", data + "/win-level", true,
       R"({"userId":"u","score":3})"},
      {[&](auto& t) { GameClientApi::GetUserProfileByFacebookId("f", S(t), E(t)); }, "GET",
       facebook + "/user-profile/by-fbid/f", false, ""},
      {[&](auto& t) { GameClientApi::LinkFacebookWithUserId("f", "u", R(t)); }, "POST", facebook + "/user-profile/link/",
       true, R"({"UserId":"u","FbId":"f"})"},
      {[&](auto& t) { GameClientApi::CreateProfileByFacebookId("f", profile, S(t), E(t)); }, "POST",
       facebook + "/create-by-fbid/f", false, PROFILE},
      {[&](auto& t) { GameClientApi::GetUserProfileByAppleId("a.b", S(t), E(t)); }, "GET",
       apple + "/user-profile/by-apple-id/a.b", false, ""},
      {[&](auto& t) { GameClientApi::LinkAppleWithUserId("a", "u", R(t)); }, "POST", apple + "/user-profile/link/", true,
       R"({"UserId":"u","AppleId":"a"})"},
      {[&](auto& t) { GameClientApi::CreateProfileByAppleId("a", profile, S(t), E(t)); }, "POST",
       apple + "/create-by-apple-id/a", false, PROFILE},
      {[&](auto& t) { GameClientApi::UpdateFacebookFriendsList("f", nullptr, S(t), E(t)); }, "PUT",
       facebook + "/user-profile/friends-list", true, R"({"fbId":"f","friendsList":[]})"},
      {[&](auto& t) { GameClientApi::GetSocialFriends("u", S(t), E(t)); }, "GET", social + "/friends/u", true, ""},
      {[&](auto& t) { GameClientApi::RemoveFriend("f 1", "u&v=w", S(t), E(t)); }, "DELETE",
       social + "/friend/f%201?userId=u%26v%3Dw", true, ""},
      {[&](auto& t) { GameClientApi::CancelFriendRequest("r", "u", S(t), E(t)); }, "DELETE",
       social + "/friend-request/r?userId=u", true, ""},
      {[&](auto& t) { GameClientApi::AcceptFriendRequest("r", "u", S(t), E(t)); }, "POST", social + "/friend-request/accept",
       true, R"({"requestId":"r","userId":"u"})"},
      {[&](auto& t) { GameClientApi::SendFriendRequest("a", "b", S(t), E(t)); }, "POST", social + "/friend-request/send",
       true, R"({"fromUserId":"a","toUserId":"b"})"},
      {[&](auto& t) { GameClientApi::GetSocialData("u", S(t), E(t)); }, "GET", social + "/social-data/u", true, ""},
      {[&](auto& t) { GameClientApi::GetSocialDataByUserIds(&ids, S(t), E(t)); }, "POST", social + "/social-data/by-user-ids",
       true, R"(["a","b"])"},
      {[&](auto& t) { GameClientApi::GetSocialDataByUserIds(nullptr, S(t), E(t)); }, "POST",
       social + "/social-data/by-user-ids", true, "[]"},
      {[&](auto& t) { GameClientApi::GetSocialDataByAlias("al", S(t), E(t)); }, "GET", social + "/social-data/alias/al",
       false, ""},
      {[&](auto& t) { GameClientApi::GetUserFriendsData("u", S(t), E(t)); }, "GET", social + "/friends-data/u", true, ""},
      {[&](auto& t) { GameClientApi::GetFacebookFriendsList("f", S(t), E(t)); }, "GET", facebook + "/friends-list/f", false,
       ""},
      {[&](auto& t) { GameClientApi::GetGlobalLeaderboards("other.pkg", "", S(t), E(t)); }, "GET",
       "/leaderboard/other.pkg/global-leaderboards", false, ""},
      {[&](auto& t) { GameClientApi::GetGlobalLeaderboards("other.pkg", "C\xC3\xB4te d'Ivoire", S(t), E(t)); }, "GET",
       "/leaderboard/other.pkg/global-leaderboards?country=C%C3%B4te%20d%27Ivoire", false, ""},
      {[&](auto& t) { GameClientApi::SendCardCollection(card, S(t), E(t)); }, "POST", collection + "/send-card", true,
       R"({"fromUserId":"me","toUserId":"you","cardData":{"id":7,"setId":2},"expiryDate":"2026-05-01T00:00:00"})"},
      {[&](auto& t) { GameClientApi::GetReceivedCollections("u", false, S(t), E(t)); }, "GET",
       collection + "/get-collections/u", true, ""},
      {[&](auto& t) { GameClientApi::GetReceivedCollections("u", true, S(t), E(t)); }, "GET",
       collection + "/get-collections/u?includeClaimedCollections=true", true, ""},
      {[&](auto& t) { GameClientApi::ClaimCardCollection({"t", "u"}, S(t), E(t)); }, "POST", collection + "/claim-card", true,
       R"({"transactionId":"t","userId":"u"})"},
      {[&](auto& t) { GameClientApi::LoginRequest("u", [&t] { t.Note("call success"); }); }, "POST",
       std::string("/auth/") + PACKAGE + "/login", false, R"({"userId":"u"})"},
  };
  // Requests and notes are cleared for each row, so the counts below belong to that row alone.
  for (const Case& c : cases) {
    server.ClearRequests();
    notes.clear();
    c.call(*this);
    // A recorded request does not mean that its answer has been handled, so the wait also asks for
    // a note. The login row is let through without one: LoginRequest takes only a success
    // callback, and a refused login would leave the notes empty until the wait ran out.
    ASSERT_TRUE(PumpUntil([&] { return !server.Requests().empty() && (!notes.empty() || c.target.find("/login") != std::string::npos); }))
        << c.target;
    Settle();
    const auto sent = server.Requests();
    ASSERT_EQ(sent.size(), 1u) << c.target;
    EXPECT_EQ(sent[0].method, c.method) << c.target;
    EXPECT_EQ(sent[0].target, c.target);
    EXPECT_EQ(sent[0].body, c.body) << c.target;
    EXPECT_EQ(sent[0].Header("api-version"), "3.0") << c.target;
    // Comparing has_value with the flag covers both directions: a missing header on an authorised
    // call fails, and so does a token sent on a call that should not carry one.
    EXPECT_EQ(sent[0].Header("Authorization").has_value(), c.auth) << c.target;
    EXPECT_EQ(sent[0].Header("X-Refresh-Token").has_value(), c.auth) << c.target;
    // The content type depends on the method, not on the body: a DELETE with an empty body still
    // declares JSON, and only GET goes without.
    if (std::string(c.method) == "GET") {
      EXPECT_FALSE(sent[0].Header("Content-Type").has_value()) << c.target;
    } else {
      EXPECT_EQ(sent[0].Header("Content-Type"), "application/json") << c.target;
    }
    EXPECT_LE(notes.size(), 1u) << c.target << ": one callback at most";
  }
}

// The capture keeps the raw request head, so spacing and line ends can be checked byte by byte.
// The base URL ends in "///", yet the request line must start with a single slash before "data".
TEST_F(GameClientApiTest, BeforeAnyTokenAuthorisedCallsCarryEmptyTokensAndTrailingSlashesFold) {
  TestSupport::RawHttpCapture capture;
  UseServer(capture.BaseUrl() + "///");
  GameClientApi::InitGameClientApi();
  GameClientApi::DeleteUserProfileByUserId("u", Success("delete"), Error("delete"));
  ASSERT_TRUE(PumpUntil([&] { return !notes.empty(); }));
  ASSERT_EQ(capture.Heads().size(), 1u);
  const std::string head = capture.Heads()[0];
  EXPECT_EQ(head.rfind(std::string("DELETE /data/") + PACKAGE + "/user-profile/by-user-id/u HTTP/1.1\r\n", 0), 0u) << head;
  // Each pattern begins and ends with a line break, so it matches a complete header line and not
  // part of a longer one. With no token the bearer header keeps its trailing space, the refresh
  // header has nothing after the colon, and the empty body is still announced as length 0.
  for (const char* line : {"\r\nAuthorization: Bearer \r\n", "\r\nX-Refresh-Token:\r\n", "\r\nContent-Type: application/json\r\n",
                           "\r\napi-version: 3.0\r\n", "\r\nContent-Length: 0\r\n"}) {
    EXPECT_NE(head.find(line), std::string::npos) << line << " in\n" << head;
  }
}

// The three calls build on one another: the notes are never cleared, so the waits count up to two
// and three, and each step expects the tokens left by the one before.
TEST_F(GameClientApiTest, TokensRotateFromResponseHeadersOnSuccessAndOnError) {
  SignIn(NewUser("dev"));
  const int saves = Saves();
  server.AddFault(Fault().On("GET", "/deviceId/").Answer(404).Header("X-New-Access-Token", "A2").Header("X-New-Refresh-Token", "R2"));
  GameClientApi::GetUserProfileByDeviceId("nobody", Success("first"), Error("first"));
  ASSERT_TRUE(PumpUntil([&] { return !notes.empty(); }));
  // The tokens are taken from the answer before the error is logged and before the callback runs,
  // so a callback that starts another request already sends the new pair.
  EXPECT_EQ(Story(), (std::vector<std::string>{"[API] Updated tokens successfully!",
                                               "[API] ERROR " + server.BaseUrl() + "/data/" + PACKAGE +
                                                   "/user-profile/deviceId/nobody => HTTP/1.1 404 Not Found",
                                               "callback: first error 404"}));
  EXPECT_EQ(StoredAccess(), "A2");
  EXPECT_EQ(StoredRefresh(), "R2");
  // Two tokens changed but the store was saved once: the pair is written together.
  EXPECT_EQ(Saves(), saves + 1);

  // Only a new access token: the refresh token stays, both are saved.
  server.AddFault(Fault().On("GET", "/alias/").Answer(200).Header("X-New-Access-Token", "A3"));
  // This answer names only A3, so the stored pair becomes A3 and R2. The save count again rises by
  // one.
  GameClientApi::GetUserProfileByAlias("someone", Success("second"), Error("second"));
  ASSERT_TRUE(PumpUntil([&] { return notes.size() == 2; }));
  EXPECT_EQ(notes.back(), "second success");
  EXPECT_EQ(StoredAccess(), "A3");
  EXPECT_EQ(StoredRefresh(), "R2");
  EXPECT_EQ(Saves(), saves + 2);

  // Later requests carry the rotated pair; a 401 raises OnLoginRequired.
  int loginRequired = 0;
  GameClientApi::OnLoginRequired().Add([&] { ++loginRequired; });
  server.ClearRequests();
  // No fault is needed for the refusal: A3 and R2 were made up by the faults above and never
  // issued by the server, so its own check answers 401.
  GameClientApi::GetSocialFriends("u", Success("third"), Error("third"));
  ASSERT_TRUE(PumpUntil([&] { return notes.size() == 3; }));
  EXPECT_EQ(server.Requests().at(0).Header("Authorization"), "Bearer A3");
  EXPECT_EQ(server.Requests().at(0).Header("X-Refresh-Token"), "R2");
  EXPECT_EQ(notes.back(), "third error 401");
  EXPECT_EQ(loginRequired, 1);
  EXPECT_TRUE(log.Has(LogKind::Error, "[API] Access token expired!"));
}

// Uses a second server with its own options, which is why the profile and the token pair are set
// up by hand: NewUser and SignIn work on the fixture's server, and tokens have to come from the
// server that will check them.
TEST_F(GameClientApiTest, TheServersOwnRotationRenewsAnExpiredAccessToken) {
  GameServerTool::ServerOptions options;
  options.accessTokenSeconds = 0;  // every access token is already stale: the refresh token renews it
  LocalGameServer rotating(options);
  ASSERT_TRUE(rotating.Start(&error)) << error;
  UseServer(rotating.BaseUrl());
  GameServerTool::Profile profile;
  profile.package = PACKAGE;
  ASSERT_TRUE(rotating.Store().Create(profile));
  const auto first = rotating.IssueTokens(profile.id);
  SecurePrefs::SetString(GameClientApi::PREFS_ACCESS_TOKEN, first.first);
  SecurePrefs::SetString(GameClientApi::PREFS_REFRESH_TOKEN, first.second);
  GameClientApi::LoadTokens();
  // Both rounds start with a stale access token. The second has to send the refresh token that the
  // first answer handed out, so it shows that the client both stored the rotated pair and put it
  // to use. Notes pile up, hence the comparison with the round number.
  for (int round = 1; round <= 2; ++round) {
    GameClientApi::GetUserProfileByUserId(profile.id, Success("fetch"), Error("fetch"));
    ASSERT_TRUE(PumpUntil([&] { return static_cast<int>(notes.size()) == round; }));
    EXPECT_EQ(notes.back(), "fetch success") << round;
  }
  const auto sent = rotating.Requests();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_NE(sent[1].Header("X-Refresh-Token"), first.second) << "the second request carries the rotated token";
  EXPECT_EQ(log.Count(LogKind::Info, "[API] Updated tokens successfully!"), 2);
  EXPECT_NE(StoredRefresh(), first.second);
}

// The expected exchange is three requests: the push answered 401, a login for the same user, and
// the push again with the new token. The tokens are expired after signing in, so the client starts
// with a pair it has no reason to doubt.
TEST_F(GameClientApiTest, ARefusedPushLogsInOnceAndPushesAgainWithoutCallbacks) {
  const std::string user = NewUser("dev");
  const auto tokens = SignIn(user);
  server.ExpireTokens();
  int loginRequired = 0;
  GameClientApi::OnLoginRequired().Add([&] { ++loginRequired; });
  Quarn::GameServer::SimpleUserData profile;
  profile.DeviceId = "dev";
  profile.Level = 5;
  GameClientApi::PushUserData(user, profile, Success("push"), Error("push"), true);
  // The third request is recorded before the client has handled its answer, so the wait also asks
  // for the sixth story line. The frames stepped afterwards would bring out a second callback or a
  // further request.
  ASSERT_TRUE(PumpUntil([&] { return server.Requests().size() == 3 && Story().size() >= 6; }));
  Settle();
  const std::string update = server.BaseUrl() + "/data/" + PACKAGE + "/update/" + user;
  // The caller hears of the 401 before the login starts. Its error callback therefore does not
  // mean that the push was lost: the level checked in the store below arrived with the repeat,
  // after that callback had run.
  EXPECT_EQ(Story(), (std::vector<std::string>{
                         "[API] Access token expired!",
                         "[API] ERROR " + update + " => HTTP/1.1 401 Unauthorized",
                         "callback: push error 401",
                         "[API] SUCCESS " + server.BaseUrl() + "/auth/" + PACKAGE + "/login",
                         "[API] Updated tokens successfully!",
                         "[API] SUCCESS " + update,
                     }))
      << "the repeated push reports to no callback";
  const auto sent = server.Requests();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[1].target, std::string("/auth/") + PACKAGE + "/login");
  // The repeat sends the same body as the refused push, under a different access token.
  EXPECT_EQ(sent[2].body, sent[0].body);
  EXPECT_NE(sent[2].Header("Authorization"), "Bearer " + tokens.first);
  EXPECT_EQ(loginRequired, 1);
  EXPECT_EQ(server.Store().FindById(PACKAGE, user)->level, 5);
  EXPECT_EQ(notes, std::vector<std::string>{"push error 401"});
  // No token, authorisation header or login body reaches the log.
  const std::string stored = StoredAccess();
  // The stored token is read after the login, so the newly issued one is looked for along with
  // both of the expired pair.
  for (const auto& line : log.Lines()) {
    for (const std::string& secret : {tokens.first, tokens.second, stored, std::string("Bearer")}) {
      EXPECT_EQ(line.message.find(secret), std::string::npos) << line.message;
    }
  }
}

// The fault matches only the update path and is used up after two answers, so the login between
// the two pushes is handled by the server itself and succeeds. That needs a user who exists in the
// store.
TEST_F(GameClientApiTest, ASecondRefusalOfTheRepeatedPushIsOnlyLogged) {
  const std::string user = NewUser("dev");
  SignIn(user);
  int loginRequired = 0;
  GameClientApi::OnLoginRequired().Add([&] { ++loginRequired; });
  server.AddFault(Fault().On("POST", "/update/").Answer(401).Times(2));
  GameClientApi::PushUserData(user, Quarn::GameServer::SimpleUserData{}, Success("push"), Error("push"), true);
  // The second refusal reaches no callback, so the wait uses the OnLoginRequired count: it is
  // raised once for each 401, giving two here, while the notes keep just the first error.
  ASSERT_TRUE(PumpUntil([&] { return server.Requests().size() == 3 && loginRequired == 2; }));
  Settle();
  EXPECT_EQ(server.Requests().size(), 3u) << "no second login";
  EXPECT_EQ(notes, std::vector<std::string>{"push error 401"});
  EXPECT_EQ(log.Count(LogKind::Error, "[API] Access token expired!"), 2);
}

// The rows depend on their order, since each expects the tokens left by the one before. The first
// stores A1 and turns the number 123 into text; the second has a null access token, so A1 stays
// and R2 is stored; every later row is refused and leaves A1 and R2 in place.
TEST_F(GameClientApiTest, LoginTakesTheTokensItCanAndRefusesControlCharacters) {
  SignIn(NewUser("dev"));
  struct Case {
    const char* answer;
    bool succeeds;
    const char* access;
    const char* refresh;
    const char* line;
  };
  const Case cases[] = {
      {R"({"accessToken":"A1","refreshToken":123})", true, "A1", "123", "[API] Updated tokens successfully!"},
      {R"({"refreshToken":"R2","accessToken":null})", true, "A1", "R2", "[API] Updated tokens successfully!"},
      {"not json", false, "A1", "R2", "[API] Login failed!"},
      {"", false, "A1", "R2", "[API] Login failed!"},
      {"[1]", false, "A1", "R2", "[API] Login failed!"},
      {R"({"accessToken":"bad\r\nX-Injected: 1","refreshToken":"R3"})", false, "A1", "R2", "control character"},
      {R"({"accessToken":"bad\u0000nul"})", false, "A1", "R2", "control character"},
  };
  for (const Case& c : cases) {
    log.Clear();
    notes.clear();
    const int saves = Saves();
    server.AddFault(Fault().On("POST", "/login").Answer(200).Body(c.answer));
    GameClientApi::LoginRequest("someone", [this] { Note("login success"); });
    // The SUCCESS line reports the HTTP answer, before or apart from any judgement of its body, so
    // it appears in every row. It is the one signal to wait for here, as a refused body calls
    // nothing back.
    ASSERT_TRUE(PumpUntil([&] { return log.Has(LogKind::Info, "[API] SUCCESS"); })) << c.answer;
    Settle();
    EXPECT_EQ(notes.size(), c.succeeds ? 1u : 0u) << c.answer;
    EXPECT_TRUE(log.Has(c.succeeds ? LogKind::Info : LogKind::Error, c.line)) << c.answer;
    EXPECT_EQ(StoredAccess(), c.access) << c.answer;
    EXPECT_EQ(StoredRefresh(), c.refresh) << c.answer;
    // A refused answer must not touch the store at all, so the save count stays equal; an accepted
    // one saves once.
    EXPECT_EQ(Saves(), saves + (c.succeeds ? 1 : 0)) << c.answer;
  }
}

// A result callback receives the status and body whatever the outcome, so the client leaves the
// reporting to it and logs neither kind of line, even for 500.
TEST_F(GameClientApiTest, ResultCallbacksGetEveryOutcomeWithoutSuccessOrErrorLines) {
  for (int status : {200, 201, 500}) {
    log.Clear();
    server.AddFault(Fault().On("POST", "/get-profile/").Answer(status).Body("answer"));
    // Starts at -1 because 0 is a real outcome, the status of a transport failure, and could not
    // serve as "no answer yet".
    int got = -1;
    std::string body;
    GameClientApi::FindOrCreateUserData(Quarn::GameServer::SimpleUserData{}, [&](int s, const std::string& b) {
      got = s;
      body = b;
    });
    ASSERT_TRUE(PumpUntil([&] { return got >= 0; }));
    EXPECT_EQ(got, status);
    EXPECT_EQ(body, "answer");
    EXPECT_FALSE(log.Has(LogKind::Info, "[API] SUCCESS"));
    EXPECT_FALSE(log.Has(LogKind::Error, "[API] ERROR"));
  }
  // A redirect is answered, not followed: below 400 it counts as a success.
  server.ClearRequests();
  server.AddFault(Fault().On("GET", "/alias/").Answer(302).Header("Location", "/elsewhere"));
  GameClientApi::GetUserProfileByAlias("moved", Success("alias"), Error("alias"));
  ASSERT_TRUE(PumpUntil([&] { return !notes.empty(); }));
  EXPECT_EQ(notes, std::vector<std::string>{"alias success"});
  Settle();
  // A followed redirect would have shown up as a second request for /elsewhere.
  EXPECT_EQ(server.Requests().size(), 1u);
}

// The limit is set to one second while the server holds its answer well beyond that. The default
// of 20 seconds would outlast PumpUntil's own 10, and the test would fail before the client gave
// up. The frame count shows that waiting for the network does not block the loop.
TEST_F(GameClientApiTest, ATimeOutIsStatusZeroWhileTheFrameLoopTicks) {
  UseServer(server.BaseUrl(), 1);
  server.AddFault(Fault().On("GET", "/slow").Delay(3000));
  const long long frameBefore = World().TimeData().frameCount;
  std::string description;
  GameClientApi::GetUserProfileByDeviceId("slow", Success("slow"), [&](int status, const std::string& e) {
    Note("slow error " + std::to_string(status));
    description = e;
  });
  ASSERT_TRUE(PumpUntil([&] { return !notes.empty(); }));
  EXPECT_EQ(notes, std::vector<std::string>{"slow error 0"});
  EXPECT_NE(description.find("timed out"), std::string::npos) << description;
  EXPECT_GT(World().TimeData().frameCount - frameBefore, 100) << "frames kept running during the wait";
}

// Starting a server and stopping it again yields a well-formed local URL at which nothing listens
// any more, so the connection is refused at once and no timeout is involved.
TEST_F(GameClientApiTest, ARefusedConnectionIsStatusZero) {
  LocalGameServer gone;
  ASSERT_TRUE(gone.Start(&error));
  const std::string url = gone.BaseUrl();
  gone.Stop();
  UseServer(url);
  GameClientApi::GetSocialDataByAlias("x", Success("gone"), Error("gone"));
  ASSERT_TRUE(PumpUntil([&] { return !notes.empty(); }));
  EXPECT_EQ(notes, std::vector<std::string>{"gone error 0"});
  EXPECT_TRUE(log.Has(LogKind::Error, "[API] ERROR " + url));
}

TEST_F(GameClientApiTest, TlsTrustsTheAuthorityOfTheCaBundleSetting) {
  StorageTests::TempFolder folder;
  const auto served = TestSupport::MakeTestCertificates(folder.Path(), "served", {"127.0.0.1"});
  const auto stranger = TestSupport::MakeTestCertificates(folder.Path(), "stranger", {"127.0.0.1"});
  GameServerTool::ServerOptions options;
  options.certFile = served.certificate.string();
  options.keyFile = served.key.string();
  LocalGameServer tls(options);
  ASSERT_TRUE(tls.Start(&error)) << error;
  for (const auto& [bundle, expected] : {std::pair{served.authority, std::string("error 404")},
                                         std::pair{stranger.authority, std::string("error 0")}}) {
    // The static state is dropped so that the second round does not carry on with what the first
    // one set up. The resource root is set again after the reset, and only then is the new bundle
    // written and used.
    Platform::StaticState::ResetAll();
    Platform::Resources::SetRoot(assets.Path());
    UseServer(tls.BaseUrl(), 20, PACKAGE, bundle.string());
    notes.clear();
    GameClientApi::GetUserProfileByDeviceId("nobody", Success("tls"), Error("tls"));
    ASSERT_TRUE(PumpUntil([&] { return !notes.empty(); }));
    EXPECT_EQ(notes, std::vector<std::string>{"tls " + expected}) << bundle;
  }
  EXPECT_EQ(tls.Requests().size(), 1u) << "nothing reaches a server the client does not trust";
}

// The delay keeps the requests open together, and the fault is allowed 50 uses so that each
// request gets it. Every callback captures its own index by value, so a lost, doubled or swapped
// answer leaves some counter at a value other than 1.
TEST_F(GameClientApiTest, FiftyRequestsInFlightAreEachAnsweredOnce) {
  server.AddFault(Fault().On("GET", "/deviceId/").Delay(200).Answer(200).Times(50));
  std::vector<int> answers(50, 0);
  for (int i = 0; i < 50; ++i) {
    GameClientApi::GetUserProfileByDeviceId("d" + std::to_string(i),
                                            [&answers, i](const std::string&) { ++answers[static_cast<std::size_t>(i)]; });
  }
  ASSERT_TRUE(PumpUntil([&] { return server.Requests().size() == 50 && log.Count(LogKind::Info, "[API] SUCCESS") == 50; }));
  Settle();
  for (int i = 0; i < 50; ++i) EXPECT_EQ(answers[static_cast<std::size_t>(i)], 1) << i;
}

TEST_F(GameClientApiTest, RequestsThatCannotBeBuiltReportStatusZeroOnALaterFrameAndSendNothing) {
  // An empty id.
  GameClientApi::GetUserProfileByUserId("", Success("empty"), Error("empty"));
  // The empty value is refused in the query as well as in the path. Both failures wait for the
  // next frame and are then reported in the order of the calls, so callers can rely on a callback
  // never running before the call has returned.
  GameClientApi::RemoveFriend("friend", "", Success("empty query"), Error("empty query"));
  EXPECT_TRUE(notes.empty()) << "never inside the call";
  Step();
  EXPECT_EQ(notes, (std::vector<std::string>{"empty error 0", "empty query error 0"}));
  EXPECT_TRUE(log.Has(LogKind::Error, "empty userId: nothing was sent"));

  // No settings asset.
  std::filesystem::remove(assets / "settings" / "GameServerSetting.json");
  // Removing the file is not enough once settings may have been loaded, so the static state is
  // reset too. The root is then set to the same folder, which now lacks the asset.
  Platform::StaticState::ResetAll();
  Platform::Resources::SetRoot(assets.Path());
  notes.clear();
  int results = 0;
  GameClientApi::GetUserProfileByDeviceId("d", Success("unset"), Error("unset"));
  GameClientApi::FindOrCreateUserData(Quarn::GameServer::SimpleUserData{}, [&](int status, const std::string&) {
    EXPECT_EQ(status, 0);
    ++results;
  });
  EXPECT_TRUE(notes.empty());
  Step();
  Settle();
  EXPECT_EQ(notes, std::vector<std::string>{"unset error 0"});
  EXPECT_EQ(results, 1);
  EXPECT_TRUE(log.Has(LogKind::Error, "[API] GameServerSetting is missing"));
  // The request list was never cleared in this test, so finding it empty covers the empty ids and
  // the missing settings alike.
  server.Stop();
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(GameClientApiTest, StartUpLoadsTheStoredTokensOnce) {
  SecurePrefs::SetString(GameClientApi::PREFS_ACCESS_TOKEN, "stored-access");
  SecurePrefs::SetString(GameClientApi::PREFS_REFRESH_TOKEN, "stored-refresh");
  UseServer(server.BaseUrl(), 20, "");
  GameClientApi::InitGameClientApi();
  EXPECT_TRUE(log.Has(LogKind::Error, "Package name is not set. Please set it in the inspector."));
  // Changed between the two initialisations: if the second one loaded tokens again, the request
  // below would carry "later" and not "stored-access".
  SecurePrefs::SetString(GameClientApi::PREFS_ACCESS_TOKEN, "later");
  GameClientApi::InitGameClientApi();
  EXPECT_EQ(log.Count(LogKind::Error, "Package name is not set"), 1) << "runs once";
  GameClientApi::GetSocialData("u", Success("social"), Error("social"));
  ASSERT_TRUE(PumpUntil([&] { return !notes.empty(); }));
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].target, "/social//social-data/u") << "sent with an empty package segment";
  EXPECT_EQ(server.Requests()[0].Header("Authorization"), "Bearer stored-access");
  EXPECT_EQ(server.Requests()[0].Header("X-Refresh-Token"), "stored-refresh");
}

// Path and query escaping differ only for "." and "..", which have a meaning in a path and are
// therefore escaped there, while "..." is an ordinary name. A space becomes %20 and a plus %2B in
// both, and text is escaped byte by byte, so the two UTF-8 bytes C3 A9 give %C3%A9.
TEST(GameClientApiEscapingTest, SegmentsAndQueryValues) {
  struct Case {
    const char* text;
    const char* segment;
    const char* query;
  };
  for (const Case& c : {Case{"abc-_.~XYZ09", "abc-_.~XYZ09", "abc-_.~XYZ09"}, Case{"a/b?c#d", "a%2Fb%3Fc%23d", "a%2Fb%3Fc%23d"},
                        Case{".", "%2E", "."}, Case{"..", "%2E%2E", ".."}, Case{"...", "...", "..."},
                        Case{"a b+c&d=e%", "a%20b%2Bc%26d%3De%25", "a%20b%2Bc%26d%3De%25"},
                        Case{"\xC3\xA9", "%C3%A9", "%C3%A9"}, Case{"", "", ""}}) {
    EXPECT_EQ(GameClientApi::EscapePathSegment(c.text), c.segment) << c.text;
    EXPECT_EQ(GameClientApi::EscapeQueryValue(c.text), c.query) << c.text;
  }
  EXPECT_TRUE(GameClientApi::IsUsableToken("eyJ.abc-_~+/="));
  for (const char* bad : {"a\rb", "a\nb", "a\tb", "\x7f"}) EXPECT_FALSE(GameClientApi::IsUsableToken(bad)) << bad;
  // The explicit length keeps the NUL inside the string; built from the literal alone, it would
  // end after "a" and the check would never see the control character.
  EXPECT_FALSE(GameClientApi::IsUsableToken(std::string("a\0b", 3)));
}

}  // namespace

namespace {

// The local server's own flows, driven through the client: profiles found or made, login, friends,
// leaderboard and cards, and profiles that outlive a restart of the server on its SQLite file.
class LocalGameServerFlowTest : public GameClientApiTest {
 protected:
  // Starts a call and waits for its answer: the body on success, nullopt on an error.
  std::optional<std::string> Call(const std::function<void(GameClientApi::SuccessCallback, GameClientApi::ErrorCallback)>& start) {
    // Both callbacks write to these locals by reference, which is why the helper pumps until the
    // answer before it returns. A success with an empty body still yields a filled optional, so a
    // caller testing the result sees success and not an error.
    bool done = false;
    std::optional<std::string> body;
    start([&](const std::string& text) {
          body = text;
          done = true;
        }, [&](int, const std::string&) { done = true; });
    EXPECT_TRUE(PumpUntil([&] { return done; }));
    return body;
  }
  // Returns the status along with the body, because 201 for a new profile and 200 for an existing
  // one are told apart by status. It starts at -1 so that a transport failure, status 0, also ends
  // the wait.
  std::pair<int, std::string> FindOrCreate(const std::string& device) {
    Quarn::GameServer::SimpleUserData profile;
    profile.DeviceId = device;
    profile.AttributionId = "attr-" + device;
    std::pair<int, std::string> answer{-1, {}};
    GameClientApi::FindOrCreateUserData(profile, [&](int status, const std::string& body) { answer = {status, body}; });
    EXPECT_TRUE(PumpUntil([&] { return answer.first >= 0; }));
    return answer;
  }
  // An answer without an id gives an empty string, which the callers' checks on length or equality
  // then catch.
  static std::string IdOf(const std::string& body) {
    Quarn::GameServer::UserIdentityData identity;
    EXPECT_TRUE(Platform::Json::FromJson(body, identity, Platform::Json::Flavour::General)) << body;
    return identity.Id ? identity.Id->Oid : std::string();
  }
  // Replaces the client's tokens, so later authorised calls act for this user. A refused login
  // calls nothing back and shows up here as a wait that runs out. The ASSERT leaves only this
  // helper; the calling test carries on.
  void LogIn(const std::string& user) {
    bool done = false;
    GameClientApi::LoginRequest(user, [&] { done = true; });
    ASSERT_TRUE(PumpUntil([&] { return done; })) << user;
  }
  // Held by the fixture, so the folder outlives the servers a test creates in its body and the
  // database file survives while one is replaced by another.
  StorageTests::TempFolder folder;
};

// Start has to fail with a reason for a wildcard address, an outside address, a host name and an
// empty host. The last shows that an empty setting is refused and not taken to mean a default.
TEST(LocalGameServerTest, ListensOnLoopbackOnly) {
  for (const char* host : {"0.0.0.0", "192.0.2.1", "example.com", ""}) {
    GameServerTool::ServerOptions options;
    options.host = host;
    LocalGameServer refused(options);
    std::string why;
    EXPECT_FALSE(refused.Start(&why)) << host;
    EXPECT_NE(why.find("loopback addresses only"), std::string::npos) << why;
  }
}

// The client holds one token pair, so each step acts as whoever logged in last: first a, then b,
// then a again. The steps feed one another, and moving a login changes who is asking.
TEST_F(LocalGameServerFlowTest, ProfilesFriendsLeaderboardAndCards) {
  GameServerTool::ServerOptions options;
  options.database = folder / "gameserver.sqlite";
  auto local = std::make_unique<LocalGameServer>(options);
  ASSERT_TRUE(local->Start(&error)) << error;
  UseServer(local->BaseUrl());

  const auto made = FindOrCreate("A");
  EXPECT_EQ(made.first, 201);
  const std::string a = IdOf(made.second);
  ASSERT_EQ(a.size(), 24u);
  // The same device gets 200 and the same id the second time, so no duplicate profile is made.
  const auto found = FindOrCreate("A");
  EXPECT_EQ(found.first, 200);
  EXPECT_EQ(IdOf(found.second), a);
  const std::string b = IdOf(FindOrCreate("B").second);

  LogIn(a);
  Quarn::GameServer::SimpleUserData pushed;
  pushed.DeviceId = "A";
  pushed.Level = 9;
  // Read again much later: the leaderboard's country count depends on exactly one of the two
  // profiles having this country.
  pushed.PlayerInfo->Country = "FI";
  EXPECT_TRUE(Call([&](auto s, auto e) { GameClientApi::PushUserData(a, pushed, s, e); }));
  // The login retry is switched off so that a refusal stays a single error; a 401 with the retry
  // on would start a login and send the push once more.
  EXPECT_FALSE(Call([&](auto s, auto e) { GameClientApi::PushUserData(b, pushed, s, e, false); })) << "only one's own profile";
  EXPECT_TRUE(Call([&](auto s, auto e) { GameClientApi::SendFriendRequest(a, b, s, e); }));

  LogIn(b);
  auto friends = Call([&](auto s, auto e) { GameClientApi::GetSocialFriends(b, s, e); });
  Quarn::GameServer::SocialFriendsList list;
  ASSERT_TRUE(friends && Platform::Json::FromJson(*friends, list, Platform::Json::Flavour::General));
  ASSERT_EQ(list.friendRequestsReceived.size(), 1u);
  EXPECT_EQ(list.friendRequestsReceived[0].type, Quarn::GameServer::SocialRelationship::FriendRequestReceived);
  // Copied out because the list is parsed into again after the request has been accepted.
  const std::string requestId = list.friendRequestsReceived[0].requestId;
  EXPECT_TRUE(Call([&](auto s, auto e) { GameClientApi::AcceptFriendRequest(requestId, b, s, e); }));
  friends = Call([&](auto s, auto e) { GameClientApi::GetSocialFriends(b, s, e); });
  ASSERT_TRUE(friends && Platform::Json::FromJson(*friends, list, Platform::Json::Flavour::General));
  ASSERT_EQ(list.gameFriends.size(), 1u);
  EXPECT_EQ(list.gameFriends[0].userIdentity.Id->Oid, a);
  // The level comes from the profile that a pushed earlier, so the friends list reflects current
  // data.
  EXPECT_EQ(list.gameFriends[0].level, 9);

  Quarn::GameServer::SendCardCollectionRequest card{b, a, {4, 1}, Quarn::GameServer::DateTime::FromCivil(2026, 3, 1)};
  EXPECT_TRUE(Call([&](auto s, auto e) { GameClientApi::SendCardCollection(card, s, e); }));

  const auto board = Call([&](auto s, auto e) { GameClientApi::GetGlobalLeaderboards(PACKAGE, "FI", s, e); });
  Quarn::GameServer::LeaderboardResponse leaderboard;
  ASSERT_TRUE(board && Platform::Json::FromJson(*board, leaderboard, Platform::Json::Flavour::General));
  // Asking for a country does not shrink the global list: both profiles are in it, with a first at
  // level 9 ahead of b at the default of 1, while the country count is 1 because only a has "FI".
  ASSERT_EQ(leaderboard.globalLeaderboard.size(), 2u);
  EXPECT_EQ(leaderboard.globalLeaderboard[0].userId, a);
  EXPECT_EQ(leaderboard.countryCount, 1);

  // The card went from b to a, so a has to be logged in to fetch and claim it.
  LogIn(a);
  auto cards = Call([&](auto s, auto e) { GameClientApi::GetReceivedCollections(a, false, s, e); });
  Quarn::GameServer::ReceivedCollectionsResponse received;
  ASSERT_TRUE(cards && Platform::Json::FromJson(*cards, received, Platform::Json::Flavour::General));
  ASSERT_EQ(received.Collections.size(), 1u);
  EXPECT_EQ(received.Collections[0].CardData.Id, 4);
  EXPECT_EQ(received.Collections[0].ExpiryDate->ToIso(), "2026-03-01T00:00:00");
  const std::string transaction = received.Collections[0].TransactionId;
  EXPECT_TRUE(Call([&](auto s, auto e) { GameClientApi::ClaimCardCollection({transaction, a}, s, e); }));
  // The same request now returns nothing, because the flag is false and the only card has been
  // claimed.
  cards = Call([&](auto s, auto e) { GameClientApi::GetReceivedCollections(a, false, s, e); });
  ASSERT_TRUE(cards && Platform::Json::FromJson(*cards, received, Platform::Json::Flavour::General));
  EXPECT_TRUE(received.Collections.empty());

  // A restart on the same file keeps the profiles.
  local.reset();
  // The old server is destroyed before the new one is built. Assigning directly would construct
  // the second while the first still had the database open. The profile is then read from the
  // store itself, so no login or token from before the restart plays a part.
  local = std::make_unique<LocalGameServer>(options);
  ASSERT_TRUE(local->Start(&error)) << error;
  GameServerTool::Profile again = *local->Store().FindById(PACKAGE, a);
  EXPECT_EQ(again.level, 9);
  EXPECT_EQ(again.deviceId, "A");
}

}  // namespace
