// ScaffoldLoadingPanel: the loading panel's steps until the panel exists: the game data is saved, half
// a second of game time passes, then the action runs. Delete this folder when the menu takes over.
#pragma once

#include <functional>

#include "Engine/Core/Component.h"
#include "Platform/Reflection/TypeName.h"

namespace TolpaArrow {

class ScaffoldLoadingPanel : public Engine::Component {
 public:
  static constexpr float WAIT_SECONDS = 0.5f;

  // Each call runs its own steps, overlapping calls included.
  void ShowLoadingPanel(std::function<void()> onShown = nullptr);
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::ScaffoldLoadingPanel, "TolpaArrow.Runtime.Scaffold", "ScaffoldLoadingPanel");
