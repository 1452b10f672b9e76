// The cloud-profile component against the local game server on the stepped clock: the start with and without
// a stored id, the wait for the attribution id, one find-or-create for overlapping fetches, the identity,
// applying a server copy, pushes and the attribution id on them, the guarded calls and their error lines,
// the card period, the console category, and answers that arrive after the component is gone.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Node.h"
#include "Engine/Core/Runtime.h"
#include "Platform/Format.h"
#include "Platform/Storage/Prefs.h"
#include "Platform/Time/WallClock.h"
#include "Quarn/GameServer/GameServerBase.h"
#include "Quarn/GameServer/GameServerDebugger.h"
#include "Quarn/GameServer/GameServerSetting.h"
#include "Quarn/GameServer/SecurePrefs.h"
#include "Quarn/QuarnTest.h"
#include "ServerPump.h"
#include "tools/gameserver/LocalGameServer.h"

namespace GameServerBaseTests {

using Quarn::GameServer::SimpleUserData;

// A game's profile component whose local data the test sets.
class Profile : public Quarn::GameServer::GameServerBase<SimpleUserData> {
 public:
  // The game's current level as a test sets it. The component reads it through GetCurrentLevel,
  // and the tests compare it with the level of a server copy.
  int level = 0;
  // Empty stands for an attribution id that has not come yet. Tests assign it in the middle of a
  // wait to let the fetch go on.
  std::string adid;
  std::vector<int> offered;  // levels of the server copies handed to the game

  // The document holds one custom entry and neither a level nor an attribution id. Where a sent
  // body has those, the component filled them in: a push at level 5 carries "Level" 5 though
  // nothing here sets it.
  SimpleUserData GetLocalUserData() override {
    SimpleUserData document;
    document.AddCustomData("local", "yes");
    return document;
  }
  // Records the level and leaves the member level as it was, so taking a server copy does not
  // change what the next comparison or push sees as the local level.
  void HandleGetNewUserData(SimpleUserData userData) override { offered.push_back(userData.Level); }
  int GetCurrentLevel() override { return level; }
  Quarn::GameServer::PlayerInfo GetPlayerInfo() override {
    Quarn::GameServer::PlayerInfo card;
    card.Name = "Tester";
    return card;
  }
  std::string GetAttributionId() override { return adid; }
  void ResetLocalData() override {}

  using GameServerBase::serverUserId;
};

}  // namespace GameServerBaseTests

namespace {

using GameServerBaseTests::Profile;
using GameServerTool::Fault;
using GameServerTool::LocalGameServer;
using Platform::LogKind;
using Quarn::GameServer::GameServerCore;
using Quarn::GameServer::SimpleUserData;

// Goes both into the client's setting and into the profiles put on the server. The two must agree,
// or lookups by package would miss the seeded profiles.
constexpr const char* PACKAGE = "com.tolpa.test";
// SignIn stores its tokens through SecurePrefs, which disables itself on keys of the wrong length.
// Hence 64 hex digits of key material and a 24-character legacy key.
constexpr const char* KEYS = R"({"keyMaterial": "9982185511767f551b3cc8539a05cf313f3c7ee6581382b3ec6c85c81c3bc447",
  "legacyKey": "WglBUeiwYadGVvbnz0qX1cBI", "legacyIV": "TcRHK6jVMK1p8m8U"})";
constexpr const char* ADID = "0123456789abcdef0123456789abcdef";

class GameServerBaseTest : public QuarnTests::QuarnTest {
 protected:
  // The order counts: the server has to be running before its base URL can go into the setting,
  // and both settings have to be written before the client API is initialised.
  void SetUp() override {
    QuarnTest::SetUp();
    WriteSetting("SecurePrefsSetting", KEYS);
    ASSERT_TRUE(server.Start(&error)) << error;
    WriteSetting("GameServerSetting", Platform::Format(R"({{"serverUrl": "{0}", "packageName": "{1}", "apiVersion": "3.0"}})",
                                                       server.BaseUrl(), PACKAGE));
    Quarn::GameServer::GameClientApi::InitGameClientApi();
  }

