// The game module's type registration.
#include "TolpaArrow/TolpaArrowModule.h"

#include "Platform/Reflection/TypeBuilder.h"
#include "TolpaArrow/Runtime/CoreSystem/Database.h"

namespace TolpaArrow {

void RegisterTolpaArrowTypes() {
  using Platform::Reflection::Reflect;
  Reflect<Database>().Creatable().Register();
}

}  // namespace TolpaArrow
