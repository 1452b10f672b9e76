// The real binary through the result flow: a level lost by three crashes and restarted from the fail
// card, and a level won by automatic play; analytics.jsonl holds each "level_track" end event with its
// result, reason and duration.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include "Engine/Core/Node.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screen.h"
#include "Platform/Json/Json.h"
#include "Platform/StaticState.h"
#include "Platform/Storage/Resources.h"
#include "Platform/Storage/SqlitePrefsStore.h"
#include "Platform/Storage/TempFolder.h"
#include "TolpaArrow/Runtime/CoreSystem/Global.h"
#include "TolpaArrow/Runtime/CoreSystem/SaveData.h"
#include "TolpaArrow/Runtime/GameplaySystem/BoardRig.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayElements/Arrow.h"
#include "TolpaArrow/Runtime/GameplaySystem/LevelLoader.h"

namespace {

const std::filesystem::path BINARY = std::filesystem::path(TOLPA_BUILD_ASSETS).parent_path() / "tolpa";

// Runs the binary to its end with stdout and stderr dropped; answers its exit status.
int RunGame(const std::vector<std::string>& args) {
  std::vector<char*> argv{const_cast<char*>(BINARY.c_str())};
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    std::FILE* quiet = std::freopen("/dev/null", "w", stdout);
    (void)quiet;
    std::FILE* quietErrors = std::freopen("/dev/null", "w", stderr);
    (void)quietErrors;
    ::execv(BINARY.c_str(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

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

// Moves the stored player of the data folder to `level` (a first run wrote the record).
void SetStoredLevel(const std::filesystem::path& data, int level) {
  auto store = Platform::SqlitePrefsStore::Open(data / "prefs.sqlite");
  auto record = TolpaArrow::SaveData::FromText(store->GetString("SaveData"));
  ASSERT_TRUE(record && record->serializableObjectDatas.size() == 1);
  auto player = Platform::Json::Parse(record->serializableObjectDatas[0]);
  ASSERT_TRUE(player);
  (*player)["currentLevel"] = level;
  record->serializableObjectDatas[0] = Platform::Json::Dump(*player);
  store->SetString("SaveData", record->ToText());
  store->Save();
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
    Platform::StaticState::ResetAll();
    Platform::Resources::SetRoot(TOLPA_BUILD_ASSETS);
    Engine::Screen::SetSize(Engine::Screen::DEFAULT_WIDTH, Engine::Screen::DEFAULT_HEIGHT);
    Engine::Node::Create("Global")->AddComponent<TolpaArrow::Global>();
    const TolpaArrow::BoardRig rig = TolpaArrow::BoardRig::Create();
    rig.loader->LoadLevel(levelIndex, false);
    rig.camera->fieldOfView = TolpaArrow::LevelLoader::FIELD_OF_VIEW;
    LossPlan plan{levelIndex, {}};
    for (const auto& entry : rig.loader->SpawnedArrows()) {
      const TolpaArrow::Arrow* arrow = entry.Get();
      if (!arrow || arrow->CanMoveSafely() || plan.taps.size() == 3) continue;
      const glm::vec3 screen = rig.camera->WorldToScreenPoint(arrow->CellNodes()[1]->Position());
      plan.taps.push_back({screen.x, static_cast<float>(Engine::Screen::DEFAULT_HEIGHT) - screen.y});
    }
    Platform::StaticState::ResetAll();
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
  ASSERT_EQ(RunGame(first), 0);
  SetStoredLevel(data.Path(), lossLevel);

  // Three crashes a second apart once the camera has settled, then the fail card's restart (the card's
  // restart button sits 310 reference units below the screen's centre).
  const auto script = data.Path() / "loss.jsonl";
  {
    std::ofstream out(script);
    double t = 3;
    for (const glm::vec2& tap : plan.taps) {
      out << "{\"t\": " << t << ", \"type\": \"tap\", \"x\": " << tap.x << ", \"y\": " << tap.y << "}\n";
      t += 1;
    }
    const float restartY = Engine::Screen::DEFAULT_HEIGHT / 2.0f + 310.0f * Engine::Screen::DEFAULT_WIDTH / 1080.0f;
    out << "{\"t\": " << t + 1 << ", \"type\": \"tap\", \"x\": " << Engine::Screen::DEFAULT_WIDTH / 2 << ", \"y\": "
        << restartY << "}\n";
  }
  auto run = common;
  run.insert(run.end(), {"--seconds", "10", "--input-script", script.string()});
  ASSERT_EQ(RunGame(run), 0);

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

TEST(ResultRunsTest, AWonLevelReportsItsEndAsAWin) {
  ASSERT_TRUE(std::filesystem::exists(BINARY)) << BINARY << " is not built";
  StorageTests::TempFolder data;
  ASSERT_EQ(RunGame({"--headless", "--dev", "--data-dir", data.Path().string(), "--seconds", "8", "--auto-play", "1"}), 0);
  const auto ends = Ends(LevelTracks(data.Path()));
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].value("level", ""), "1");
  EXPECT_EQ(ends[0].value("result", ""), "_win");
  EXPECT_EQ(ends[0].value("lose_reason", "<none>"), "") << "a win sends the reason empty";
  EXPECT_GT(std::stod(ends[0].value("duration", "-1")), 0.0);
}

}  // namespace