  // The component, created with the given attribution id and level and started on the next frame.
  Profile* Create(std::string adid = ADID, int level = 0, bool autoFetch = true) {
    // The fields are set between AddComponent and the first Step because the start runs in that
    // step. Set later, the attribution id and the auto-fetch flag would miss the start's own
    // fetch. The node owns the component, so the returned pointer is good until the node is
    // destroyed.
    Profile* profile = Engine::Node::Create("GameServer")->AddComponent<Profile>();
    profile->adid = std::move(adid);
    profile->level = level;
    profile->autoFetchUserProfile = autoFetch;
    Step();
    return profile;
  }
  // A profile on the server, as an earlier install left it.
  GameServerTool::Profile ServerProfile(int level, const std::string& attributionId = "other") {
    // Level and attribution id are written twice, as fields the server looks up and as part of the
    // document it answers with, and must match. The default id "other" keeps a profile from being
    // found by ADID.
    GameServerTool::Profile profile;
    profile.package = PACKAGE;
    profile.attributionId = attributionId;
    profile.level = level;
    profile.document = {{"Level", level}, {"AttributionId", attributionId}, {"GameDatas", {{"g", level}}}};
    // An EXPECT, since gtest's ASSERT macros return without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(server.Store().Create(profile));
    return profile;
  }
  // Stores the identity, as an earlier run would have left it.
  static void StoreUserId(const std::string& id) { Platform::Prefs::Store().SetString(GameServerCore::PREFS_USER_ID, id); }
  // Stores tokens the server issued for the user, as a login would.
  void SignIn(const std::string& userId) {
    // The tokens go through SecurePrefs, as the client expects them encrypted. LoadTokens has to
    // follow the writes, because the client was initialised before these entries existed.
    const auto tokens = server.IssueTokens(userId);
    Quarn::GameServer::SecurePrefs::SetString(Quarn::GameServer::GameClientApi::PREFS_ACCESS_TOKEN, tokens.first);
    Quarn::GameServer::SecurePrefs::SetString(Quarn::GameServer::GameClientApi::PREFS_REFRESH_TOKEN, tokens.second);
    Quarn::GameServer::GameClientApi::LoadTokens();
  }
  // A case of a table from scratch: no component, nothing stored, no faults, no requests.
  void Fresh(Profile* previous) {
    // The old component goes first, while its listeners can still do no harm: they capture locals
    // of a round that has ended, and no frame runs before this. The first round passes null.
    if (previous) Engine::DestroyImmediate(previous->GetNode());
    Platform::Prefs::Store().DeleteAll();
    // Reloading after DeleteAll makes the client drop the tokens it still holds in memory. The
    // server's profiles are not removed here, so rounds that look one up need an attribution id of
    // their own.
    Quarn::GameServer::GameClientApi::LoadTokens();
    server.ClearFaults();
    server.ClearRequests();
  }
  static std::string Stored(const char* key) { return Platform::Prefs::Store().GetString(key, "<none>"); }

  // Steps frames until the condition holds and returns false if it does not in time. Answers are
  // handled on frames, so a test that waited without stepping would see none.
  bool PumpUntil(const std::function<bool()>& done, double seconds = 10) {
    return TestSupport::PumpUntil([this] { Step(); }, done, seconds);
  }
  // Used before checking that something did not happen, so that a late request or callback has had
  // its chance to show up.
  void Settle() { TestSupport::Settle([this] { Step(); }); }
  // Counts the requests recorded since the last ClearRequests, whatever their answer was: a push
  // refused with 401 and then repeated counts as two. The part may match anywhere in the target.
  int Sent(const std::string& method, const std::string& part) {
    int count = 0;
    for (const auto& request : server.Requests()) count += request.method == method && request.target.find(part) != std::string::npos;
    return count;
  }
  // Bodies come in the order the server recorded the requests. The parse result is dereferenced
  // unchecked, so this is for pushes whose body is valid JSON.
  std::vector<Platform::Json::Value> PushedBodies() {
    std::vector<Platform::Json::Value> bodies;
    for (const auto& request : server.Requests()) {
      if (request.target.find("/update/") != std::string::npos) bodies.push_back(*Platform::Json::Parse(request.body));
    }
    return bodies;
  }

  std::string error;
  LocalGameServer server;
};

// With an empty attribution id, a find-or-create could not go out, so a fetch that succeeds must
// have gone by the stored id. The server's level 5 is above the local 2, which is why the copy is
// also handed to the game.
TEST_F(GameServerBaseTest, AStoredUserIdIsFetchedAtOnceWithoutWaitingForTheAttributionId) {
  const auto stored = ServerProfile(5);
  StoreUserId(stored.id);
  SignIn(stored.id);
  Platform::Prefs::Store().SetString(GameServerCore::PREFS_ALIAS, "old-alias");
  int fetched = 0;
  Profile* profile = Create("", 2);
  // Added after the start has run, yet in time: the answer is handled on a later frame, during the
  // pumping below.
  profile->OnUserDataFetched.Add([&](const SimpleUserData& copy) { fetched = copy.Level; });
  EXPECT_EQ(profile->UserId(), stored.id);
  EXPECT_EQ(profile->Alias(), "old-alias");
  ASSERT_TRUE(PumpUntil([&] { return !profile->offered.empty(); }));
  EXPECT_EQ(profile->offered, std::vector<int>{5});
  EXPECT_EQ(fetched, 5);
  EXPECT_EQ(Sent("GET", "/user-profile/" + stored.id), 1);
  EXPECT_EQ(Sent("POST", "/get-profile/"), 0);
  EXPECT_EQ(profile->Alias(), stored.alias);  // the answer's identity replaced the stored one
  EXPECT_EQ(Stored(GameServerCore::PREFS_ALIAS), stored.alias);
  EXPECT_FALSE(profile->IsHaveSocialData());
}

// Auto-fetch is off, so the one fetch made here starts the count. At 19.5 s it is still waiting;
// at 21.5 s it has given up, and its callback has run although nothing was fetched.
TEST_F(GameServerBaseTest, WithoutAnAttributionIdWithinTwentySecondsThePendingCallbackRunsAndNothingIsSent) {
  Profile* profile = Create("", 0, false);
  int done = 0;
  profile->FetchUserProfile([&] { ++done; });
  StepSeconds(19.5);
  EXPECT_EQ(done, 0);
  StepSeconds(2);
  EXPECT_EQ(done, 1);
  Settle();
  EXPECT_TRUE(server.Requests().empty());
  // Game time: a paused game does not give up.
  profile->FetchUserProfile([&] { ++done; });
  // With the time scale at 0 the 30 s stepped add no game time. Were the limit measured on real
  // time, the second fetch would have given up here and done would be 2.
  Engine::Time::SetTimeScale(0);
  StepSeconds(30);
  EXPECT_EQ(done, 1);
  Engine::Time::SetTimeScale(1);
  // The id read before a wait is the one tested after it: an id that comes is taken within a second.
  StepSeconds(5);
  profile->adid = ADID;
  // 5 s and 2.1 s make 7.1 s of game time, far below the twenty, so the callback that follows
  // comes from the fetch and not from giving up. The single POST confirms it.
  StepSeconds(2.1);
  ASSERT_TRUE(PumpUntil([&] { return done == 2; }));
  EXPECT_EQ(Sent("POST", "/get-profile/"), 1);
}

