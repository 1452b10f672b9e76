// Cloud save end to end on the stepped clock: the save system, the application globals and the game's
// cloud-profile component against the local game server, over simulated runs on one preference store —
// a fresh install creates its profile, a server copy ahead is applied within the wait, local data ahead is
// pushed, a late copy is neither applied nor pushed over, unreadable copies change nothing, the server
// goes down and comes back, and two first fetches create one profile.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Component.h"
#include "Engine/Core/Node.h"
#include "GameStateTest.h"
#include "Platform/Device/DeviceInfo.h"
#include "Quarn/Attribution/IAttributionService.h"
#include "Quarn/GameServer/GameClientApi.h"
#include "Quarn/GameServer/GameServerSetting.h"
#include "ServerPump.h"
#include "TolpaArrow/Runtime/CoreSystem/GameServer.h"
#include "TolpaArrow/Runtime/CoreSystem/Global.h"
#include "tools/gameserver/LocalGameServer.h"

namespace CloudSaveTests {

// The attribution client: a device id once the test gives one.
class FakeAttribution : public Engine::Component, public Quarn::Attribution::IAttributionService {
 public:
  std::optional<std::string> adid;
  void TrackEvent(std::string_view) override {}
  std::optional<std::string> GetCampaign() const override { return std::nullopt; }
  std::optional<std::string> GetAdid() const override { return adid; }
  Quarn::Attribution::ECampaignType GetCampaignType() const override { return {}; }

 protected:
  void Awake() override { IAttributionService::Register(this); }
};

}  // namespace CloudSaveTests

namespace {

using CloudSaveTests::FakeAttribution;
using GameServerTool::Fault;
using GameServerTool::LocalGameServer;
using Platform::LogKind;
using TolpaArrow::GameServer;
using TolpaArrow::SaveType;

constexpr const char* PACKAGE = "com.tolpa.arrow";  // the packaged GameServerSetting's
constexpr const char* ADID = "0123456789abcdef0123456789abcdef";

class CloudSaveTest : public GameStateTests::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    StartServer();
  }
  void StartServer(int port = 0) {
    GameServerTool::ServerOptions options;
    options.port = port;
    options.database = folder / "server.sqlite";
    server = std::make_unique<LocalGameServer>(options);
    ASSERT_TRUE(server->Start(&error)) << error;
    url = server->BaseUrl();
  }

  // One start of the game: the attribution client, the game-server component and the globals, which load
  // the save data in the given mode; their starts run on the first frame.
  void Launch(std::optional<std::string> adid = ADID, SaveType mode = SaveType::Cloud) {
    Quarn::GameServer::GameServerSetting::SetServerUrlOverride(url);
    Quarn::GameServer::GameClientApi::InitGameClientApi();
    Saves().saveType = mode;
    attribution = Engine::Node::Create("Attribution")->AddComponent<FakeAttribution>();
    attribution->adid = std::move(adid);
    Engine::Node::Create("GameServer")->AddComponent<GameServer>();
    TolpaArrow::Global::Instance();
    Run();
  }
  // The next start of the game, an hour later on the same day; the server's journal starts afresh.
  void Relaunch(std::optional<std::string> adid = ADID, SaveType mode = SaveType::Cloud) {
    const Platform::WallTime later{clock->Now().utcTicks + 3600 * Platform::WallTime::TICKS_PER_SECOND,
                                   clock->Now().offsetSeconds};
    NextRun(later);
    if (server) server->ClearRequests();
    Launch(std::move(adid), mode);
  }
  // A first run that plays up to `level`, saves and pushes it, and leaves tokens and the identity stored.
  std::string FirstRunAt(int level) {
    Launch();
    EXPECT_TRUE(PumpUntil([] { return Saves().CloudLoaded(); }));
    Player().currentLevel = level;
    Saves().Save();
    EXPECT_TRUE(PumpUntil([&] { return ServerLevel() == level; }));
    return GameServer::Instance()->UserId();
  }

  void Run(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      clock->AdvanceSeconds(FRAME);
      Step();
    }
  }
  bool PumpUntil(const std::function<bool()>& done, double seconds = 10) {
    return TestSupport::PumpUntil([this] { Run(); }, done, seconds);
  }
  void Settle() { TestSupport::Settle([this] { Run(); }); }
  // Frames of game time as fast as the machine steps them: the server's answers do not keep pace.
  void RunGameSeconds(double seconds) { Run(static_cast<int>(seconds / FRAME + 0.5)); }

  // The only profile on the server.
  std::optional<GameServerTool::Profile> OnlyProfile() {
    const auto all = server->Store().AllProfiles(PACKAGE);
    if (all.size() != 1) return std::nullopt;
    return all[0];
  }
  int ServerLevel() {
    const auto profile = OnlyProfile();
    return profile ? profile->level : -1;
  }
  // Rewrites the stored profile as another device (or a later version of the game) would have left it.
  void SetServerProgress(int level, int sessionCount) {
    auto profile = *OnlyProfile();
    profile.level = level;
    profile.document["Level"] = level;
    auto& gameData = profile.document["GameDatas"]["gamedata"];
    gameData["currentLevel"] = level;
    gameData["dayAndSession"]["sessionCount"] = sessionCount;
    ASSERT_TRUE(server->Store().Update(profile));
  }
  int Sent(const std::string& method, const std::string& part) {
    int count = 0;
    for (const auto& request : server->Requests()) count += request.method == method && request.target.find(part) != std::string::npos;
    return count;
  }
  static int StoredLevel() {
    const auto player = StoredPlayer();
    return player ? (*player)["currentLevel"].get<int>() : -1;
  }

  std::string error, url;
  std::unique_ptr<LocalGameServer> server;
  FakeAttribution* attribution = nullptr;
};

