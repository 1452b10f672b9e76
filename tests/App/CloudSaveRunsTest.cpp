// The real binary in cloud save mode against the local game server: a reinstall on the same device (a
// fresh data folder that keeps only the attribution device id) finds the first install's profile and
// starts at its level; a kill -9 while pushes are held back by the server loses nothing, locally or on
// the server.
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "GameProcess.h"
#include "Platform/Json/Json.h"
#include "Platform/Storage/Files.h"
#include "Platform/Storage/SqlitePrefsStore.h"
#include "Platform/Storage/TempFolder.h"
#include "TolpaArrow/Runtime/CoreSystem/SaveData.h"
#include "tools/gameserver/LocalGameServer.h"

namespace {

using AppTests::BINARY;
using AppTests::EventLines;
using AppTests::RunGame;
using GameServerTool::Fault;
using GameServerTool::LocalGameServer;

constexpr const char* PACKAGE = "com.tolpa.arrow";

class CloudSaveRunsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(BINARY)) << BINARY << " is not built";
    ASSERT_TRUE(server.Start(&error)) << error;
  }
  std::vector<std::string> Args(const StorageTests::TempFolder& data, std::vector<std::string> more) const {
    std::vector<std::string> args{"--headless", "--cloud-save", "--server", server.BaseUrl(), "--data-dir", data.Path().string()};
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }
  std::vector<GameServerTool::Profile> Profiles() { return server.Store().AllProfiles(PACKAGE); }
  // The profile's player record, as the game pushed it.
  static int ServerLevel(const GameServerTool::Profile& profile) {
    return profile.document["GameDatas"]["gamedata"]["currentLevel"].get<int>();
  }
  // The current level of the data folder's save record; -1 when it is missing or not whole.
  static int LocalLevel(const StorageTests::TempFolder& data) {
    auto store = Platform::SqlitePrefsStore::Open(data / "prefs.sqlite");
    const auto record = TolpaArrow::SaveData::FromText(store->GetString("SaveData"));
    if (!record || record->serializableObjectDatas.size() != 1) return -1;
    const auto player = Platform::Json::Parse(record->serializableObjectDatas[0]);
    return player && player->contains("hideFlags") ? (*player)["currentLevel"].get<int>() : -1;
  }

  std::string error;
  LocalGameServer server;
};

TEST_F(CloudSaveRunsTest, AReinstallOnTheSameDeviceFindsItsProfileAndStartsAtItsLevel) {
  StorageTests::TempFolder first, reinstall;
  const std::string played = RunGame(Args(first, {"--dev", "--auto-play", "3", "--seconds", "30"}));
  ASSERT_EQ(EventLines(played, "level_complete").size(), 3u) << played;
  const auto profiles = Profiles();
  ASSERT_EQ(profiles.size(), 1u);
  EXPECT_EQ(ServerLevel(profiles[0]), 3);
  EXPECT_EQ(profiles[0].level, 3);

  // The device keeps its attribution id across the reinstall; the installation's own id is new.
  std::filesystem::copy_file(first / "attribution_device_id", reinstall / "attribution_device_id");
  const std::string again = RunGame(Args(reinstall, {"--seconds", std::to_string(AppTests::MAIN_SCENE_AT + 0.5)}));
  EXPECT_EQ(EventLines(again, "home_path"), (std::vector<std::string>{"event: home_path level=4"})) << again;
  EXPECT_TRUE(EventLines(again, "level_start").empty()) << again;
  EXPECT_EQ(Profiles().size(), 1u) << "found, not created again";
  EXPECT_NE(Platform::ReadTextFile(first / "device_id"), Platform::ReadTextFile(reinstall / "device_id"));
  EXPECT_EQ(LocalLevel(reinstall), 3) << "the quit save kept the cloud's progress";
}

TEST_F(CloudSaveRunsTest, AKillDuringAPushLosesNothingLocallyOrOnTheServer) {
  StorageTests::TempFolder data;
  // A first start makes the profile and signs in (its first push is refused, logs in and is repeated).
  RunGame(Args(data, {"--seconds", std::to_string(AppTests::FIRST_LEVEL_AT + 3)}));
  ASSERT_EQ(Profiles().size(), 1u);
  ASSERT_TRUE(Profiles()[0].document.contains("GameDatas")) << "a push landed";

  // Every push is held by the server for two seconds; the game is killed while some are held.
  server.AddFault(Fault().On("POST", "/update/").Delay(2000).Times(1000));
  const int before = server.Arrivals("POST", "/update/");
  const pid_t game = AppTests::StartGame(Args(data, {"--dev", "--auto-play", "3", "--seconds", "120"}));
  ASSERT_GT(game, 0);
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (server.Arrivals("POST", "/update/") < before + 2 && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_EQ(::kill(game, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(game, &status, 0), game);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended before the kill";
  // The server finishes what it received.
  while (static_cast<int>(server.Requests().size()) < server.Arrivals("", "/") && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  server.ClearFaults();

  const int local = LocalLevel(data);
  ASSERT_GE(local, 1) << "the record is whole and holds the won level";
  const auto profiles = Profiles();
  ASSERT_EQ(profiles.size(), 1u);
  ASSERT_TRUE(profiles[0].document["GameDatas"]["gamedata"].contains("hideFlags")) << "the profile is whole";
  EXPECT_LE(ServerLevel(profiles[0]), local);

  // The next start keeps the local progress and brings the server up to it.
  const std::string next = RunGame(Args(data, {"--seconds", std::to_string(AppTests::MAIN_SCENE_AT + 2)}));
  EXPECT_EQ(EventLines(next, "home_path"), (std::vector<std::string>{"event: home_path level=" + std::to_string(local + 1)}))
      << next;
  EXPECT_EQ(LocalLevel(data), local);
  EXPECT_EQ(ServerLevel(Profiles().at(0)), local);
}

}  // namespace
