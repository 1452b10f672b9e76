// The SDK module's type registration.
#include "Quarn/QuarnModule.h"

#include "Platform/Reflection/TypeBuilder.h"
#include "Quarn/Advertisement/Mediation/MediationAdImpressionEvent.h"
#include "Quarn/EventBus/Events.h"
#include "Quarn/EventBus/IEvent.h"
#include "Quarn/QuarnSetting.h"
#include "Quarn/ServiceLocator/IService.h"

namespace Quarn {

void RegisterQuarnTypes() {
  using Platform::Reflection::Reflect;
  Reflect<IService>().AsInterface().Register();

  Reflect<IEvent>().Register();
  Reflect<AdClickEvent>().Interface<IEvent>().Creatable().Register();
  Reflect<AdImpressionEvent>().Interface<IEvent>().Creatable().Register();
  Reflect<AdLoadedEvent>().Interface<IEvent>().Creatable().Register();
  Reflect<AdPaidEvent>().Interface<IEvent>().Creatable().Register();
  Reflect<MediationInitializedEvent>().Interface<IEvent>().Creatable().Register();
  Reflect<DirectInitializedEvent>().Interface<IEvent>().Creatable().Register();
  Reflect<TestEvent>().Interface<IEvent>().Creatable().Register();
  Reflect<PlayerEvent>().Interface<IEvent>().Creatable().Register();
  Reflect<Advertisement::Mediation::MediationAdImpressionEvent>().Interface<IEvent>().Creatable().Register();

  Reflect<QuarnSetting>().Creatable().Register();
}

}  // namespace Quarn
