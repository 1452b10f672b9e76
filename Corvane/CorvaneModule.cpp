// The framework module's type registration.
#include "Corvane/CorvaneModule.h"

#include "Corvane/Runtime/Data/QuickAccessDatabase.h"
#include "Platform/Reflection/TypeBuilder.h"

namespace Corvane {

void RegisterCorvaneTypes() {
  using Platform::Reflection::Reflect;
  Reflect<Runtime::Data::QuickAccessDatabase>().Creatable().Register();
}

}  // namespace Corvane