TEST_F(CloudSaveTest, AFreshInstallCreatesItsProfileAndEverySaveAfterTheChoicePushesTheRecord) {
  Launch();
  EXPECT_FALSE(Saves().CloudLoaded());
  Saves().Save();  // before the cloud choice: stored, not pushed
  ASSERT_TRUE(PumpUntil([] { return Saves().CloudLoaded(); }));
  EXPECT_TRUE(log.Has(LogKind::Info, "the cloud profile is not pushed before the cloud choice is settled"));
  EXPECT_EQ(Sent("POST", "/get-profile/"), 1);
  const auto created = OnlyProfile();
  ASSERT_TRUE(created);
  EXPECT_EQ(created->attributionId, ADID);
  EXPECT_EQ(GameServer::Instance()->UserId(), created->id);
  EXPECT_EQ(Store().GetString("Quarn_GameServer_UserId"), created->id);
  EXPECT_EQ(Sent("POST", "/update/"), 0);

  Player().currentLevel = 3;
  Saves().Save();
  ASSERT_TRUE(PumpUntil([&] { return ServerLevel() == 3; }));
  const auto pushed = *OnlyProfile();
  const auto& gameData = pushed.document["GameDatas"]["gamedata"];
  EXPECT_EQ(gameData["currentLevel"], 3);
  EXPECT_EQ(gameData["dayAndSession"]["sessionCount"], 1);
  EXPECT_EQ(gameData["name"], "PlayerData");
  EXPECT_EQ(pushed.document["DeviceId"], Platform::Device::Info().uniqueIdentifier);
  EXPECT_EQ(StoredLevel(), 3);
}

TEST_F(CloudSaveTest, AServerCopyAheadIsAppliedWithinTheWaitAndTheNextSavePushesIt) {
  const std::string userId = FirstRunAt(7);
  SetServerProgress(12, 4);
  Relaunch();
  ASSERT_TRUE(PumpUntil([] { return Player().currentLevel == 12; }));
  EXPECT_TRUE(Saves().CloudLoaded());
  EXPECT_TRUE(log.Has(LogKind::Warning, "Handle sync data from cloud"));
  EXPECT_EQ(Player().dayAndSession.sessionCount, 5);  // this start counted on the cloud record
  ASSERT_TRUE(PumpUntil([&] { return Sent("GET", "/user-profile/" + userId) == 2; }));  // the start's and the load's
  EXPECT_EQ(Sent("POST", "/get-profile/"), 0);
  Settle();
  EXPECT_EQ(Player().currentLevel, 12);
  EXPECT_EQ(Player().dayAndSession.sessionCount, 5) << "applied once";
  EXPECT_EQ(StoredLevel(), 7);  // until the next save
  Saves().Save();
  EXPECT_EQ(StoredLevel(), 12);
  server->ClearRequests();
  ASSERT_TRUE(PumpUntil([&] { return Sent("POST", "/update/") == 1; }));
  const auto body = *Platform::Json::Parse(server->Requests().at(0).body);
  EXPECT_EQ(body["Level"], 12);
  EXPECT_EQ(body["GameDatas"]["gamedata"]["dayAndSession"]["sessionCount"], 5);
}

