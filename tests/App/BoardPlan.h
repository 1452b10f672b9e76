// BoardPlan: a level's board as the game builds it (the application globals' mirroring included) once the
// camera's zoom has ended, built in this process to plan a run's taps in window points (top-left origin),
// and the stored level a run starts from.
#pragma once

#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Engine/Core/Node.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screen.h"
#include "Platform/Json/Json.h"
#include "Platform/StaticState.h"
#include "Platform/Storage/Resources.h"
#include "Platform/Storage/SqlitePrefsStore.h"
#include "TolpaArrow/Runtime/CoreSystem/SaveData.h"
#include "TolpaArrow/Runtime/CoreSystem/Global.h"
#include "TolpaArrow/Runtime/GameplaySystem/BoardRig.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayElements/Arrow.h"
#include "TolpaArrow/Runtime/GameplaySystem/LevelLoader.h"
#include "GameProcess.h"

namespace AppTests {

// The window point of the piece's second cell, which the tap input hits.
inline glm::vec2 TapPoint(const TolpaArrow::BoardRig& rig, const TolpaArrow::Arrow& arrow) {
  const glm::vec3 screen = rig.camera->WorldToScreenPoint(arrow.CellNodes()[1]->Position());
  return {screen.x, static_cast<float>(Engine::Screen::DEFAULT_HEIGHT) - screen.y};
}

// Window points along the piece's body from behind its tail's centre to beyond its head's, `step` cells
// apart (the joins between cells among them when 1 / step is whole).
inline std::vector<glm::vec2> BodyPoints(const TolpaArrow::BoardRig& rig, const TolpaArrow::Arrow& arrow, float step) {
  std::vector<glm::vec3> centres;  // tail first
  for (auto it = arrow.CellNodes().rbegin(); it != arrow.CellNodes().rend(); ++it) centres.push_back((*it)->Position());
  const float overhang = 0.25f;  // of a cell, past the end cells' centres, still on their cells
  centres.insert(centres.begin(), centres[0] + (centres[0] - centres[1]) * overhang);
  centres.push_back(centres.back() + (centres.back() - centres[centres.size() - 2]) * overhang);
  std::vector<glm::vec2> points;
  const auto add = [&](const glm::vec3& world) {
    const glm::vec3 screen = rig.camera->WorldToScreenPoint(world);
    points.emplace_back(screen.x, static_cast<float>(Engine::Screen::DEFAULT_HEIGHT) - screen.y);
  };
  for (std::size_t i = 0; i + 1 < centres.size(); ++i) {
    const float length = (i == 0 || i + 2 == centres.size()) ? overhang : 1.0f;  // in cells
    const int steps = static_cast<int>(std::lround(length / step));
    for (int k = 0; k < steps; ++k) add(centres[i] + (centres[i + 1] - centres[i]) * (static_cast<float>(k) / steps));
  }
  add(centres.back());
  return points;
}

// Writes an input script's "tap" line for each window point, `spacing` seconds apart from `start`; answers
// the time one spacing after the last.
inline double WriteTaps(std::ostream& out, const std::vector<glm::vec2>& taps, double start, double spacing) {
  double t = start;
  for (const glm::vec2& tap : taps) {
    out << "{\"t\": " << t << ", \"type\": \"tap\", \"x\": " << tap.x << ", \"y\": " << tap.y << "}\n";
    t += spacing;
  }
  return t;
}

// Moves the stored player of the data folder to `level` (a first run wrote the record).
inline void SetStoredLevel(const std::filesystem::path& data, int level) {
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

// Runs `plan` on the level's board, in a world of its own that is reset again afterwards.
template <typename Plan>
auto OnBoard(int levelIndex, Plan&& plan) {
  Platform::StaticState::ResetAll();
  Platform::Resources::SetRoot(TOLPA_BUILD_ASSETS);
  Engine::Screen::SetSize(Engine::Screen::DEFAULT_WIDTH, Engine::Screen::DEFAULT_HEIGHT);
  Engine::Node::Create("Global")->AddComponent<TolpaArrow::Global>();
  const TolpaArrow::BoardRig rig = TolpaArrow::BoardRig::Create();
  rig.loader->LoadLevel(levelIndex, false);
  rig.camera->fieldOfView = TolpaArrow::LevelLoader::FIELD_OF_VIEW;
  auto result = plan(rig);
  Platform::StaticState::ResetAll();
  return result;
}

// Taps on the level's pieces in an order that clears it.
inline std::vector<glm::vec2> ClearingTaps(int levelIndex) {
  return OnBoard(levelIndex, [](const TolpaArrow::BoardRig& rig) {
    std::vector<glm::vec2> taps;
    while (TolpaArrow::Arrow* free = rig.loader->GetFirstMovableArrow()) {
      taps.push_back(TapPoint(rig, *free));
      free->Move();
    }
    return taps;
  });
}

// The taps that clear the first level, written to `script` half a second apart once its board has settled.
struct ClearingScript {
  std::vector<glm::vec2> taps;
  double lastTapAt = 0;
};
inline ClearingScript WriteFirstLevelClearingScript(const std::filesystem::path& script) {
  ClearingScript written{ClearingTaps(0)};
  std::ofstream out(script);
  written.lastTapAt = WriteTaps(out, written.taps, BOARD_SETTLED_AT, 0.5) - 0.5;
  return written;
}

}  // namespace AppTests
