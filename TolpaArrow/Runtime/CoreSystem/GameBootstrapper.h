// The start-up component that fixes the frame rate and starts the ad service.
#pragma once

#include "Engine/Core/Component.h"
#include "Platform/Reflection/TypeName.h"

namespace TolpaArrow {

class GameBootstrapper : public Engine::Component {
 public:
  static constexpr int TARGET_FRAME_RATE = 60;

 protected:
  void Awake() override;
  // Fails with the locator's error when no ad service is registered.
  void Start() override;
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::GameBootstrapper, "TolpaArrow.Runtime.CoreSystem", "GameBootstrapper");
