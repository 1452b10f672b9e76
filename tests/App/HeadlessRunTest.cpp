// Headless runs of the whole application: screenshots at their times, input scripts, and what the run
// reported to analytics.
#include <filesystem>
#include <fstream>
#include <string>

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "Platform/Json/Json.h"
#include "Platform/Log.h"
#include "Platform/Storage/SqlitePrefsStore.h"
#include "Quarn/Attribution/QuarnAttribution.h"
#include "app/Application.h"

namespace {

// Calls App::Main inside the test process, then judges each run by its exit code and by the files
// it leaves. SetUp makes a folder for the test, Run points the application at its data subfolder,
// and Reports and CheckedLevelStarts read the analytics back. Runs within one test share that
// folder, so stored preferences and the device id carry over from one run to the next.
class HeadlessRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name together keep tests running in parallel processes out of
    // each other's folders.
    folder = std::filesystem::temp_directory_path() /
             ("tolpa-app-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload doesn't throw, so a failed removal can't fail the test.
    std::filesystem::remove_all(folder, ec);
  }
  int Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"tolpa", "--headless", "--data-dir", (folder / "data").string()});
    std::vector<char*> argv;
    // The pointers refer to the strings inside args, so they are taken only after the insert,
    // which may move those strings.
    for (auto& arg : args) argv.push_back(arg.data());
    return App::Main(static_cast<int>(argv.size()), argv.data());
  }

  // Every line of the run's analytics.jsonl, parsed.
  std::vector<Platform::Json::Value> Reports() const {
    std::vector<Platform::Json::Value> lines;
    std::ifstream in(folder / "data" / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      auto json = Platform::Json::Parse(line);
      // A line that doesn't parse still takes a slot, because CheckedLevelStarts counts back by
      // position. A missing file gives an empty list.
      lines.push_back(json ? *json : Platform::Json::Value());
    }
    return lines;
  }
  // The levels of the "level_track" start events in report order, each checked to follow its seven user
  // properties; the user id comes first.
  std::vector<int> CheckedLevelStarts() const;

  std::filesystem::path folder;
};

// The order matters: the names are compared one by one with the reports just before a start.
const std::vector<std::string> USER_PROPERTIES = {"unlock_level",    "soft_currency_current", "hard_currency_current",
                                                  "status_internet", "device_ram",            "device_chip",
                                                  "device_dpi"};

std::vector<int> HeadlessRunTest::CheckedLevelStarts() const {
  using Platform::Json::Value;
  const auto reports = Reports();
  std::vector<int> levels;
  // ASSERT macros need a void function, so this check can't stop the method and the first element
  // is guarded separately.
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
    // The index is unsigned, so the second condition stops the subtraction wrapping when a start
    // comes too early. A start at report 8 is checked against reports 1 to 7.
    for (std::size_t p = 0; p < USER_PROPERTIES.size() && i >= USER_PROPERTIES.size(); ++p) {
      const Value& property = reports[i - USER_PROPERTIES.size() + p];
      EXPECT_EQ(property.value("kind", ""), "user_property") << "before the start at report " << i;
      EXPECT_EQ(property.value("name", ""), USER_PROPERTIES[p]) << "before the start at report " << i;
    }
    levels.push_back(std::stoi(params.value("level", "0")));
  }
  return levels;
}

TEST_F(HeadlessRunTest, WritesAScreenshotOfTheWindowSizeAtItsTime) {
  // SetUp doesn't create the shots folder, so the run itself has to.
  const auto shot = folder / "shots" / "out.png";
  ASSERT_EQ(Run({"--seconds", "1", "--screenshot", shot.string() + "@0.5"}), 0);
  SDL_Surface* image = IMG_Load(shot.c_str());
  ASSERT_TRUE(image) << IMG_GetError();
  EXPECT_EQ(image->w, 720);
  EXPECT_EQ(image->h, 1280);
  SDL_FreeSurface(image);
}