TEST_F(CloudSaveTest, ASaveBeforeTheCloudChoiceDoesNotPushTheLocalRecordOverTheCloudProgress) {
  FirstRunAt(7);
  SetServerProgress(12, 4);
  server->AddFault(Fault().On("GET", "/user-profile/").Delay(300).Times(2));
  Relaunch();
  Saves().Save();  // the loading panel opens while the fetch is under way
  ASSERT_TRUE(PumpUntil([] { return Player().currentLevel == 12; }));
  EXPECT_EQ(Sent("POST", "/update/"), 0);
  Saves().Save();
  ASSERT_TRUE(PumpUntil([&] { return Sent("POST", "/update/") == 1; }));
  EXPECT_EQ(ServerLevel(), 12);
}

TEST_F(CloudSaveTest, LocalDataAheadIsKeptAndPushed) {
  FirstRunAt(7);
  SetServerProgress(5, 2);
  Relaunch();
  ASSERT_TRUE(PumpUntil([] { return Saves().CloudLoaded(); }));
  Settle();
  EXPECT_EQ(Player().currentLevel, 7);
  EXPECT_EQ(Player().dayAndSession.sessionCount, 2);  // the local record's second session
  EXPECT_FALSE(log.Has(LogKind::Warning, "Handle sync data from cloud"));
  Saves().Save();
  ASSERT_TRUE(PumpUntil([&] { return ServerLevel() == 7; }));
}

TEST_F(CloudSaveTest, ACopyThatComesAfterTheFallbackIsNeitherAppliedNorPushedOverAndTheNextStartTakesIt) {
  FirstRunAt(7);
  SetServerProgress(12, 4);
  server->AddFault(Fault().On("GET", "/user-profile/").Delay(1500).Times(2));
  Relaunch();
  RunGameSeconds(15.1);
  ASSERT_TRUE(Saves().CloudLoaded()) << "the fallback settled on the local data";
  ASSERT_TRUE(PumpUntil([&] { return Sent("GET", "/user-profile/") == 2; }));
  Settle();
  EXPECT_EQ(Player().currentLevel, 7);
  EXPECT_TRUE(log.Has(LogKind::Warning, "Handle sync data from cloud"));
  Saves().Save();
  Settle();
  EXPECT_EQ(StoredLevel(), 7);
  EXPECT_TRUE(log.Has(LogKind::Warning, "Cannot push user profile: the server's copy is ahead (level 12, local level 7)"));
  EXPECT_EQ(ServerLevel(), 12);

  Relaunch();
  ASSERT_TRUE(PumpUntil([] { return Player().currentLevel == 12; }));
}

TEST_F(CloudSaveTest, WithoutADeviceIdAFreshInstallPlaysOnLocallyAndSendsNothing) {
  Launch(std::nullopt);
  RunGameSeconds(15.1);
  EXPECT_TRUE(Saves().CloudLoaded());
  RunGameSeconds(6);  // the find-or-create gives up after 20 s
  Player().currentLevel = 2;
  Saves().Save();
  Settle();
  EXPECT_TRUE(server->Requests().empty());
  EXPECT_TRUE(log.Has(LogKind::Error, "Cannot push user profile: User ID is empty"));
  EXPECT_EQ(StoredLevel(), 2);
}