// Auto-fetch is off so that both listeners are in place before the first request. With no stored
// id the component sends its local document to find-or-create, and 201 marks the profile as
// created.
TEST_F(GameServerBaseTest, AFreshInstallCreatesItsProfileAndTakesOnlyTheIdentity) {
  int idChanges = 0, done = 0;
  Profile* profile = Create(ADID, 0, false);
  profile->OnIdChange.Add([&] { ++idChanges; });
  profile->FetchUserProfile([&] { ++done; });
  ASSERT_TRUE(PumpUntil([&] { return done == 1; }));
  const auto requests = server.Requests();
  // Checked with ASSERT because the lines below index the first request.
  ASSERT_EQ(requests.size(), 1u);
  const auto body = *Platform::Json::Parse(requests[0].body);
  EXPECT_EQ(body["AttributionId"], ADID);
  EXPECT_EQ(body["Level"], 0);
  EXPECT_EQ(body["PlayerInfo"]["Name"], "Tester");
  // The custom entry from GetLocalUserData arrives under "AdditionalData", apart from the level
  // and the player card, which the component adds itself.
  EXPECT_EQ(body["AdditionalData"]["local"], "yes");
  EXPECT_EQ(requests[0].status, 201);
  const auto created = server.Store().FindBy(PACKAGE, "attribution_id", ADID);
  ASSERT_TRUE(created);
  EXPECT_EQ(profile->UserId(), created->id);
  EXPECT_EQ(Stored(GameServerCore::PREFS_USER_ID), created->id);
  EXPECT_EQ(Stored(GameServerCore::PREFS_ALIAS), created->alias);
  EXPECT_EQ(idChanges, 1);
  // The new profile has level 0, no higher than the local 0, so there is nothing to hand to the
  // game. Only the id and the alias are taken from the answer.
  EXPECT_TRUE(profile->offered.empty());
}

// Three fetches overlap: the start's own, then first, then second. The empty attribution id keeps
// them all waiting until it is set, and a single POST then serves them.
TEST_F(GameServerBaseTest, OverlappingFetchesWithoutAnIdShareOneFindOrCreate) {
  Profile* profile = Create("", 0, true);  // the start fetches too
  int first = 0, second = 0;
  profile->FetchUserProfile([&] { ++first; });
  StepSeconds(1.5);
  profile->FetchUserProfile([&] { ++second; });  // the latest caller's callback runs
  profile->adid = ADID;
  ASSERT_TRUE(PumpUntil([&] { return second == 1; }));
  Settle();
  // Each fetch replaces the pending callback instead of queueing behind it, so first is dropped
  // for good. Code that needs its callback must not start a second fetch meanwhile.
  EXPECT_EQ(first, 0);
  EXPECT_EQ(Sent("POST", "/get-profile/"), 1);
  // Two find-or-creates racing for one attribution id could leave two profiles, so the server's
  // side is counted as well as the requests.
  EXPECT_EQ(server.Store().AllProfiles(PACKAGE).size(), 1u);
  // Once the id is known, a fetch goes by it.
  profile->FetchUserProfile({});
  ASSERT_TRUE(PumpUntil([&] { return Sent("GET", "/user-profile/") == 1; }));
}

// The comparison is strict: 3 against 7 hands the copy over, while 7 against 7 and 9 against 7
// keep the local data. The fetch's callback runs in all three cases.
TEST_F(GameServerBaseTest, AFoundProfileIsAppliedOnlyWhenItsLevelIsHigher) {
  struct Case {
    int local, server;
    bool offered;
  };
  Profile* profile = nullptr;
  int round = 0;
  for (const Case c : {Case{3, 7, true}, Case{7, 7, false}, Case{9, 7, false}}) {
    Fresh(profile);
    // Fresh leaves earlier profiles on the server, so each round appends its number to the id.
    // With one shared id, round two could find the profile of round one.
    const std::string adid = ADID + std::to_string(++round);
    const auto found = ServerProfile(c.server, adid);
    int idChanges = 0, fetched = 0, done = 0;
    profile = Create(adid, c.local, false);
    profile->OnIdChange.Add([&] { ++idChanges; });
    profile->OnUserDataFetched.Add([&](const SimpleUserData&) { ++fetched; });
    profile->FetchUserProfile([&] { ++done; });
    ASSERT_TRUE(PumpUntil([&] { return done == 1; }));
    EXPECT_EQ(profile->offered.size(), c.offered ? 1u : 0u) << c.local << " vs " << c.server;
    EXPECT_EQ(fetched, c.offered ? 1 : 0) << c.local << " vs " << c.server;
    // Whether applied or not, the identity is read and stored.
    EXPECT_EQ(profile->UserId(), found.id);
    EXPECT_EQ(Stored(GameServerCore::PREFS_USER_ID), found.id);
    EXPECT_EQ(idChanges, 1);
  }
}

