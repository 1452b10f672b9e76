// The run's long-lived services: created and registered before the application globals start, torn down
// after the quit save.
#pragma once

#include "Engine/Core/Node.h"
#include "Engine/Core/Ref.h"
#include "Engine/DevOverlay/DevPanelHandle.h"

namespace App {

class Services {
 public:
  // Every service on its own node under one persistent root, the simulated SDKs pumped once per frame,
  // the mediation SDK's screen and its debugger window.
  void Create();
  // After the quit notification (whose save needs the globals): removes the services and the SDK's pump.
  void Teardown();

 private:
  Engine::Ref<Engine::Node> _root;
  int _sdkPump = -1;
  Engine::DevPanelHandle _mediationDebugger;
};

}  // namespace App
