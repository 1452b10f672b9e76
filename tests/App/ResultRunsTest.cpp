// The real binary through the result flow: a level lost by three crashes and restarted from the fail
// card, a level won by automatic play (analytics.jsonl holds each "level_track" end event with its result,
// reason and duration), and a win kept by a quit during the celebration.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include "Platform/Json/Json.h"
#include "Platform/Storage/SqlitePrefsStore.h"
#include "Platform/Storage/TempFolder.h"
#include "TolpaArrow/Runtime/CoreSystem/SaveData.h"
#include "BoardPlan.h"
#include "GameProcess.h"

namespace {

using AppTests::BINARY;
using AppTests::SetStoredLevel;

// The "level_track" events of analytics.jsonl, parameters only, in report order.
std::vector<Platform::Json::Value> LevelTracks(const std::filesystem::path& data) {
  std::vector<Platform::Json::Value> tracks;
  std::ifstream in(data / "analytics.jsonl");
  for (std::string line; std::getline(in, line);) {
    const auto report = Platform::Json::Parse(line);
    if (report && report->value("name", "") == "level_track") tracks.push_back((*report)["params"]);
  }
  return tracks;
}

std::vector<Platform::Json::Value> Ends(const std::vector<Platform::Json::Value>& tracks) {
  std::vector<Platform::Json::Value> ends;
  for (const auto& track : tracks) {
    if (track.value("action_name", "") == "_end") ends.push_back(track);
  }
  return ends;
}

struct LossPlan {
  int levelIndex = -1;
  std::vector<glm::vec2> taps;
};

// The first level from the third on with three pieces blocked at its start, and window points (top-left
// origin) on those pieces, on the board as the game builds it (mirroring included) once the camera's zoom
// has ended.
LossPlan PlanLoss() {
  for (int levelIndex = 2; levelIndex < 40; ++levelIndex) {
    LossPlan plan = AppTests::OnBoard(levelIndex, [levelIndex](const TolpaArrow::BoardRig& rig) {
      LossPlan blocked{levelIndex, {}};
      for (const auto& entry : rig.loader->SpawnedArrows()) {
        const TolpaArrow::Arrow* arrow = entry.Get();
        if (!arrow || arrow->CanMoveSafely() || blocked.taps.size() == 3) continue;
        blocked.taps.push_back(AppTests::TapPoint(rig, *arrow));
      }
      return blocked;
    });
    if (plan.taps.size() == 3) return plan;
  }
  return {};
}

TEST(ResultRunsTest, ALossRestartedFromTheFailCardReportsItsEndWithTheReason) {
  ASSERT_TRUE(std::filesystem::exists(BINARY)) << BINARY << " is not built";
  const LossPlan plan = PlanLoss();
  ASSERT_EQ(plan.taps.size(), 3u) << "the pack has a level with three blocked pieces";
  const int lossLevel = plan.levelIndex;
  StorageTests::TempFolder data;
  const std::vector<std::string> common{"--headless", "--data-dir", data.Path().string()};
  auto first = common;
  first.insert(first.end(), {"--frames", "2"});
  ASSERT_EQ(AppTests::RunQuietly(first), 0);
  SetStoredLevel(data.Path(), lossLevel);

  // The home path's play control once the menu shows, three crashes a second apart once the camera has
  // settled, then the fail card's restart (the card's restart button sits 310 reference units below the
  // screen's centre).
  const auto script = data.Path() / "loss.jsonl";
  {
    std::ofstream out(script);
    // From the banner's level on, the screens sit above its strip.
    const bool banner = lossLevel + 1 >= AppTests::BANNER_FROM_LEVEL;
    const glm::vec2 play = AppTests::WindowPoint({0, -800}, banner);
    out << "{\"t\": " << AppTests::MAIN_SCENE_AT + 0.5 << ", \"type\": \"tap\", \"x\": " << play.x << ", \"y\": " << play.y
        << "}\n";
    double t = AppTests::BOARD_SETTLED_AT + 0.5;
    for (const glm::vec2& tap : plan.taps) {
      out << "{\"t\": " << t << ", \"type\": \"tap\", \"x\": " << tap.x << ", \"y\": " << tap.y << "}\n";
      t += 1;
    }
    const glm::vec2 restart = AppTests::WindowPoint({0, -310}, banner);
    out << "{\"t\": " << t + 1 << ", \"type\": \"tap\", \"x\": " << restart.x << ", \"y\": " << restart.y << "}\n";
  }
  // The restart comes after the ad break and the interstitial that precede it from their level on.
  constexpr double INTERSTITIAL = 8;
  auto run = common;
  run.insert(run.end(), {"--seconds", std::to_string(AppTests::FIRST_LEVEL_AT + 10.5 + INTERSTITIAL), "--input-script",
                         script.string()});
  ASSERT_EQ(AppTests::RunQuietly(run), 0);

  const auto tracks = LevelTracks(data.Path());
  const auto ends = Ends(tracks);
  ASSERT_EQ(ends.size(), 1u) << "one end event, for the lost level";
  const auto& end = ends[0];
  EXPECT_EQ(end.value("level", ""), std::to_string(lossLevel + 1));
  EXPECT_EQ(end.value("result", ""), "_lose");
  EXPECT_EQ(end.value("lose_reason", ""), "Out of lives");
  EXPECT_GE(std::stod(end.value("duration", "-1")), 3.0) << "the level was played for the crashes' seconds";
  // The restart started the same level again after the end event.
  ASSERT_FALSE(tracks.empty());
  EXPECT_EQ(tracks.back().value("action_name", ""), "_start");
  EXPECT_EQ(tracks.back().value("level", ""), std::to_string(lossLevel + 1));
}

// The run ends (and the game quits, saving) a second into the success panel, before it would go on by
// itself: the next start finds the win kept, the home path at the next level.
TEST(ResultRunsTest, AWinIsKeptWhenTheGameQuitsDuringTheCelebration) {
  ASSERT_TRUE(std::filesystem::exists(BINARY)) << BINARY << " is not built";
  StorageTests::TempFolder data;
  const auto script = data.Path() / "taps.jsonl";
  const auto clearing = AppTests::WriteFirstLevelClearingScript(script);
  ASSERT_FALSE(clearing.taps.empty());
  const double wonAt = clearing.lastTapAt + 1;  // a second after the last piece is sent
  const std::string first = AppTests::RunGame({"--headless", "--data-dir", data.Path().string(), "--seconds",
                                               std::to_string(wonAt + 1), "--input-script", script.string()});
  ASSERT_EQ(AppTests::EventLines(first, "level_complete").size(), 1u) << first;
  const std::string second =
      AppTests::RunGame({"--headless", "--data-dir", data.Path().string(), "--seconds", std::to_string(AppTests::MAIN_SCENE_AT + 0.5)});
  EXPECT_EQ(AppTests::EventLines(second, "home_path"), (std::vector<std::string>{"event: home_path level=2"})) << second;
  EXPECT_TRUE(AppTests::EventLines(second, "level_start").empty()) << "not level 1 again";
}

TEST(ResultRunsTest, AWonLevelReportsItsEndAsAWin) {
  ASSERT_TRUE(std::filesystem::exists(BINARY)) << BINARY << " is not built";
  StorageTests::TempFolder data;
  ASSERT_EQ(AppTests::RunQuietly({"--headless", "--dev", "--data-dir", data.Path().string(), "--seconds",
                     std::to_string(AppTests::FIRST_LEVEL_AT + 8), "--auto-play", "1"}),
            0);
  const auto ends = Ends(LevelTracks(data.Path()));
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].value("level", ""), "1");
  EXPECT_EQ(ends[0].value("result", ""), "_win");
  EXPECT_EQ(ends[0].value("lose_reason", "<none>"), "") << "a win sends the reason empty";
  EXPECT_GT(std::stod(ends[0].value("duration", "-1")), 0.0);
}

}  // namespace
