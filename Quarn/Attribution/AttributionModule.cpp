// The attribution module's type registration.
#include "Quarn/Attribution/AttributionModule.h"

#include "Platform/Reflection/TypeBuilder.h"
#include "Quarn/Attribution/AttributionConfig.h"
#include "Quarn/Attribution/AttributionDebugger.h"
#include "Quarn/Attribution/QuarnAttribution.h"
#include "Quarn/ServiceLocator/IService.h"
#include "Quarn/console/IDebuggerCategory.h"

namespace Quarn::Attribution {

// Enters the module's settings, service interfaces, client and console category in the reflection
// system. Both service interfaces are tied to IService, and the client is tied to both of them.
// The settings and the console category are also marked Creatable, which the client is not.
void RegisterAttributionTypes() {
  using Platform::Reflection::Reflect;
  Reflect<AttributionConfig>().Creatable().Register();
  Reflect<IAttributionService>().AsInterface().Interface<IService>().Register();
  Reflect<IAttributionEventCallbackListProvider>().AsInterface().Interface<IService>().Register();
  Reflect<QuarnAttribution>().Interface<IAttributionService>().Interface<IAttributionEventCallbackListProvider>().Register();
  Reflect<AttributionDebugger>().Interface<IDebuggerCategory>().Creatable().Register();
}

}  // namespace Quarn::Attribution
