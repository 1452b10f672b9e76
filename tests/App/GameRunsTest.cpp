// The real binary on a data folder: two runs count two sessions, and a quit signal still runs the quit save.
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameProcess.h"
#include "Platform/Json/Json.h"
#include "Platform/Storage/SqlitePrefsStore.h"
#include "Platform/Storage/TempFolder.h"
#include "TolpaArrow/Runtime/CoreSystem/SaveData.h"

namespace {

using AppTests::BINARY;
using AppTests::StartGame;
using AppTests::WaitForGame;

// The player text of the save record in the data folder; none when there is no readable record.
std::optional<Platform::Json::Value> StoredPlayer(const std::filesystem::path& dataFolder) {
  auto store = Platform::SqlitePrefsStore::Open(dataFolder / "prefs.sqlite");
  const auto record = TolpaArrow::SaveData::FromText(store->GetString("SaveData"));
  if (!record || record->serializableObjectDatas.size() != 1) return std::nullopt;
  return Platform::Json::Parse(record->serializableObjectDatas[0]);
}

TEST(GameRunsTest, TheSecondHeadlessRunSavesSessionCountTwo) {
  ASSERT_TRUE(std::filesystem::exists(BINARY)) << BINARY << " is not built";
  StorageTests::TempFolder data;
  const std::vector<std::string> args{"--headless", "--dev", "--data-dir", data.Path().string(), "--frames", "60"};
  ASSERT_EQ(AppTests::RunQuietly(args), 0);
  ASSERT_EQ(AppTests::RunQuietly(args), 0);
  const auto player = StoredPlayer(data.Path());
  ASSERT_TRUE(player);
  EXPECT_EQ((*player)["dayAndSession"]["sessionCount"], 2);
  EXPECT_EQ((*player)["coinInfo"]["TotalCoin"], 100);
}

TEST(GameRunsTest, ATermSignalQuitsGracefullyAndRunsTheQuitSave) {
  ASSERT_TRUE(std::filesystem::exists(BINARY)) << BINARY << " is not built";
  StorageTests::TempFolder data;
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const pid_t game = StartGame({"--headless", "--data-dir", data.Path().string()}, fds[1]);
  ::close(fds[1]);
  ASSERT_GT(game, 0);
  // Once it says it started, its signal handlers are in place and the record is loaded.
  std::string output;
  char buffer[256];
  ssize_t got = 0;
  while (output.find("started") == std::string::npos && (got = ::read(fds[0], buffer, sizeof buffer)) > 0) {
    output.append(buffer, static_cast<std::size_t>(got));
  }
  ::kill(game, SIGTERM);
  while ((got = ::read(fds[0], buffer, sizeof buffer)) > 0) output.append(buffer, static_cast<std::size_t>(got));
  ::close(fds[0]);
  ASSERT_EQ(WaitForGame(game), 0);
  EXPECT_NE(output.find("exited cleanly"), std::string::npos) << output;
  const auto player = StoredPlayer(data.Path());
  ASSERT_TRUE(player);
  EXPECT_EQ((*player)["dayAndSession"]["sessionCount"], 1);
}

}  // namespace