TEST_F(CloudSaveTest, AnUnreadableOrWrongTypedCopyLeavesTheLocalRecordAsItIs) {
  const std::string userId = FirstRunAt(7);
  const std::string id = R"("_id": {"$oid": ")" + userId + R"("}, "Alias": "changed")";
  const std::vector<std::string> bodies = {
      "{not json",
      "{" + id + R"(, "Level": "twelve", "GameDatas": {"gamedata": {"currentLevel": 12}}})",
      "{" + id + R"(, "Level": 12, "GameDatas": {"gamedata": [12]}})",
      "{" + id + R"(, "Level": 12, "GameDatas": {"gamedata": null}})",
      "{" + id + R"(, "Level": 12, "GameDatas": {"gamedata": {"currentLevel": "12"}}})",
      "{" + id + R"(, "Level": 12, "GameDatas": {"gamedata": {"currentLevel": 12, "lifeInfo": {"life": true}}}})",
  };
  const std::string alias = Store().GetString("Quarn_GameServer_Alias");
  int session = 1;
  int refusals = 0;
  for (const auto& body : bodies) {
    server->AddFault(Fault().On("GET", "/user-profile/").Answer(200).Body(body).Times(2));
    Relaunch();
    ++session;
    ASSERT_TRUE(PumpUntil([] { return Saves().CloudLoaded(); })) << body;
    Settle();
    EXPECT_EQ(Player().currentLevel, 7) << body;
    EXPECT_EQ(Player().dayAndSession.sessionCount, session) << body;
    EXPECT_EQ(Store().GetString("Quarn_GameServer_Alias"), alias) << body;
    EXPECT_GE(log.Count(LogKind::Error, "Failed to parse user"), refusals + 2) << body;  // both fetches
    refusals = log.Count(LogKind::Error, "Failed to parse user");
    EXPECT_FALSE(log.Has(LogKind::Warning, "Handle sync data from cloud")) << body;
    Saves().Save();
    ASSERT_TRUE(PumpUntil([&] { return Sent("POST", "/update/") > 0; })) << body;
  }
  EXPECT_EQ(ServerLevel(), 7);
}

TEST_F(CloudSaveTest, AProfileWithoutGameDataChangesNothing) {
  const std::string userId = FirstRunAt(7);
  server->AddFault(Fault().On("GET", "/user-profile/").Answer(200).Times(2).Body(
      R"({"_id": {"$oid": ")" + userId + R"("}, "Level": 12, "GameDatas": {}})"));
  Relaunch();
  ASSERT_TRUE(PumpUntil([] { return Saves().CloudLoaded(); }));
  Settle();
  EXPECT_TRUE(log.Has(LogKind::Warning, "Handle sync data from cloud"));
  EXPECT_EQ(Player().currentLevel, 7);
}

TEST_F(CloudSaveTest, InPreferenceModeANewerCopyChangesNothingAndNothingIsPushed) {
  FirstRunAt(7);
  SetServerProgress(12, 4);
  Relaunch(ADID, SaveType::PlayerPref);
  ASSERT_TRUE(PumpUntil([&] { return Sent("GET", "/user-profile/") == 1; }));
  Settle();
  EXPECT_TRUE(log.Has(LogKind::Warning, "Handle sync data from cloud"));
  EXPECT_EQ(Player().currentLevel, 7);
  Saves().Save();
  Settle();
  EXPECT_EQ(Sent("POST", "/update/"), 0);
  EXPECT_EQ(ServerLevel(), 12);
}

TEST_F(CloudSaveTest, ARunThatCannotReachTheServerPlaysOnAndPushesOnceItIsBack) {
  FirstRunAt(7);
  const int port = server->Port();
  server.reset();  // down
  Relaunch();
  ASSERT_TRUE(PumpUntil([&] { return log.Has(LogKind::Error, "Failed to get user profile by user ID: "); }));
  EXPECT_FALSE(Saves().CloudLoaded());
  RunGameSeconds(15.1);
  ASSERT_TRUE(Saves().CloudLoaded());
  Player().currentLevel = 8;
  Saves().Save();
  ASSERT_TRUE(PumpUntil([&] { return log.Has(LogKind::Error, "Failed to push user profile: 0 "); }));
  EXPECT_EQ(StoredLevel(), 8);

  StartServer(port);  // back, with what it had
  ASSERT_EQ(ServerLevel(), 7);
  Player().currentLevel = 9;
  Saves().Save();
  ASSERT_TRUE(PumpUntil([&] { return ServerLevel() == 9; }));
}

TEST_F(CloudSaveTest, TwoOverlappingFirstFetchesCreateOneProfile) {
  Launch(std::nullopt);  // the component's start and the save system's load both wait for the device id
  RunGameSeconds(3);
  attribution->adid = ADID;
  ASSERT_TRUE(PumpUntil([] { return Saves().CloudLoaded(); }));
  EXPECT_LT(Engine::Time::GameTimeAsDouble(), 15) << "settled by the fetch, not by the fallback";
  Settle();
  EXPECT_EQ(Sent("POST", "/get-profile/"), 1);
  EXPECT_EQ(server->Store().AllProfiles(PACKAGE).size(), 1u);
}

}  // namespace
