// The idle start-up component.
#include "TolpaArrow/Runtime/CoreSystem/Demo.h"

#include "Engine/Input/Input.h"

namespace TolpaArrow {

// The key is read and nothing is bound to it.
void Demo::Update() { static_cast<void>(Engine::Input::GetKeyDown(Engine::KeyCode::K)); }

}  // namespace TolpaArrow
