// RectClip: clips everything below its node to its rect (drawing and pointer hits alike).
#pragma once

#include "Engine/Core/Component.h"

namespace Engine::UI {

class RectClip final : public Component {
 protected:
  void Awake() override;
};

}  // namespace Engine::UI
