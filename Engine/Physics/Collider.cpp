// Collider registration.
#include "Engine/Physics/Collider.h"

#include "Engine/Physics/Physics.h"

namespace Engine {

// Keeps the registry that ray casts walk in step with each collider's enabled state.
void Collider::OnEnable() { Physics::Register(this); }
void Collider::OnDisable() { Physics::Unregister(this); }

}  // namespace Engine