// The stored id makes the start fetch by GET, and the fault answers it with a profile of another
// id. Its level 1 is below the local 4, so the identity changes although the data is not applied.
TEST_F(GameServerBaseTest, AnAnswerWithAnotherIdReplacesTheStoredOneWithAnErrorLine) {
  StoreUserId("aaaaaaaaaaaaaaaaaaaaaaaa");
  const auto other = ServerProfile(1);
  server.AddFault(Fault().On("GET", "/user-profile/").Answer(200).Body(other.ToJson().dump()));
  Profile* profile = Create(ADID, 4);
  ASSERT_TRUE(PumpUntil([&] { return profile->UserId() == other.id; }));
  EXPECT_TRUE(log.Has(LogKind::Error, "Error 2 UserId !"));
  EXPECT_EQ(Stored(GameServerCore::PREFS_USER_ID), other.id);
}

// Each body arrives with status 200, so the request itself succeeds and only the reading fails.
// The callback still runs, and neither the identity nor the data may be taken in part.
TEST_F(GameServerBaseTest, AnUnreadableProfileIsIgnoredWhole) {
  struct Case {
    const char* body;
    const char* line;
  };
  // The second and third bodies have a readable "_id" but a bad field elsewhere, and the fourth
  // has a usable alias and level but no "_id". Taking over what does read would change the user id
  // or store the alias "x". Where a level reads as 12, it is above the local 4, so a copy let
  // through would be offered.
  const Case cases[] = {
      {"not json {", "Failed to parse user data: "},
      {R"({"_id": {"$oid": "bbbbbbbbbbbbbbbbbbbbbbbb"}, "Level": "twelve"})", "Failed to parse user data: Level: expected an integer"},
      {R"({"_id": {"$oid": "bbbbbbbbbbbbbbbbbbbbbbbb"}, "Level": 12, "GameDatas": [1]})", "Failed to parse user data: GameDatas"},
      {R"({"Alias": "x", "Level": 12})", "Failed to parse user ID: the answer has no \"_id\" object"},
      {"[1, 2]", "Failed to parse user ID: expected an object, got an array"},
  };
  Profile* profile = nullptr;
  for (const Case& c : cases) {
    Fresh(profile);
    // Gives the fetch an id to go by, so it is a GET that meets the fault, and gives the checks a
    // former identity to compare with.
    StoreUserId("aaaaaaaaaaaaaaaaaaaaaaaa");
    server.AddFault(Fault().On("GET", "/user-profile/").Answer(200).Body(c.body));
    int done = 0;
    profile = Create(ADID, 4, false);
    profile->FetchUserProfile([&] { ++done; });
    ASSERT_TRUE(PumpUntil([&] { return done == 1; })) << c.body;
    EXPECT_TRUE(profile->offered.empty()) << c.body;
    EXPECT_EQ(profile->UserId(), "aaaaaaaaaaaaaaaaaaaaaaaa") << c.body;
    EXPECT_EQ(Stored(GameServerCore::PREFS_ALIAS), "<none>") << c.body;
    EXPECT_TRUE(log.Has(LogKind::Error, c.line)) << c.body;
    // Nothing was held as a server copy: the next push carries no attribution id.
    profile->PushUserProfile();
    ASSERT_TRUE(PumpUntil([&] { return Sent("POST", "/update/") == 1; })) << c.body;
    // The empty value tells the cases apart: a held copy without an attribution id would make this
    // push carry ADID, as the second push of the alternating test does.
    EXPECT_EQ(PushedBodies().at(0)["AttributionId"], "") << c.body;
  }
}

// Whether a push carries the attribution id depends on the copy held. ADID held gives "", the
// pushed document with "" is then held and gives ADID, and that one held gives "" again.
TEST_F(GameServerBaseTest, PushesAlternateTheAttributionIdAfterAServerCopyWithOne) {
  // The levels are equal, 2 and 2, so the copy is not handed to the game. It is held all the same,
  // and the first push is decided by it.
  const auto found = ServerProfile(2, ADID);
  Profile* profile = Create(ADID, 2, false);
  int done = 0, pushed = 0;
  profile->OnUserDataPushed.Add([&](const SimpleUserData& document) { pushed = document.Level; });
  profile->FetchUserProfile([&] { ++done; });
  ASSERT_TRUE(PumpUntil([&] { return done == 1; }));
  // Tokens have to be in place before the pushes: one that first needs a login does not report its
  // success, and the loop below waits for that report.
  SignIn(found.id);
  for (int level = 3; level <= 5; ++level) {
    profile->level = level;
    profile->PushUserProfile();
    // Waiting for each report keeps the pushes in sequence. The next push depends on the document
    // that the previous one left as the held copy.
    ASSERT_TRUE(PumpUntil([&] { return pushed == level; }));
  }
  const auto bodies = PushedBodies();
  ASSERT_EQ(bodies.size(), 3u);
  // The copy held has an attribution id: the upload carries none; then the pushed document is held.
  EXPECT_EQ(bodies[0]["AttributionId"], "");
  EXPECT_EQ(bodies[1]["AttributionId"], ADID);
  EXPECT_EQ(bodies[2]["AttributionId"], "");
  EXPECT_EQ(bodies[2]["Level"], 5);
  EXPECT_EQ(bodies[2]["DeviceId"], profile->GetDeviceId());
  // The last push carried an empty attribution id, so the server must not let an empty value
  // overwrite the one it has.
  EXPECT_EQ(server.Store().FindById(PACKAGE, found.id)->attributionId, ADID) << "the server keeps the id it found";
}

