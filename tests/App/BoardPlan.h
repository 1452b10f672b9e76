// BoardPlan: a level's board as the game builds it (the application globals' mirroring included) once the
// camera's zoom has ended, built in this process to plan a run's taps in window points (top-left origin).
#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Engine/Core/Node.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screen.h"
#include "Platform/StaticState.h"
#include "Platform/Storage/Resources.h"
#include "TolpaArrow/Runtime/CoreSystem/Global.h"
#include "TolpaArrow/Runtime/GameplaySystem/BoardRig.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayElements/Arrow.h"
#include "TolpaArrow/Runtime/GameplaySystem/LevelLoader.h"

namespace AppTests {

// The window point of the piece's second cell, which the tap input hits.
inline glm::vec2 TapPoint(const TolpaArrow::BoardRig& rig, const TolpaArrow::Arrow& arrow) {
  const glm::vec3 screen = rig.camera->WorldToScreenPoint(arrow.CellNodes()[1]->Position());
  return {screen.x, static_cast<float>(Engine::Screen::DEFAULT_HEIGHT) - screen.y};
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

}  // namespace AppTests
