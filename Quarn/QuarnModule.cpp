// The SDK's modules in load order, and the SDK core's type registration.
#include "Quarn/QuarnModule.h"

#include "Platform/Reflection/TypeBuilder.h"
#include "Quarn/Advertisement/AdInterstitialLoadPermissionValidator.h"
#include "Quarn/Advertisement/AdRewardedLoadPermissionValidator.h"
#include "Quarn/Advertisement/AdServiceBase.h"
#include "Quarn/Advertisement/AdServiceDebugger.h"
#include "Quarn/Advertisement/AdServiceValidator.h"
#include "Quarn/Advertisement/AdsTestDevicesProvider.h"
#include "Quarn/Advertisement/DirectBiddingIdsProviderValidator.h"
#include "Quarn/Advertisement/IAdFullScreenShowingState.h"
#include "Quarn/Advertisement/IAdService.h"
#include "Quarn/Advertisement/IAdShowFailNotReadyTracking.h"
#include "Quarn/Advertisement/IAdVisualizer.h"
#include "Quarn/Advertisement/Mediation/MediationModule.h"
#include "Quarn/AnalyticsModule/AnalyticsModuleTypes.h"
#include "Quarn/Attribution/AttributionModule.h"
#include "Quarn/EventBus/Events.h"
#include "Quarn/EventBus/IEvent.h"
#include "Quarn/GameServer/GameServerModule.h"
#include "Quarn/QuarnSetting.h"
#include "Quarn/ServiceLocator/IService.h"
#include "Quarn/Tracking/AnalyticsTrackingValidator.h"
#include "Quarn/Tracking/IAnalyticsTracking.h"
#include "Quarn/Tracking/IRemoteConfig.h"
#include "Quarn/Tracking/ITestEnvironment.h"
#include "Quarn/Tracking/RemoteConfigValidator.h"
#include "Quarn/Tracking/TrackingScript_AdTrack.h"
#include "Quarn/console/IDebuggerCategory.h"
#include "Quarn/console/IValidator.h"
#include "Quarn/console/QuarnSettingValidator.h"

namespace Quarn {

// Hands the type registry one registration function per SDK module, then defines the function for
// the SDK core. The core's function describes its types one after another through the Reflect
// builder: services, events, settings, ads and tracking, and last the console's contributions.
// Order matters at both levels, since the console's discovery follows the modules and, within the
// core, the sequence of entries.
void RegisterQuarnTypes() {
  using Platform::Reflection::TypeRegistry;
  // Each function is passed by address, not called here. Sorting these lines by name would move
  // "Quarn" to the front and so change the order the console sees.
  TypeRegistry::RegisterModule("Quarn.Advertisement.Mediation", Advertisement::Mediation::RegisterMediationTypes);
  TypeRegistry::RegisterModule("Quarn.GameServer", GameServer::RegisterGameServerTypes);
  TypeRegistry::RegisterModule("Quarn", RegisterQuarnCoreTypes);
  TypeRegistry::RegisterModule("Quarn.Attribution", Attribution::RegisterAttributionTypes);
  TypeRegistry::RegisterModule("Quarn.AnalyticsModule", AnalyticsModule::RegisterAnalyticsTypes);
}

// C++ cannot list a class's bases at run time, so each entry states the ones that matter by hand.
// When a class gains or loses such an interface, its entry here has to change with it.
void RegisterQuarnCoreTypes() {
  using Platform::Reflection::Reflect;
  Reflect<IService>().AsInterface().Register();

  // Registered without the AsInterface mark that IService carries, though the events below still
  // name it as their interface.
  Reflect<IEvent>().Register();
  Reflect<AdClickEvent>().Interface<IEvent>().Creatable().Register();
  Reflect<AdImpressionEvent>().Interface<IEvent>().Creatable().Register();
  Reflect<AdLoadedEvent>().Interface<IEvent>().Creatable().Register();
  Reflect<AdPaidEvent>().Interface<IEvent>().Creatable().Register();
  Reflect<MediationInitializedEvent>().Interface<IEvent>().Creatable().Register();
  Reflect<DirectInitializedEvent>().Interface<IEvent>().Creatable().Register();
  Reflect<TestEvent>().Interface<IEvent>().Creatable().Register();
  Reflect<PlayerEvent>().Interface<IEvent>().Creatable().Register();

  // Names no interface: the settings asset is found by its class name through ScriptableSetting,
  // not by what it implements.
  Reflect<QuarnSetting>().Creatable().Register();

  // The service interfaces name IService directly and leave out the IGlobalService<T> template
  // between them, which has no entry here.
  Reflect<IAnalyticsTracking>().AsInterface().Interface<IService>().Register();
  Reflect<IRemoteConfig>().AsInterface().Interface<IService>().Register();
  Reflect<ITestEnvironment>().AsInterface().Interface<IService>().Register();
  Reflect<IAdService>().AsInterface().Interface<IService>().Register();
  // Not marked Creatable, unlike the concrete classes in this function. Its entry names only
  // IAdService; the tie to IService stands in that interface's own entry.
  Reflect<AdServiceBase>().Interface<IAdService>().Register();
  Reflect<IAdInterstitialLoadPermission>().AsInterface().Interface<IService>().Register();
  Reflect<IAdRewardedLoadPermission>().AsInterface().Interface<IService>().Register();
  Reflect<IAdFullScreenShowingState>().AsInterface().Interface<IService>().Register();
  Reflect<IDirectBiddingIdsProvider>().AsInterface().Interface<IService>().Register();
  Reflect<IAdVisualizer>().AsInterface().Interface<IService>().Register();
  Reflect<IAdShowFailNotReadyTracking>().AsInterface().Interface<IService>().Register();
  Reflect<AdsTestDevicesProvider>().Creatable().Register();
  Reflect<TrackingScript_AdTrack>().Interface<ITrackingScript>().Creatable().Register();

  // The console's contributions of the SDK core, in the order the console lists them.
  Reflect<IValidator>().AsInterface().Register();
  Reflect<IDebuggerCategory>().AsInterface().Register();
  // A validator's place here is its place in the console, so the interstitial permission check
  // leads and the settings check closes the list. A new one needs the same pair of marks, the
  // IValidator interface and Creatable, on the line where it should appear.
  Reflect<AdInterstitialLoadPermissionValidator>().Interface<IValidator>().Creatable().Register();
  Reflect<AdRewardedLoadPermissionValidator>().Interface<IValidator>().Creatable().Register();
  Reflect<AdServiceValidator>().Interface<IValidator>().Creatable().Register();
  Reflect<DirectBiddingIdsProviderValidator>().Interface<IValidator>().Creatable().Register();
  Reflect<AnalyticsTrackingValidator>().Interface<IValidator>().Creatable().Register();
  Reflect<RemoteConfigValidator>().Interface<IValidator>().Creatable().Register();
  Reflect<QuarnSettingValidator>().Interface<IValidator>().Creatable().Register();
  // Listed under IDebuggerCategory, not IValidator, so it belongs to the other kind of console
  // contribution.
  Reflect<AdServiceDebugger>().Interface<IDebuggerCategory>().Creatable().Register();
}

}  // namespace Quarn