// Two guards in turn: without a user id a push stops with an error, and with a held copy of a
// higher level it stops with a warning. Neither reports a push, and the server's level stays 9.
TEST_F(GameServerBaseTest, APushWithoutAnIdOrBehindTheServersCopySendsNothing) {
  Profile* profile = Create("", 0, false);
  int pushed = 0;
  profile->OnUserDataPushed.Add([&](const SimpleUserData&) { ++pushed; });
  profile->PushUserProfile();
  EXPECT_TRUE(log.Has(LogKind::Error, "Cannot push user profile: User ID is empty"));
  // A server copy that was read but not applied (the game kept its data) is not pushed over.
  const auto found = ServerProfile(9, ADID);
  profile->adid = ADID;
  profile->level = 4;
  int done = 0;
  // The fetch finds the profile by ADID and takes its id, so the next push passes the first guard.
  // Level 9 against the local 4 then stops it at the second.
  profile->FetchUserProfile([&] { ++done; });
  ASSERT_TRUE(PumpUntil([&] { return done == 1; }));
  profile->PushUserProfile();
  Settle();
  EXPECT_TRUE(log.Has(LogKind::Warning, "Cannot push user profile: the server's copy is ahead (level 9, local level 4)"));
  EXPECT_EQ(Sent("POST", "/update/"), 0);
  EXPECT_EQ(pushed, 0);
  EXPECT_EQ(server.Store().FindById(PACKAGE, found.id)->level, 9);
}

// Nothing was fetched, so no server copy is held that could stop the push. The first attempt gets
// 401 and writes the error line; the repeated one lands, which the server's level going from 1 to
// 3 shows.
TEST_F(GameServerBaseTest, APushThatNeededTheLoginRetryLandsWithoutReportingItsSuccess) {
  const auto found = ServerProfile(1, ADID);
  StoreUserId(found.id);
  Profile* profile = Create(ADID, 3, false);
  int pushed = 0;
  profile->OnUserDataPushed.Add([&](const SimpleUserData&) { ++pushed; });
  profile->PushUserProfile();  // no tokens yet: 401, login, the push once more
  ASSERT_TRUE(PumpUntil([&] { return Sent("POST", "/update/") == 2; }));
  // Gives a late success report time to arrive, so that a count of 0 means it was not sent.
  Settle();
  EXPECT_EQ(server.Store().FindById(PACKAGE, found.id)->level, 3);
  EXPECT_EQ(pushed, 0);
  EXPECT_TRUE(log.Has(LogKind::Error, "Failed to push user profile: Unauthorized HTTP/1.1 401 Unauthorized"));
}

