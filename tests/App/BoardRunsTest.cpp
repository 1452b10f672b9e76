// The real binary playing levels: automatic play (Space, developer mode) clears the first five levels in
// order and a second run's home path starts at the sixth; taps at the screen points of the first level's
// pieces, computed from the board camera, clear it as a player would and a screenshot shows the clear-out;
// taps along the whole length of every piece of the largest level each send their piece.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "Platform/Format.h"
#include "Platform/Json/Json.h"
#include "Platform/Storage/Files.h"
#include "Platform/Storage/TempFolder.h"
#include "BoardPlan.h"
#include "GameProcess.h"
#include "app/CommandLine.h"

namespace {

using AppTests::BINARY;
using AppTests::EventLines;
using AppTests::RunGame;

TEST(BoardRunsTest, AutomaticPlayClearsTheFirstFiveLevelsInOrderAndTheNextRunStartsAtTheSixth) {
  ASSERT_TRUE(std::filesystem::exists(BINARY)) << BINARY << " is not built";
  StorageTests::TempFolder data;
  // Space once per level: each level is cleared and the next loaded within five seconds, but for the fifth,
  // which waits for the ad break and the interstitial that the fourth win brings.
  const auto script = data.Path() / "space.jsonl";
  constexpr double INTERSTITIAL = 7;
  {
    std::ofstream out(script);
    for (int level = 0; level < 5; ++level) {
      const double at = AppTests::FIRST_LEVEL_AT + 1 + 5 * level + (level == 4 ? INTERSTITIAL : 0);
      out << "{\"t\": " << at << ", \"type\": \"key\", \"key\": \"Space\"}\n";
    }
  }
  const std::vector<std::string> common{"--headless", "--dev", "--data-dir", data.Path().string()};
  auto args = common;
  args.insert(args.end(),
              {"--seconds", std::to_string(AppTests::FIRST_LEVEL_AT + 26 + INTERSTITIAL), "--input-script", script.string()});
  const std::string first = RunGame(args);
  const auto completed = EventLines(first, "level_complete");
  ASSERT_EQ(completed.size(), 5u) << first;
  for (int level = 1; level <= 5; ++level) {
    EXPECT_EQ(completed[static_cast<std::size_t>(level - 1)].rfind(Platform::Format("event: level_complete level={0} ", level), 0), 0u)
        << completed[static_cast<std::size_t>(level - 1)];
  }
  auto again = common;
  again.insert(again.end(), {"--seconds", std::to_string(AppTests::MAIN_SCENE_AT + 0.5)});
  const std::string second = RunGame(again);
  EXPECT_EQ(EventLines(second, "home_path"), (std::vector<std::string>{"event: home_path level=6"})) << second;
  EXPECT_TRUE(EventLines(second, "level_start").empty()) << "the home path waits for the play control";
}

TEST(BoardRunsTest, TapsOnTheFirstLevelsPiecesClearItAndTheScreenShowsTheClearOut) {
  ASSERT_TRUE(std::filesystem::exists(BINARY)) << BINARY << " is not built";
  StorageTests::TempFolder data;
  const auto script = data.Path() / "taps.jsonl";
  const auto clearing = AppTests::WriteFirstLevelClearingScript(script);
  ASSERT_FALSE(clearing.taps.empty());
  // The level completes a second after the last tap; a quarter second later its markers are popping.
  const double shotAt = clearing.lastTapAt + 1.25;
  const auto shot = data.Path() / "clear_out.png";
  const std::string output = RunGame({"--headless", "--data-dir", data.Path().string(), "--seconds", std::to_string(shotAt + 0.1),
                                      "--input-script", script.string(), "--screenshot",
                                      shot.string() + "@" + std::to_string(shotAt)});
  const auto sent = EventLines(output, "piece_sent");
  ASSERT_EQ(sent.size(), clearing.taps.size()) << output;
  EXPECT_EQ(sent.back(), "event: piece_sent level=1 left=0");
  EXPECT_TRUE(EventLines(output, "piece_crash").empty());
  EXPECT_EQ(EventLines(output, "level_complete").size(), 1u) << output;

  SDL_Surface* loaded = IMG_Load(shot.c_str());
  ASSERT_TRUE(loaded) << IMG_GetError();
  SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_TRUE(image);
  // Popping markers turn cyan (under the success panel's light veil): count such pixels round the cells
  // the piece left, reaching past the middle cell, which the panel's mascot covers.
  int cyan = 0;
  const auto* pixels = static_cast<const std::uint8_t*>(image->pixels);
  for (const glm::vec2& tap : clearing.taps) {
    for (int y = static_cast<int>(tap.y) - 240; y <= static_cast<int>(tap.y) + 240; ++y) {
      for (int x = static_cast<int>(tap.x) - 60; x <= static_cast<int>(tap.x) + 60; ++x) {
        if (x < 0 || y < 0 || x >= image->w || y >= image->h) continue;
        const std::uint8_t* p = pixels + y * image->pitch + x * 4;
        cyan += (p[0] < 70 && p[1] > 90 && p[2] > 100 && p[1] > p[0] + 50) ? 1 : 0;
      }
    }
  }
  SDL_FreeSurface(image);
  EXPECT_GT(cyan, 200);
}

// Level 50, the pack's largest (40 pieces on 12 x 16 cells), as shipped (mirrored): its pieces once had dead
// spots at the joins between cells, as level 11's had. Each run
// clears it, tapping each piece once in an order that clears it; run r taps every piece at the r-th of its
// points, a quarter cell apart from behind its tail to past its head, so the runs together tap the whole
// length of every piece, and every tap must send its piece.
TEST(BoardRunsTest, TapsAlongTheWholeLengthOfEveryPieceOfALargeLevelEachSendTheirPiece) {
  ASSERT_TRUE(std::filesystem::exists(BINARY)) << BINARY << " is not built";
  constexpr int LEVEL_INDEX = 49;
  const auto pieces = AppTests::OnBoard(LEVEL_INDEX, [](const TolpaArrow::BoardRig& rig) {
    std::vector<std::vector<glm::vec2>> points;  // per piece, in an order that clears the board
    while (TolpaArrow::Arrow* free = rig.loader->GetFirstMovableArrow()) {
      points.push_back(AppTests::BodyPoints(rig, *free, 0.25f));
      free->Move();
    }
    return points;
  });
  ASSERT_EQ(pieces.size(), 40u) << "the board clears";
  std::size_t runs = 0, taps = 0;
  for (const auto& points : pieces) {
    runs = std::max(runs, points.size());
    taps += points.size();
  }

  // A few runs at a time, each into its own data folder and output file.
  constexpr std::size_t AT_ONCE = 4;
  const std::string lastSent = Platform::Format("event: piece_sent level={0} left=0", LEVEL_INDEX + 1);
  for (std::size_t first = 0; first < runs; first += AT_ONCE) {
    struct Run {
      std::size_t index;
      StorageTests::TempFolder data;
      pid_t process = -1;
    };
    std::vector<std::unique_ptr<Run>> batch;
    for (std::size_t r = first; r < std::min(runs, first + AT_ONCE); ++r) {
      auto run = std::make_unique<Run>();
      run->index = r;
      const std::string data = run->data.Path().string();
      ASSERT_EQ(AppTests::RunQuietly({"--headless", "--data-dir", data, "--frames", "2"}), 0);
      AppTests::SetStoredLevel(run->data.Path(), LEVEL_INDEX);
      // No banner: it would fit the screens above it and move the play control the first tap aims at.
      auto values = Platform::Json::Parse(*Platform::ReadTextFile(std::filesystem::path(TOLPA_BUILD_ASSETS) /
                                                                  "settings" / "RemoteValues.json"));
      ASSERT_TRUE(values);
      (*values)["values"]["minimum_level_for_banner"] = 1000;
      const auto served = run->data.Path() / "values.json";
      std::ofstream(served) << Platform::Json::Dump(*values);
      const auto script = run->data.Path() / "taps.jsonl";
      std::vector<glm::vec2> taps;
      for (const auto& points : pieces) taps.push_back(points[r % points.size()]);
      std::ofstream out(script);
      AppTests::WriteTaps(out, {{AppTests::PLAY_X, AppTests::PLAY_Y}}, AppTests::MAIN_SCENE_AT + 0.5, 0);
      const double t = AppTests::WriteTaps(out, taps, AppTests::BOARD_SETTLED_AT + 0.5, 0.1);
      out.close();
      const int output = ::open((run->data.Path() / "output.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      // 25 frames a second are plenty for taps a tenth of a second apart, and halve the run.
      run->process = AppTests::StartGame({"--headless", "--data-dir", data, "--fixed-dt", "0.04", "--seconds",
                                          std::to_string(t + 0.5), "--input-script", script.string(),
                                          "--remote-values", served.string()},
                                         output);
      ::close(output);
      batch.push_back(std::move(run));
    }
    for (const auto& run : batch) {
      SCOPED_TRACE("run " + std::to_string(run->index));
      ASSERT_EQ(AppTests::WaitForGame(run->process), 0);
      std::ifstream in(run->data.Path() / "output.txt");
      const std::string output{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      const auto sent = EventLines(output, "piece_sent");
      EXPECT_EQ(sent.size(), pieces.size()) << output;
      EXPECT_TRUE(!sent.empty() && sent.back() == lastSent);
      EXPECT_TRUE(EventLines(output, "piece_crash").empty());
    }
  }
  EXPECT_GT(taps, 10 * pieces.size());
  ::testing::Test::RecordProperty("runs", static_cast<int>(runs));
  ::testing::Test::RecordProperty("taps", static_cast<int>(taps));
}

TEST(BoardRunsTest, AutoPlayPlaysItselfOnTheFirstLevelsOfADeveloperRun) {
  auto parsed = App::ParseCommandLine({"--auto-play", "2"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_EQ(parsed.options->autoPlayLevels, 2);
  for (const char* bad : {"-1", "two", ""}) EXPECT_FALSE(App::ParseCommandLine({"--auto-play", bad}).options) << bad;

  StorageTests::TempFolder data;
  const std::string output = RunGame({"--headless", "--dev", "--data-dir", data.Path().string(), "--seconds",
                                      std::to_string(AppTests::FIRST_LEVEL_AT + 9), "--auto-play", "2"});
  const auto completed = EventLines(output, "level_complete");
  ASSERT_EQ(completed.size(), 2u) << output;
  EXPECT_EQ(completed[1].rfind("event: level_complete level=2 ", 0), 0u);
  EXPECT_EQ(EventLines(output, "level_start").back().rfind("event: level_start level=3 ", 0), 0u);
  // Without developer mode the flag plays nothing.
  StorageTests::TempFolder player;
  EXPECT_TRUE(EventLines(RunGame({"--headless", "--data-dir", player.Path().string(), "--seconds",
                                   std::to_string(AppTests::FIRST_LEVEL_AT + 4), "--auto-play", "2"}),
                         "level_complete")
                  .empty());
}

}  // namespace
