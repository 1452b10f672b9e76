// The real binary playing levels: automatic play (Space, developer mode) clears the first five levels in
// order and a second run starts at the sixth; taps at the screen points of the first level's pieces,
// computed from the board camera, clear it as a player would and a screenshot shows the clear-out.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "Corvane/Runtime/Utils/Random.h"
#include "Engine/Core/Node.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screen.h"
#include "Platform/Format.h"
#include "Platform/StaticState.h"
#include "Platform/Storage/Resources.h"
#include "Platform/Storage/TempFolder.h"
#include "TolpaArrow/Runtime/CoreSystem/Global.h"
#include "TolpaArrow/Runtime/GameplaySystem/BoardRig.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayElements/Arrow.h"
#include "TolpaArrow/Runtime/GameplaySystem/LevelLoader.h"
#include "app/CommandLine.h"

namespace {

const std::filesystem::path BINARY = std::filesystem::path(TOLPA_BUILD_ASSETS).parent_path() / "tolpa";

// Runs the binary; answers its standard output ("" when it did not exit with 0).
std::string RunGame(const std::vector<std::string>& args) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  std::vector<char*> argv{const_cast<char*>(BINARY.c_str())};
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    const int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(fds[1], STDOUT_FILENO);
    ::dup2(quiet, STDERR_FILENO);
    ::execv(BINARY.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(fds[1]);
  std::string output;
  char buffer[4096];
  ssize_t got = 0;
  while ((got = ::read(fds[0], buffer, sizeof buffer)) > 0) output.append(buffer, static_cast<std::size_t>(got));
  ::close(fds[0]);
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  return output;
}

std::vector<std::string> EventLines(const std::string& output, const std::string& name) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("event: " + name + " ", 0) == 0) lines.push_back(line);
  }
  return lines;
}

// Window points (top-left origin) of the first level's pieces in an order that clears it, on the board as
// the game builds it (the application globals' mirroring included) once the camera's zoom has ended.
std::vector<glm::vec2> FirstLevelTaps() {
  Platform::StaticState::ResetAll();
  Platform::Resources::SetRoot(TOLPA_BUILD_ASSETS);
  Engine::Screen::SetSize(Engine::Screen::DEFAULT_WIDTH, Engine::Screen::DEFAULT_HEIGHT);
  Engine::Node::Create("Global")->AddComponent<TolpaArrow::Global>();
  const TolpaArrow::BoardRig rig = TolpaArrow::BoardRig::Create();
  rig.loader->LoadLevel(0, false);
  rig.camera->fieldOfView = TolpaArrow::LevelLoader::FIELD_OF_VIEW;
  std::vector<glm::vec2> taps;
  while (TolpaArrow::Arrow* free = rig.loader->GetFirstMovableArrow()) {
    const glm::vec3 screen = rig.camera->WorldToScreenPoint(free->CellNodes()[1]->Position());
    taps.push_back({screen.x, static_cast<float>(Engine::Screen::DEFAULT_HEIGHT) - screen.y});
    free->Move();
  }
  Platform::StaticState::ResetAll();
  return taps;
}

TEST(BoardRunsTest, AutomaticPlayClearsTheFirstFiveLevelsInOrderAndTheNextRunStartsAtTheSixth) {
  ASSERT_TRUE(std::filesystem::exists(BINARY)) << BINARY << " is not built";
  StorageTests::TempFolder data;
  // Space once per level: each level is cleared and the next loaded within five seconds.
  const auto script = data.Path() / "space.jsonl";
  {
    std::ofstream out(script);
    for (int level = 0; level < 5; ++level) out << "{\"t\": " << 1 + 5 * level << ", \"type\": \"key\", \"key\": \"Space\"}\n";
  }
  const std::vector<std::string> common{"--headless", "--dev", "--data-dir", data.Path().string()};
  auto args = common;
  args.insert(args.end(), {"--seconds", "26", "--input-script", script.string()});
  const std::string first = RunGame(args);
  const auto completed = EventLines(first, "level_complete");
  ASSERT_EQ(completed.size(), 5u) << first;
  for (int level = 1; level <= 5; ++level) {
    EXPECT_EQ(completed[static_cast<std::size_t>(level - 1)].rfind(Platform::Format("event: level_complete level={0} ", level), 0), 0u)
        << completed[static_cast<std::size_t>(level - 1)];
  }
  auto again = common;
  again.insert(again.end(), {"--seconds", "0.5"});
  const auto starts = EventLines(RunGame(again), "level_start");
  ASSERT_FALSE(starts.empty());
  EXPECT_EQ(starts.front().rfind("event: level_start level=6 ", 0), 0u) << starts.front();
}

TEST(BoardRunsTest, TapsOnTheFirstLevelsPiecesClearItAndTheScreenShowsTheClearOut) {
  ASSERT_TRUE(std::filesystem::exists(BINARY)) << BINARY << " is not built";
  const auto taps = FirstLevelTaps();
  ASSERT_FALSE(taps.empty());
  StorageTests::TempFolder data;
  const auto script = data.Path() / "taps.jsonl";
  double t = 3;  // the camera's zoom has ended
  {
    std::ofstream out(script);
    for (const glm::vec2& tap : taps) {
      out << "{\"t\": " << t << ", \"type\": \"tap\", \"x\": " << tap.x << ", \"y\": " << tap.y << "}\n";
      t += 0.5;
    }
  }
  // The level completes a second after the last tap; a quarter second later its markers are popping.
  const double shotAt = t - 0.5 + 1.25;
  const auto shot = data.Path() / "clear_out.png";
  const std::string output = RunGame({"--headless", "--data-dir", data.Path().string(), "--seconds", std::to_string(shotAt + 0.1),
                                      "--input-script", script.string(), "--screenshot",
                                      shot.string() + "@" + std::to_string(shotAt)});
  const auto sent = EventLines(output, "piece_sent");
  ASSERT_EQ(sent.size(), taps.size()) << output;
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
  for (const glm::vec2& tap : taps) {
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

TEST(BoardRunsTest, AutoPlayPlaysItselfOnTheFirstLevelsOfADeveloperRun) {
  auto parsed = App::ParseCommandLine({"--auto-play", "2"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_EQ(parsed.options->autoPlayLevels, 2);
  for (const char* bad : {"-1", "two", ""}) EXPECT_FALSE(App::ParseCommandLine({"--auto-play", bad}).options) << bad;

  StorageTests::TempFolder data;
  const std::string output = RunGame({"--headless", "--dev", "--data-dir", data.Path().string(), "--seconds", "9", "--auto-play", "2"});
  const auto completed = EventLines(output, "level_complete");
  ASSERT_EQ(completed.size(), 2u) << output;
  EXPECT_EQ(completed[1].rfind("event: level_complete level=2 ", 0), 0u);
  EXPECT_EQ(EventLines(output, "level_start").back().rfind("event: level_start level=3 ", 0), 0u);
  // Without developer mode the flag plays nothing.
  StorageTests::TempFolder player;
  EXPECT_TRUE(EventLines(RunGame({"--headless", "--data-dir", player.Path().string(), "--seconds", "4", "--auto-play", "2"}),
                         "level_complete")
                  .empty());
}

}  // namespace
