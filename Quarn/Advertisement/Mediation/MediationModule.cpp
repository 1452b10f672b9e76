// The ad module's type registration: its events, services and records, and its console contributions in
// the order the console lists them (the validator AdConfigMediationValidator, the category AdMediationDebugger).
#include "Quarn/Advertisement/Mediation/MediationModule.h"

#include "Platform/Reflection/TypeBuilder.h"
#include "Quarn/Advertisement/AdServiceBase.h"
#include "Quarn/Advertisement/IAdFullScreenShowingState.h"
#include "Quarn/Advertisement/IAdService.h"
#include "Quarn/Advertisement/IDirectBiddingIdsProvider.h"
#include "Quarn/Advertisement/Mediation/AdConfigMediation.h"
#include "Quarn/Advertisement/Mediation/AdConfigMediationValidator.h"
#include "Quarn/Advertisement/Mediation/AdConfig_MediationDefault.h"
#include "Quarn/Advertisement/Mediation/AdFullscreenShowingState.h"
#include "Quarn/Advertisement/Mediation/AdMediationDebugger.h"
#include "Quarn/Advertisement/Mediation/AdService_MediationBidfloorSuper.h"
#include "Quarn/Advertisement/Mediation/AdService_MediationDefault.h"
#include "Quarn/Advertisement/Mediation/AdUnitEcpmDictionary.h"
#include "Quarn/Advertisement/Mediation/DirectBiddingIdsProvider.h"
#include "Quarn/Advertisement/Mediation/EditorAdDataProvider.h"
#include "Quarn/Advertisement/Mediation/IAdEcpmProvider.h"
#include "Quarn/Advertisement/Mediation/IDebuggerInterstitialProvider.h"
#include "Quarn/Advertisement/Mediation/IDebuggerRewardProvider.h"
#include "Quarn/Advertisement/Mediation/MediationAdImpressionEvent.h"
#include "Quarn/Advertisement/Mediation/QuarnAd_MediationMaster.h"
#include "Quarn/EventBus/IEvent.h"
#include "Quarn/ServiceLocator/IService.h"
#include "Quarn/console/IDebuggerCategory.h"
#include "Quarn/console/IValidator.h"

namespace Quarn::Advertisement::Mediation {

// Describes the module's types to the reflection registry, one chain per type: the bases it
// answers to, whether it is an interface or creatable, and Register() last to complete the entry.
// The chains share no local state. A type's interfaces are listed by hand here, so a new base
// class on a type does not show up in its entry until its chain names it too.
void RegisterMediationTypes() {
  using Platform::Reflection::Reflect;
  Reflect<MediationAdImpressionEvent>().Interface<IEvent>().Creatable().Register();
  // Three services, this one, QuarnAd_MediationMaster and AdService_MediationBidfloorSuper, name
  // the same two bases, so neither base alone identifies one of them. None of the three is marked
  // creatable.
  Reflect<AdService_MediationDefault>().Interface<AdServiceBase>().Interface<IAdService>().Register();
  // The two configuration records, this one and AdConfigMediation, are creatable but name no
  // interface, so their entries tie them to no base.
  Reflect<AdConfig_MediationDefault>().Creatable().Register();
  Reflect<IDebuggerInterstitialProvider>().AsInterface().Interface<IService>().Register();
  Reflect<IDebuggerRewardProvider>().AsInterface().Interface<IService>().Register();
  Reflect<AdFullscreenShowingState>().Interface<IAdFullScreenShowingState>().Register();
  Reflect<DirectBiddingIdsProvider>().Interface<IDirectBiddingIdsProvider>().Creatable().Register();
  Reflect<QuarnAd_MediationMaster>().Interface<AdServiceBase>().Interface<IAdService>().Register();
  Reflect<AdService_MediationBidfloorSuper>().Interface<AdServiceBase>().Interface<IAdService>().Register();
  Reflect<AdConfigMediation>().Creatable().Register();
  Reflect<EditorAdDataProvider>().Register();
  // The interface has an entry of its own under IService, and the dictionary below names only
  // IAdEcpmProvider; its link to IService runs through this entry.
  Reflect<IAdEcpmProvider>().AsInterface().Interface<IService>().Register();
  Reflect<AdUnitEcpmDictionary>().Interface<IAdEcpmProvider>().Register();

  // The console's contributions, in the order the console lists them.
  Reflect<AdConfigMediationValidator>().Interface<IValidator>().Creatable().Register();
  // Validator and category are listed under different interfaces, but their relative order still
  // counts: keep new console entries in the order they should appear.
  Reflect<AdMediationDebugger>().Interface<IDebuggerCategory>().Creatable().Register();
}

}  // namespace Quarn::Advertisement::Mediation