// Goes from calls without any id, through successful ones, to failing ones. The two profiles
// differ in level, 3 and 8, so the level received tells whose profile was answered.
TEST_F(GameServerBaseTest, TheProfileCallsAskForTheRightIdAndReportEveryFailure) {
  const auto mine = ServerProfile(3, ADID);
  const auto theirs = ServerProfile(8);
  std::vector<std::string> notes;
  // Builds a callback that appends its label, so one list records which failure callbacks ran. It
  // refers to notes, which must therefore outlive the callbacks.
  const auto note = [&](std::string what) { return Quarn::Action<>([&notes, what] { notes.push_back(what); }); };
  Profile* profile = Create(ADID, 0, false);
  // Neither a given nor a stored id: onFailed at once, no line, nothing sent.
  profile->GetUserProfile("", {}, note("no id"));
  // No frame has been stepped since the call, so the callback must have run inside it and not
  // through a later answer.
  EXPECT_EQ(notes, std::vector<std::string>{"no id"});
  profile->DeleteUserProfile({}, note("delete without id"));
  EXPECT_EQ(notes.back(), "delete without id");
  EXPECT_TRUE(log.Has(LogKind::Error, "Cannot delete user profile: User ID is empty"));
  profile->FindProfileByAlias("", {}, note("no alias"));
  EXPECT_TRUE(log.Has(LogKind::Error, "Cannot find profile by alias: Alias is empty"));
  Settle();
  EXPECT_TRUE(server.Requests().empty());

  int done = 0;
  // Gives the component an identity: the find-or-create matches ADID and so takes mine, not
  // theirs, which was stored under "other".
  profile->FetchUserProfile([&] { ++done; });
  ASSERT_TRUE(PumpUntil([&] { return done == 1; }));
  SignIn(mine.id);
  server.ClearRequests();
  std::vector<int> levels;
  const Quarn::Action<const SimpleUserData&> level = [&](const SimpleUserData& copy) { levels.push_back(copy.Level); };
  profile->GetUserProfile(theirs.id, level, note("theirs failed"));
  ASSERT_TRUE(PumpUntil([&] { return levels.size() == 1; }));
  // An empty id means the component's own. Each call is waited for before the next, which fixes
  // the order of levels as 8, then 3.
  profile->GetUserProfile("", level, note("mine failed"));
  ASSERT_TRUE(PumpUntil([&] { return levels.size() == 2; }));
  EXPECT_EQ(levels, (std::vector<int>{8, 3}));
  EXPECT_EQ(Sent("GET", "/user-profile/" + theirs.id), 1);
  EXPECT_EQ(Sent("GET", "/user-profile/" + mine.id), 1);
  profile->FindProfileByAlias(theirs.alias, level, note("alias failed"));
  ASSERT_TRUE(PumpUntil([&] { return levels.size() == 3; }));
  EXPECT_EQ(levels.back(), 8);

  // An answer that does not read is a failure, never a success without a record.
  notes.clear();
  // Times(2) covers both calls below, as the lookup by alias also goes to a "/user-profile/"
  // target.
  server.AddFault(Fault().On("GET", "/user-profile/").Answer(200).Body("<html>").Times(2));
  profile->GetUserProfile("", level, note("unreadable profile"));
  profile->FindProfileByAlias(theirs.alias, level, note("unreadable alias"));
  ASSERT_TRUE(PumpUntil([&] { return notes.size() == 2; }));
  server.AddFault(Fault().On("DELETE", "/by-user-id/").Answer(500));
  profile->DeleteUserProfile({}, note("delete failed"));
  server.AddFault(Fault().On("GET", "/alias/").Answer(404));
  profile->FindProfileByAlias("zz", level, note("alias not found"));
  // Only the count is awaited. The failed delete and the failed alias lookup are both in flight,
  // and no order between them is promised.
  ASSERT_TRUE(PumpUntil([&] { return notes.size() == 4; }));
  EXPECT_EQ(levels.size(), 3u);
  EXPECT_TRUE(log.Has(LogKind::Error, "Failed to deserialize user profile: "));
  EXPECT_TRUE(log.Has(LogKind::Error, "Failed to deserialize user data from alias: "));
  EXPECT_TRUE(log.Has(LogKind::Error, "Failed to delete user profile: HTTP/1.1 500 Internal Server Error InternalServerError"));
  EXPECT_TRUE(log.Has(LogKind::Error, "Failed to get user profile by alias 'zz': HTTP/1.1 404 Not Found NotFound"));
  // A failed delete must not clear the identity, or the player would lose the link to a profile
  // that still exists on the server.
  EXPECT_EQ(profile->UserId(), mine.id) << "the stored identity is kept";
}

// The guards run inside the call, before a request is made, so each line and callback is checked
// without stepping a frame. The cases share one component and depend on their order.
TEST_F(GameServerBaseTest, TheGuardsOfTheSocialCallsWriteTheirLineAndSendNothing) {
  Profile* profile = Create("", 0, false);
  const std::vector<std::string> empty;
  struct Case {
    std::function<void(Profile&, Quarn::Action<>)> call;
    const char* line;
    // Some guards run onError and others just write their line. A caller of the friend calls
    // therefore hears nothing back when an id is empty.
    bool runsOnError;
  };
  // The first cases need an empty user id. The later case that sets serverUserId to "u" leaves it
  // set for those after it, which then reach their second guard, so new cases for an empty user id
  // belong above it. A null list and an empty one give the same line.
  const Case cases[] = {
      {[](Profile& p, auto e) { p.WinLevel({"u", 1}, {}, e); }, "Cannot win level: User ID is empty", true},
      {[](Profile& p, auto e) { p.GetSocialData({}, e); }, "Cannot get social data: User ID is empty", true},
      {[&](Profile& p, auto e) { p.GetSocialDataByUserIds(&empty, {}, e); }, "Cannot get social data by user ids: list is empty", true},
      {[](Profile& p, auto e) { p.GetSocialDataByUserIds(nullptr, {}, e); }, "Cannot get social data by user ids: list is empty", true},
      {[](Profile& p, auto e) { p.GetSocialDataByAlias("", {}, e); }, "Cannot get social data by alias: Alias is empty", true},
      {[](Profile& p, auto e) { p.PushFetchedFacebookFriendList(nullptr, {}, e); },
       "Cannot push user Facebook Friend List: User ID is empty", false},
      {[](Profile& p, auto e) { p.GetUserFriends({}, e); }, "Cannot get user Friend List: User ID is empty", false},
      {[](Profile& p, auto e) { p.RemoveFriendInServer("f", {}, e); }, "Cannot Remove Friend: User ID is empty", false},
      {[](Profile& p, auto e) { p.CancelFriendRequestInServer("r", {}, e); }, "Cannot Cancel Friend Request: User ID is empty", false},
      {[](Profile& p, auto e) { p.AcceptFriendRequestInServer("r", {}, e); }, "Cannot Accept Friend Request: User ID is empty", false},
      {[](Profile& p, auto e) { p.SendFriendRequestInServer("f", {}, e); }, "Cannot Send Friend Request: User ID is empty", false},
      {[](Profile& p, auto e) { p.GetGlobalLeaderboards("", {}, e); }, "Cannot get global leaderboards: Package name is empty", true},
      // With a user id, the second guards.
      {[](Profile& p, auto e) { p.serverUserId = "u"; p.PushFetchedFacebookFriendList(nullptr, {}, e); },
       "Cannot push user Facebook Friend List: Facebook ID is empty", false},
      {[](Profile& p, auto e) { p.RemoveFriendInServer("", {}, e); }, "Cannot Remove Friend: Friend ID is empty", false},
      {[](Profile& p, auto e) { p.CancelFriendRequestInServer("", {}, e); }, "Cannot Cancel Friend Request: Request ID is empty", false},
      {[](Profile& p, auto e) { p.AcceptFriendRequestInServer("", {}, e); }, "Cannot Accept Friend Request: Request ID is empty", false},
      {[](Profile& p, auto e) { p.SendFriendRequestInServer("", {}, e); }, "Cannot Send Friend Request: Friend ID is empty", false},
  };
  for (const Case& c : cases) {
    int errors = 0;
    c.call(*profile, [&] { ++errors; });
    EXPECT_TRUE(log.Has(LogKind::Error, c.line)) << c.line;
    EXPECT_EQ(errors, c.runsOnError ? 1 : 0) << c.line;
  }
  Settle();
  EXPECT_TRUE(server.Requests().empty());
}

