// ObjectUtility: deferred destruction.
#include "Corvane/Runtime/Utils/ObjectUtility.h"

#include "Engine/Core/Runtime.h"

namespace Corvane::Runtime::Utils {

// Leaves the removal to Engine::Destroy, so the object still exists for the rest of the frame.
void ObjectUtility::DestroyObject(Engine::Object* object) { Engine::Destroy(object); }

}  // namespace Corvane::Runtime::Utils
