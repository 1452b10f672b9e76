// Destroying engine objects the way the running game must: at the end of the frame.
#pragma once

#include "Engine/Core/Object.h"

namespace Corvane::Runtime::Utils {

struct ObjectUtility {
  // The game always runs (there are no authoring tools here), so the object goes at the end of the frame.
  static void DestroyObject(Engine::Object* object);
};

}  // namespace Corvane::Runtime::Utils
