// The real binary from launch to level: the splash, the loading bar part way, the main scene no earlier
// than six seconds in, and a fresh player straight in the first level; a player who has won it comes back
// to the home path with level 2 current.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BoardPlan.h"
#include "GameProcess.h"
#include "Platform/Json/Json.h"
#include "Platform/Storage/Files.h"
#include "Platform/Storage/TempFolder.h"

namespace {

using AppTests::EventLines;
using AppTests::Rgb;
using AppTests::RunGame;
using AppTests::Screenshot;

bool Lime(Rgb c) { return c.g > 150 && c.r < 170 && c.b < 115 && c.g > c.r + 38; }
bool DarkBlue(Rgb c) { return c.r < 70 && c.g < 80 && c.b > 50 && c.b < 120; }
bool White(Rgb c) { return c.r > 230 && c.g > 230 && c.b > 230; }
bool Blue(Rgb c) { return c.b > c.r + 75 && c.b > c.g + 25; }
bool Green(Rgb c) { return c.g > c.r + 38 && c.g > c.b + 38; }

class LaunchTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(std::filesystem::exists(AppTests::BINARY)) << AppTests::BINARY << " is not built"; }
  std::string Shot(const std::string& name, double seconds) const {
    return (data.Path() / (name + ".png")).string() + "@" + std::to_string(seconds);
  }
  Screenshot Picture(const std::string& name) const {
    auto shot = Screenshot::Load(data.Path() / (name + ".png"));
    EXPECT_TRUE(shot) << name;
    return shot ? *shot : Screenshot{};
  }

  StorageTests::TempFolder data;
};

TEST_F(LaunchTest, AFreshPlayerSeesTheSplashTheLoadingBarAndThenTheFirstLevel) {
  const std::string output =
      RunGame({"--headless", "--dev", "--data-dir", data.Path().string(), "--seconds", "8", "--screenshot", Shot("splash", 1),
               "--screenshot", Shot("loading", 4), "--screenshot", Shot("panel", 6.3), "--screenshot", Shot("level", 7.9)});
  ASSERT_FALSE(output.empty()) << "the run failed";
  const auto starts = EventLines(output, "level_start");
  ASSERT_EQ(starts.size(), 1u) << output;
  EXPECT_EQ(starts[0].rfind("event: level_start level=1 ", 0), 0u) << starts[0];
  EXPECT_TRUE(EventLines(output, "home_path").empty()) << "a fresh player never sees the menu";
  // Each screenshot line comes before the level's start but the last.
  EXPECT_LT(output.find("panel.png"), output.find("event: level_start"));
  EXPECT_GT(output.find("level.png"), output.find("event: level_start"));

  const Screenshot splash = Picture("splash");
  EXPECT_GT(splash.Share(0, 200, 30, Lime), 0.5f) << "the mascot";
  EXPECT_LT(splash.Share(-300, -470, 6, Lime), 0.05f) << "no bar yet";
  const Screenshot loading = Picture("loading");
  EXPECT_GT(loading.Share(-320, -470, 4, Lime), 0.8f) << "the bar's fill from the left";
  EXPECT_GT(loading.Share(250, -470, 4, DarkBlue), 0.8f) << "its dark track beyond the fill";
  EXPECT_GT(loading.Share(0, -580, 30, White), 0.05f) << "the percentage";
  const Screenshot panel = Picture("panel");
  // The mascot's body runs across the middle, left of the level's piece (of any colour) at the centre.
  EXPECT_GT(panel.Share(-150, 60, 10, Lime), 0.5f) << "the loading panel's mascot over the main scene";
  EXPECT_LT(panel.Share(-320, -470, 4, Lime), 0.05f) << "the loading scene is gone";
  const Screenshot level = Picture("level");
  EXPECT_LT(level.Share(-150, 60, 10, Lime), 0.05f) << "the panel has gone";
  EXPECT_GT(level.Share(-150, 60, 10, DarkBlue), 0.9f) << "the board's backdrop";
}

TEST_F(LaunchTest, AfterAWinAndAReturnToTheMenuTheNextRunShowsTheHomePathAtLevelTwo) {
  // The served values with the return to the menu from the second level on.
  auto values = Platform::Json::Parse(*Platform::ReadTextFile(std::filesystem::path(TOLPA_BUILD_ASSETS) / "settings" /
                                                              "RemoteValues.json"));
  ASSERT_TRUE(values);
  (*values)["values"]["no_return_to_menu_level"] = 1;
  const auto served = data.Path() / "values.json";
  std::ofstream(served) << Platform::Json::Dump(*values);
  // The first level's pieces tapped as a player would, once its board has settled.
  const auto taps = AppTests::ClearingTaps(0);
  ASSERT_FALSE(taps.empty());
  const auto script = data.Path() / "win.jsonl";
  double t = AppTests::BOARD_SETTLED_AT;
  {
    std::ofstream out(script);
    for (const auto& tap : taps) {
      out << "{\"t\": " << t << ", \"type\": \"tap\", \"x\": " << tap.x << ", \"y\": " << tap.y << "}\n";
      t += 0.5;
    }
  }
  const std::vector<std::string> common{"--headless", "--dev", "--data-dir", data.Path().string(), "--remote-values",
                                        served.string()};
  auto first = common;
  // The win a second after the last tap, the success panel's two seconds, the loading panel's half.
  first.insert(first.end(), {"--seconds", std::to_string(t + 5), "--input-script", script.string()});
  const std::string won = RunGame(first);
  EXPECT_EQ(EventLines(won, "level_start").size(), 1u) << won;
  EXPECT_EQ(EventLines(won, "level_complete").size(), 1u) << won;
  EXPECT_EQ(EventLines(won, "home_path"), (std::vector<std::string>{"event: home_path level=2"})) << won;

  auto second = common;
  second.insert(second.end(), {"--seconds", "7", "--screenshot", Shot("home", 6.9)});
  const std::string again = RunGame(second);
  EXPECT_EQ(EventLines(again, "home_path"), (std::vector<std::string>{"event: home_path level=2"})) << again;
  EXPECT_TRUE(EventLines(again, "level_start").empty()) << again;
  const Screenshot home = Picture("home");
  EXPECT_GT(home.Share(-55, -416, 5, Blue), 0.8f) << "the current node: level 2";
  EXPECT_GT(home.Share(-265, -600, 5, Green), 0.8f) << "level 1, won";
  EXPECT_GT(home.Share(0, -870, 6, Green), 0.8f) << "the play control";
  EXPECT_GT(home.Share(0, -416, 30, White), 0.1f) << "the current node's number";
}

}  // namespace