TEST_F(HeadlessRunTest, AScreenshotWhoseTimeNeverComesFailsTheRun) {
  // Three frames end long before second 5, so the screenshot never falls due.
  EXPECT_EQ(Run({"--frames", "3", "--screenshot", (folder / "late.png").string() + "@5"}), 1);
  EXPECT_FALSE(std::filesystem::exists(folder / "late.png"));
}

TEST_F(HeadlessRunTest, AMalformedInputScriptStopsTheRunBeforeItStarts) {
  const auto script = folder / "input.jsonl";
  // The second tap lacks x and y, and that one bad line rejects the whole script. The temporary
  // stream closes at the end of the statement, so the file is complete before Run reads it.
  std::ofstream(script) << "{\"t\": 0.5, \"type\": \"tap\", \"x\": 360, \"y\": 900}\n{\"t\": 1, \"type\": \"tap\"}\n";
  EXPECT_EQ(Run({"--seconds", "1", "--input-script", script.string()}), 1);
  std::ofstream(script) << "{\"t\": 0.1, \"type\": \"tap\", \"x\": 360, \"y\": 900}\n"
                           "{\"t\": 0.2, \"type\": \"drag\", \"x\": 300, \"y\": 700, \"x2\": 420, \"y2\": 650, \"duration\": 0.3}\n";
  EXPECT_EQ(Run({"--seconds", "1", "--input-script", script.string()}), 0);
}

TEST_F(HeadlessRunTest, TheFirstLevelStartsAfterTheLoadingSceneAndItsStartIsReported) {
  // The analytics check has passed long before the loading scene lets the main scene in.
  ASSERT_EQ(Run({"--dev", "--seconds", "5.9"}), 0);
  EXPECT_TRUE(CheckedLevelStarts().empty()) << "still loading";
  ASSERT_EQ(Run({"--dev", "--seconds", "8"}), 0);
  // The shorter run left no start in the shared folder, so this one belongs to the longer run.
  EXPECT_EQ(CheckedLevelStarts(), (std::vector<int>{1}));
}

TEST_F(HeadlessRunTest, AutomaticPlayOverThreeLevelsReportsEachStartAfterItsUserProperties) {
  ASSERT_EQ(Run({"--dev", "--seconds", "40", "--auto-play", "3"}), 0);
  const auto levels = CheckedLevelStarts();
  // A lower bound, since another level may start before the 40 seconds are over.
  ASSERT_GE(levels.size(), 3u);
  for (std::size_t i = 1; i < levels.size(); ++i) EXPECT_EQ(levels[i], levels[i - 1] + 1) << "starts out of order";
}

TEST_F(HeadlessRunTest, AttributionStartsWithThePackagedTokenAndTheSandboxPreferenceAppliesAtTheNextStart) {
  const auto data = folder / "data";
  auto startRecords = [&] {
    std::vector<std::string> starts;
    std::ifstream in(data / "attribution.jsonl");
    for (std::string line; std::getline(in, line);) {
      auto json = Platform::Json::Parse(line);
      if (json && json->value("kind", "") == "start") {
        starts.push_back(json->value("app_token", "") + " " + json->value("environment", ""));
      }
    }
    return starts;
  };
  // Extraction stops at whitespace, so a trailing newline wouldn't count towards the 32
  // characters. A missing file gives an empty id.
  auto deviceId = [&] {
    std::ifstream in(data / "attribution_device_id");
    std::string id;
    in >> id;
    return id;
  };
  ASSERT_EQ(Run({"--seconds", "2"}), 0);
  const std::string id = deviceId();
  EXPECT_EQ(id.size(), 32u);
  // What the console's Switch Sandbox Mode stores before it quits.
  Platform::SqlitePrefsStore::Open(data / "prefs.sqlite")
      ->SetString(Quarn::Attribution::QuarnAttribution::FORCE_SANDBOX_MODE_KEY, "true");
  ASSERT_EQ(Run({"--seconds", "2"}), 0);
  // Both runs' records are in the one file, the first still with the environment it started in.
  EXPECT_EQ(startRecords(), (std::vector<std::string>{"tolpa4ndr01d production", "tolpa4ndr01d sandbox"}));
  EXPECT_EQ(deviceId(), id);
}

}  // namespace
