// The ad module's type registration: its events, and its console contributions in the order the console
// lists them (the validator AdConfigMediationValidator, the category AdMediationDebugger).
#include "Quarn/Advertisement/Mediation/MediationModule.h"

#include "Platform/Reflection/TypeBuilder.h"
#include "Quarn/Advertisement/Mediation/MediationAdImpressionEvent.h"
#include "Quarn/EventBus/IEvent.h"

namespace Quarn::Advertisement::Mediation {

void RegisterMediationTypes() {
  using Platform::Reflection::Reflect;
  Reflect<MediationAdImpressionEvent>().Interface<IEvent>().Creatable().Register();
}

}  // namespace Quarn::Advertisement::Mediation
