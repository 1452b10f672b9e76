// Headless runs of the whole game read back through analytics.jsonl: every level start reported after the
// dependency check comes after its seven user properties, in level order.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "Platform/Json/Json.h"
#include "app/Application.h"

namespace {

using Platform::Json::Value;

const std::vector<std::string> USER_PROPERTIES = {"unlock_level",  "soft_currency_current", "hard_currency_current",
                                                  "status_internet", "device_ram",          "device_chip",
                                                  "device_dpi"};

class AnalyticsRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("tolpa-analytics-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  int Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"tolpa", "--headless", "--dev", "--data-dir", (folder / "data").string()});
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    return App::Main(static_cast<int>(argv.size()), argv.data());
  }
  std::vector<Value> Reports() const {
    std::vector<Value> lines;
    std::ifstream in(folder / "data" / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      auto json = Platform::Json::Parse(line);
      lines.push_back(json ? *json : Value());
    }
    return lines;
  }
  // The levels of the "level_track" start events in report order, each checked to follow its seven user
  // properties; the user id comes first.
  std::vector<int> CheckedLevelStarts() const {
    const auto reports = Reports();
    std::vector<int> levels;
    EXPECT_FALSE(reports.empty());
    if (!reports.empty()) {
      EXPECT_EQ(reports[0].value("kind", ""), "user_id");
    }
    for (std::size_t i = 0; i < reports.size(); ++i) {
      const Value& report = reports[i];
      if (report.value("kind", "") != "event" || report.value("name", "") != "level_track") continue;
      const Value params = report.value("params", Value::object());
      if (params.value("action_name", "") != "_start") continue;
      EXPECT_GE(i, USER_PROPERTIES.size());
      for (std::size_t p = 0; p < USER_PROPERTIES.size() && i >= USER_PROPERTIES.size(); ++p) {
        const Value& property = reports[i - USER_PROPERTIES.size() + p];
        EXPECT_EQ(property.value("kind", ""), "user_property") << "before the start at report " << i;
        EXPECT_EQ(property.value("name", ""), USER_PROPERTIES[p]) << "before the start at report " << i;
      }
      levels.push_back(std::stoi(params.value("level", "0")));
    }
    return levels;
  }

  std::filesystem::path folder;
};

TEST_F(AnalyticsRunTest, AHeadlessRunSetsTheUserIdFirstAndReportsNoStartWithoutPlay) {
  ASSERT_EQ(Run({"--seconds", "5"}), 0);
  EXPECT_TRUE(CheckedLevelStarts().empty());
}

// Needs the playable scaffold's automatic play: enable it, with the scaffold's switch for automatic play in
// AUTO_PLAY, once the scaffold is on main.
TEST_F(AnalyticsRunTest, DISABLED_AutomaticPlayOverThreeLevelsReportsEachStartAfterItsUserProperties) {
  const std::vector<std::string> AUTO_PLAY = {"--auto-play", "3"};
  std::vector<std::string> args = {"--seconds", "180"};
  args.insert(args.end(), AUTO_PLAY.begin(), AUTO_PLAY.end());
  ASSERT_EQ(Run(args), 0);
  const auto levels = CheckedLevelStarts();
  ASSERT_GE(levels.size(), 3u);
  for (std::size_t i = 1; i < levels.size(); ++i) EXPECT_EQ(levels[i], levels[i - 1] + 1) << "starts out of order";
}

}  // namespace
