// The SDK module's type registration.
#include "Quarn/QuarnModule.h"

#include "Platform/Reflection/TypeBuilder.h"
#include "Quarn/Advertisement/AdInterstitialLoadPermissionValidator.h"
#include "Quarn/Advertisement/AdRewardedLoadPermissionValidator.h"
#include "Quarn/Advertisement/AdServiceBase.h"
#include "Quarn/Advertisement/AdServiceValidator.h"
#include "Quarn/Advertisement/AdsTestDevicesProvider.h"
#include "Quarn/Advertisement/DirectBiddingIdsProviderValidator.h"
#include "Quarn/Advertisement/IAdFullScreenShowingState.h"
#include "Quarn/Advertisement/IAdService.h"
#include "Quarn/Advertisement/IAdShowFailNotReadyTracking.h"
#include "Quarn/Advertisement/IAdVisualizer.h"
#include "Quarn/Advertisement/Mediation/AdConfig_MediationDefault.h"
#include "Quarn/Advertisement/Mediation/AdFullscreenShowingState.h"
#include "Quarn/Advertisement/Mediation/AdService_MediationDefault.h"
#include "Quarn/Advertisement/Mediation/DirectBiddingIdsProvider.h"
#include "Quarn/Advertisement/Mediation/IDebuggerInterstitialProvider.h"
#include "Quarn/Advertisement/Mediation/IDebuggerRewardProvider.h"
#include "Quarn/Advertisement/Mediation/MediationAdImpressionEvent.h"
#include "Quarn/AnalyticsModule/QuarnAnalytics.h"
#include "Quarn/Attribution/AttributionConfig.h"
#include "Quarn/Attribution/AttributionDebugger.h"
#include "Quarn/Attribution/QuarnAttribution.h"
#include "Quarn/EventBus/Events.h"
#include "Quarn/EventBus/IEvent.h"
#include "Quarn/GameServer/GameServerDebugger.h"
#include "Quarn/GameServer/GameServerSetting.h"
#include "Quarn/GameServer/IGameServerInfo.h"
#include "Quarn/GameServer/SecurePrefsSetting.h"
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
  Reflect<GameServer::GameServerSetting>().Creatable().Register();
  Reflect<GameServer::SecurePrefsSetting>().Creatable().Register();

  Reflect<IAnalyticsTracking>().AsInterface().Interface<IService>().Register();
  Reflect<IRemoteConfig>().AsInterface().Interface<IService>().Register();
  Reflect<ITestEnvironment>().AsInterface().Interface<IService>().Register();
  Reflect<AnalyticsModule::QuarnAnalytics>().Interface<IAnalyticsTracking>().Interface<IRemoteConfig>().Register();
  Reflect<IAdService>().AsInterface().Interface<IService>().Register();
  Reflect<AdServiceBase>().Interface<IAdService>().Register();
  Reflect<IAdInterstitialLoadPermission>().AsInterface().Interface<IService>().Register();
  Reflect<IAdRewardedLoadPermission>().AsInterface().Interface<IService>().Register();
  Reflect<IAdFullScreenShowingState>().AsInterface().Interface<IService>().Register();
  Reflect<IDirectBiddingIdsProvider>().AsInterface().Interface<IService>().Register();
  Reflect<IAdVisualizer>().AsInterface().Interface<IService>().Register();
  Reflect<IAdShowFailNotReadyTracking>().AsInterface().Interface<IService>().Register();
  Reflect<AdsTestDevicesProvider>().Creatable().Register();
  Reflect<TrackingScript_AdTrack>().Interface<ITrackingScript>().Creatable().Register();
  {
    using namespace Advertisement::Mediation;
    Reflect<AdService_MediationDefault>().Interface<AdServiceBase>().Interface<IAdService>().Register();
    Reflect<AdConfig_MediationDefault>().Creatable().Register();
    Reflect<IDebuggerInterstitialProvider>().AsInterface().Interface<IService>().Register();
    Reflect<IDebuggerRewardProvider>().AsInterface().Interface<IService>().Register();
    Reflect<AdFullscreenShowingState>().Interface<IAdFullScreenShowingState>().Register();
    Reflect<DirectBiddingIdsProvider>().Interface<IDirectBiddingIdsProvider>().Creatable().Register();
  }

  Reflect<IValidator>().AsInterface().Register();
  Reflect<AnalyticsTrackingValidator>().Interface<IValidator>().Creatable().Register();
  Reflect<RemoteConfigValidator>().Interface<IValidator>().Creatable().Register();
  Reflect<AdServiceValidator>().Interface<IValidator>().Creatable().Register();
  Reflect<AdInterstitialLoadPermissionValidator>().Interface<IValidator>().Creatable().Register();
  Reflect<AdRewardedLoadPermissionValidator>().Interface<IValidator>().Creatable().Register();
  Reflect<DirectBiddingIdsProviderValidator>().Interface<IValidator>().Creatable().Register();
  Reflect<IDebuggerCategory>().AsInterface().Register();

  Reflect<Attribution::AttributionConfig>().Creatable().Register();
  Reflect<Attribution::IAttributionService>().AsInterface().Interface<IService>().Register();
  Reflect<Attribution::IAttributionEventCallbackListProvider>().AsInterface().Interface<IService>().Register();
  Reflect<Attribution::QuarnAttribution>()
      .Interface<Attribution::IAttributionService>()
      .Interface<Attribution::IAttributionEventCallbackListProvider>()
      .Register();
  Reflect<Attribution::AttributionDebugger>().Interface<IDebuggerCategory>().Creatable().Register();

  Reflect<GameServer::IGameServerInfo>().AsInterface().Interface<IService>().Register();
  Reflect<GameServer::GameServerDebugger>().Interface<IDebuggerCategory>().Creatable().Register();
}

}  // namespace Quarn