// The user id "u" gets the calls past their guards, so the error comes from the answer. It need
// not exist on the server, since the fault answers in its place.
TEST_F(GameServerBaseTest, FailedSocialAndCardCallsNameTheirErrorAndStatus) {
  Profile* profile = Create("", 0, false);
  profile->serverUserId = "u";
  int errors = 0;
  const Quarn::Action<> onError = [&] { ++errors; };
  // Passed by pointer, so it is declared outside the cases and outlives the calls.
  const std::vector<std::string> ids{"a"};
  struct Case {
    std::function<void()> call;
    const char* line;
  };
  const Case cases[] = {
      {[&] { profile->WinLevel({"u", 1}, {}, onError); }, "Failed to win level: "},
      {[&] { profile->GetSocialData({}, onError); }, "Failed to get social data: "},
      {[&] { profile->GetSocialDataByUserIds(&ids, {}, onError); }, "Failed to get social data by user ids: "},
      {[&] { profile->GetSocialDataByAlias("al", {}, onError); }, "Failed to get social data by alias 'al': "},
      {[&] { profile->GetUserFriends({}, onError); }, "Failed to get user Friend List: "},
      {[&] { profile->RemoveFriendInServer("f", {}, onError); }, "Failed to Remove Friend: "},
      {[&] { profile->CancelFriendRequestInServer("r", {}, onError); }, "Failed to Cancel Friend Request: "},
      {[&] { profile->AcceptFriendRequestInServer("r", {}, onError); }, "Failed to Accept Friend Request: "},
      {[&] { profile->SendFriendRequestInServer("f", {}, onError); }, "Failed to Send Friend Request: "},
      {[&] { profile->GetGlobalLeaderboards("pkg", {}, onError); }, "Failed to get global leaderboards: "},
      {[&] { profile->SendCardToFriend(2, 7, "f", {}, onError); }, "Failed to send card to friend: "},
      {[&] { profile->GetAllReceiveCard({}, onError); }, "Failed to fetch friend card: "},
      {[&] { profile->ConfirmClaimCard("t", {}, onError); }, "Failed to confirm claim card: "},
  };
  int expected = 0;
  for (const Case& c : cases) {
    // The fault names no method or target and so fits whichever call comes next. Waiting for the
    // error before the next case keeps every fault with its own call.
    server.AddFault(Fault().Answer(503));
    c.call();
    ++expected;
    ASSERT_TRUE(PumpUntil([&] { return errors == expected; })) << c.line;
    EXPECT_TRUE(log.Has(LogKind::Error, std::string(c.line) + "HTTP/1.1 503 Service Unavailable ServiceUnavailable")) << c.line;
  }
}

// Status 200 with a body that is not JSON must run onError and not onSuccess. Both requests may be
// in flight together, because each fault is bound to its own target.
TEST_F(GameServerBaseTest, UnreadableLeaderboardAndCardAnswersAreErrors) {
  Profile* profile = Create("", 0, false);
  profile->serverUserId = "u";
  int successes = 0, errors = 0;
  server.AddFault(Fault().On("GET", "/global-leaderboards").Answer(200).Body("not json"));
  profile->GetGlobalLeaderboards("pkg", [&](const Quarn::GameServer::LeaderboardResponse&) { ++successes; }, [&] { ++errors; });
  server.AddFault(Fault().On("GET", "/get-collections/").Answer(200).Body("not json"));
  profile->GetAllReceiveCard([&](const Quarn::GameServer::ReceivedCollectionsResponse&) { ++successes; }, [&] { ++errors; });
  ASSERT_TRUE(PumpUntil([&] { return errors == 2; }));
  EXPECT_EQ(successes, 0);
  EXPECT_TRUE(log.Has(LogKind::Error, "Failed to deserialize leaderboard data: "));
  EXPECT_TRUE(log.Has(LogKind::Error, "Failed to Deserialize Friend Card Data"));

  // A readable answer through the same call shows that it does deliver, so the errors above are
  // due to their bodies.
  server.AddFault(Fault().On("GET", "/get-collections/").Answer(200).Body(
      R"({"success": true, "collections": [{"transactionId": "t1", "cardData": {"id": 7, "setId": 2}}], "totalCount": 1})"));
  std::string transaction;
  profile->GetAllReceiveCard([&](const Quarn::GameServer::ReceivedCollectionsResponse& cards) {
    transaction = cards.Collections.at(0).TransactionId;
  }, {});
  ASSERT_TRUE(PumpUntil([&] { return !transaction.empty(); }));
  EXPECT_EQ(transaction, "t1");
}

