// The developer consoles in the real binary, driven by an input script: F2 opens the debug options, whose
// Force Win and Force Lose end the running levels through the result flow with forced event lines; F3
// opens the SDK console with its validators; the quick-open button comes back at the next start; and a
// player's run (no --dev) has none of it. Screenshots show the options panel and the console.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameProcess.h"
#include "Platform/Storage/TempFolder.h"

namespace {

using AppTests::EventLines;
using AppTests::Rgb;
using AppTests::RunGame;
using AppTests::Screenshot;

// Window points (top-left origin) of the options panel's buttons, as the overlay lays them out.
constexpr const char* FORCE_WIN_TAP = R"("x": 75, "y": 536)";
constexpr const char* FORCE_LOSE_TAP = R"("x": 78, "y": 570)";
constexpr const char* FPS_COUNTER_TAP = R"("x": 110, "y": 298)";

// A reference point (centre origin, y up) of a window point.
float RefX(float x) { return (x - 360) / Screenshot::SCALE; }
float RefY(float y) { return (640 - y) / Screenshot::SCALE; }

bool PanelDark(Rgb c) { return c.r < 45 && c.g < 45 && c.b < 45; }
bool PureGreen(Rgb c) { return c.g > 200 && c.r < 80 && c.b < 80; }
bool Light(Rgb c) { return c.r > 225 && c.g > 215 && c.b > 200; }

class ConsoleRunTest : public ::testing::Test {
 protected:
  std::string Run(const std::string& script, double seconds, std::vector<std::string> extra) {
    std::ofstream(dir.Path() / "script.jsonl") << script;
    std::vector<std::string> args{"--headless", "--data-dir", (dir.Path() / "prefs").string(), "--seconds",
                                  std::to_string(seconds), "--input-script", (dir.Path() / "script.jsonl").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunGame(args, dir.Path());
  }
  std::string ShotArg(const std::string& name, double at) const {
    return (dir.Path() / (name + ".png")).string() + "@" + std::to_string(at);
  }
  Screenshot Shot(const std::string& name) const {
    if (const char* keep = std::getenv("TOLPA_KEEP_SCREENSHOTS")) {
      std::filesystem::copy_file(dir.Path() / (name + ".png"), std::filesystem::path(keep) / (name + ".png"),
                                 std::filesystem::copy_options::overwrite_existing);
    }
    auto shot = Screenshot::Load(dir.Path() / (name + ".png"));
    EXPECT_TRUE(shot) << name;
    return shot ? *shot : Screenshot{};
  }

  StorageTests::TempFolder dir;
};

TEST_F(ConsoleRunTest, TheOptionsForceAWinAndALossAndTheConsoleShowsTheValidators) {
  ASSERT_TRUE(std::filesystem::exists(AppTests::BINARY)) << AppTests::BINARY << " is not built";
  const std::string script = std::string("{\"t\": 8, \"type\": \"key\", \"key\": \"F2\"}\n") +
                             "{\"t\": 8.7, \"type\": \"tap\", " + FPS_COUNTER_TAP + "}\n" +
                             "{\"t\": 9, \"type\": \"tap\", " + FORCE_WIN_TAP + "}\n" +
                             "{\"t\": 14, \"type\": \"tap\", " + FORCE_LOSE_TAP + "}\n" +
                             "{\"t\": 16, \"type\": \"key\", \"key\": \"F3\"}\n";
  const std::string output = Run(script, 17, {"--dev", "--screenshot", ShotArg("console_options", 8.5), "--screenshot",
                                              ShotArg("console_fail", 15), "--screenshot", ShotArg("console_sdk", 16.5)});
  ASSERT_FALSE(output.empty()) << "the run failed";
  const auto completes = EventLines(output, "level_complete");
  ASSERT_EQ(completes.size(), 1u) << output;
  EXPECT_EQ(completes[0].rfind("event: level_complete level=1 seconds=", 0), 0u);
  EXPECT_EQ(completes[0].substr(completes[0].size() - 9), " forced=1");
  EXPECT_EQ(EventLines(output, "level_fail"), std::vector<std::string>{"event: level_fail level=2 forced=1"});
  EXPECT_EQ(EventLines(output, "level_start").size(), 2u);  // the win went on to level 2

  // The options panel over the level; the fail card under it at 15 s, and the frame-rate counter's white
  // figures in the top-left corner, which the panel's "Show FPS Counter" turned on.
  EXPECT_GT(Shot("console_options").Share(RefX(560), RefY(540), 25, PanelDark), 0.6f);
  const Screenshot fail = Shot("console_fail");
  EXPECT_GT(fail.Share(RefX(160), RefY(850), 10, [](Rgb c) { return c.b > 200 && c.r < 120; }), 0.5f);
  EXPECT_GT(fail.Share(RefX(90), RefY(24), 14, [](Rgb c) { return c.r > 230 && c.g > 230 && c.b > 230; }), 0.05f);
  // The console's status column: the ad load permissions (none registered yet) "Invalid" in the warning
  // yellow, the five services and the settings below them "Valid" in green.
  const Screenshot console = Shot("console_sdk");
  EXPECT_GT(console.Share(RefX(630), RefY(172), 20, [](Rgb c) { return c.r > 200 && c.g > 190 && c.b < 60; }), 0.03f);
  EXPECT_GT(console.Share(RefX(622), RefY(263), 45, PureGreen), 0.03f);

  // The panel was opened, so the next start shows the quick-open button in the bottom-left corner.
  const std::string next = Run("", 7.5, {"--dev", "--screenshot", ShotArg("console_quick_open", 7)});
  ASSERT_FALSE(next.empty());
  EXPECT_GT(Shot("console_quick_open").Share(RefX(92), RefY(1214), 20, Light), 0.5f);
}

TEST_F(ConsoleRunTest, APlayersRunHasNoOptionsNoConsoleAndNoQuickOpenButton) {
  ASSERT_TRUE(std::filesystem::exists(AppTests::BINARY)) << AppTests::BINARY << " is not built";
  const std::string script = std::string("{\"t\": 8, \"type\": \"key\", \"key\": \"F2\"}\n") +
                             "{\"t\": 9, \"type\": \"tap\", " + FORCE_WIN_TAP + "}\n" +
                             "{\"t\": 10, \"type\": \"key\", \"key\": \"F3\"}\n";
  const std::string output = Run(script, 11, {"--screenshot", ShotArg("player", 10.5)});
  ASSERT_FALSE(output.empty()) << "the run failed";
  EXPECT_EQ(output.find("forced=1"), std::string::npos);
  const Screenshot shot = Shot("player");
  EXPECT_LT(shot.Share(RefX(560), RefY(540), 25, PanelDark), 0.05f);
  EXPECT_LT(shot.Share(RefX(360), RefY(400), 40, PanelDark), 0.05f);
  EXPECT_LT(shot.Share(RefX(92), RefY(1214), 20, Light), 0.05f);
}

}  // namespace
