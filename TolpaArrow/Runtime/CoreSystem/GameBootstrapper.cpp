// The start-up component.
#include "TolpaArrow/Runtime/CoreSystem/GameBootstrapper.h"

#include "Engine/Core/Time.h"
#include "Quarn/Advertisement/IAdService.h"
#include "Quarn/ServiceLocator/ServiceLocator.h"

namespace TolpaArrow {

// Sets the frame rate to 60 when the component wakes, and brings up the ad service from the global
// locator when it starts.
void GameBootstrapper::Awake() { Engine::Time::SetTargetFrameRate(TARGET_FRAME_RATE); }

void GameBootstrapper::Start() { Quarn::ServiceLocator::Global().Get<Quarn::IAdService>()->Init(); }

}  // namespace TolpaArrow