// Periods begin in the odd months, and a card ends with the first day of the next one: January and
// February both give 1 March, October gives 1 November. November and December run over into 1
// January of the next year.
TEST_F(GameServerBaseTest, ASentCardExpiresWhenTheNextTwoMonthPeriodBegins) {
  struct Case {
    int year, month;
    const char* end;
  };
  const Case cases[] = {{2026, 1, "2026-03-01T00:00:00"}, {2026, 2, "2026-03-01T00:00:00"}, {2026, 3, "2026-05-01T00:00:00"},
                        {2026, 10, "2026-11-01T00:00:00"}, {2026, 11, "2027-01-01T00:00:00"},
                        {2026, 12, "2027-01-01T00:00:00"}};
  for (const Case& c : cases) EXPECT_EQ(GameServerCore::CollectionEndDate(c.year, c.month).ToIso(), c.end) << c.month;

  // 31 December 23:00 UTC with an offset of three hours is 02:00 on 1 January 2027 locally. Taken
  // from the local month, the end would be 2027-03-01; the UTC month gives the expected
  // 2027-01-01.
  Platform::WallClock::UseFake(Platform::WallTime{(Platform::DaysFromCivil(2026, 12, 31) * 86400 + 23 * 3600) *
                                                      Platform::WallTime::TICKS_PER_SECOND,
                                                  3 * 3600});  // already 1 January locally, still December in UTC
  Profile* profile = Create("", 0, false);
  profile->serverUserId = "u";
  server.AddFault(Fault().On("POST", "/send-card").Answer(200));
  int sent = 0;
  profile->SendCardToFriend(2, 7, "f", [&](const std::string&) { ++sent; }, {});
  ASSERT_TRUE(PumpUntil([&] { return sent == 1; }));
  // The body is compared as text, so the order of the keys is fixed too. The arguments 2 and 7
  // arrive as setId 2 and id 7.
  EXPECT_EQ(server.Requests().at(0).body,
            R"({"fromUserId":"u","toUserId":"f","cardData":{"id":7,"setId":2},"expiryDate":"2027-01-01T00:00:00"})");
}

// The category must also work before a component exists: its rows then have an empty value, which
// differs from no value at all, and no error line is written.
TEST_F(GameServerBaseTest, TheConsoleCategoryShowsTheIdentityOrEmptyRows) {
  Quarn::GameServer::GameServerDebugger category;
  EXPECT_EQ(category.Name(), "Game Server Debugger");
  EXPECT_TRUE(category.Buttons().empty());
  // Asks for the fields anew on each call, so the second check sees the component created in
  // between.
  const auto rows = [&] {
    std::vector<std::string> texts;
    for (const auto& field : category.Fields()) texts.push_back(field.Name + "=" + field.Value.value_or("<none>"));
    return texts;
  };
  EXPECT_EQ(rows(), (std::vector<std::string>{"Server User ID=", "Facebook ID=", "Alias="}));
  EXPECT_FALSE(log.Has(LogKind::Error, "is null!"));
  StoreUserId("cccccccccccccccccccccccc");
  Platform::Prefs::Store().SetString(GameServerCore::PREFS_FB_ID, "fb");
  Platform::Prefs::Store().SetString(GameServerCore::PREFS_ALIAS, "alias");
  // The identity entries are written before this, since the component takes them over when it
  // starts. Auto-fetch is off, so no answer can replace them.
  Profile* profile = Create("", 0, false);
  EXPECT_EQ(Quarn::GameServer::IGameServerInfo::Global(), profile);
  EXPECT_EQ(rows(), (std::vector<std::string>{"Server User ID=cccccccccccccccccccccccc", "Facebook ID=fb", "Alias=alias"}));
}

// Three requests are under way when the node is destroyed. Their answers must not reach the
// component or the callers' callbacks, and must leave no error line and no stored identity.
TEST_F(GameServerBaseTest, AnswersArrivingAfterTheComponentIsGoneAreDropped) {
  const auto found = ServerProfile(9, ADID);
  StoreUserId(found.id);
  // The delay holds back all three answers, so none can arrive before the component is gone.
  server.AddFault(Fault().Delay(300).Times(3));
  Profile* profile = Create(ADID, 1, false);
  int calls = 0;
  profile->OnIdChange.Add([&] { ++calls; });
  profile->OnUserDataPushed.Add([&](const SimpleUserData&) { ++calls; });
  profile->FetchUserProfile([&] { ++calls; });
  profile->GetSocialData([&](const std::string&) { ++calls; }, [&] { ++calls; });
  profile->GetUserProfile("", [&](const SimpleUserData&) { ++calls; }, [&] { ++calls; });
  Engine::Destroy(profile->GetNode());
  // Lets the requested destruction take effect. The profile pointer must not be used from here on.
  Step();
  // Makes sure the requests did reach the server; without it, zero calls could just mean that
  // nothing was sent.
  ASSERT_TRUE(PumpUntil([&] { return server.Requests().size() == 3; }));
  Settle();
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(log.Has(LogKind::Error, "Failed"));
  EXPECT_EQ(Platform::Prefs::Store().GetString(GameServerCore::PREFS_ALIAS), "") << "no identity was taken";
}

}  // namespace
