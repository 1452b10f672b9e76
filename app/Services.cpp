// The composition root's service set-up.
#include "app/Services.h"

#include <exception>
#include <memory>
#include <string>

#include "Engine/Core/Runtime.h"
#include "Engine/DevOverlay/MediationDebuggerPanel.h"
#include "Engine/SdkScreens/MediationAdScreen.h"
#include "Platform/Log.h"
#include "Platform/Reflection/TypeName.h"
#include "Platform/Sdk/Analytics/AnalyticsSdk.h"
#include "Platform/Sdk/Attribution/AttributionSdk.h"
#include "Platform/Sdk/Mediation/MediationSdk.h"
#include "Quarn/Advertisement/Mediation/AdRevenueLoadedProvider.h"
#include "Quarn/Advertisement/Mediation/QuarnAd_MediationMaster.h"
#include "Quarn/AnalyticsModule/QuarnAnalytics.h"
#include "Quarn/Attribution/QuarnAttribution.h"
#include "TolpaArrow/Runtime/CoreSystem/Analytics/TrackerController.h"
#include "TolpaArrow/Runtime/CoreSystem/Database.h"
#include "TolpaArrow/Runtime/CoreSystem/Demo.h"
#include "TolpaArrow/Runtime/CoreSystem/GameBootstrapper.h"
#include "TolpaArrow/Runtime/CoreSystem/GameServer.h"
#include "TolpaArrow/Runtime/CoreSystem/Global.h"
#include "TolpaArrow/Runtime/CoreSystem/GlobalLevelSwitches.h"
#include "TolpaArrow/Runtime/CoreSystem/TimeManager.h"
#include "TolpaArrow/Runtime/CoreSystem/TolpaArrowRemoteConfigClient.h"

namespace App {
namespace {

template <typename T>
T* AddService(Engine::Node* root) {
  return Engine::Node::Create(std::string(Platform::Reflection::BareNameOf<T>()), root)->AddComponent<T>();
}

}  // namespace

void Services::Create() {
  auto& runtime = Engine::Runtime::Get();
  // Completions of the simulated SDKs run here, at the host-queue step, with the frame's unscaled time.
  _sdkPump = runtime.AddFrameHook(Engine::FramePhase::HostQueue, [] {
    const double elapsed = Engine::Runtime::Get().TimeData().unscaledDeltaTime;
    Platform::Sdk::Analytics::AnalyticsSdk::Default().Pump(elapsed);
    Platform::Sdk::Attribution::AttributionSdk::Default().Pump(elapsed);
    Platform::Sdk::Mediation::MediationSdk::Default().Pump(elapsed);
  });
  Engine::SdkScreens::MediationAdScreen::Create();
  // Before the first scene: every loaded ad's eCPM is kept for the next run's waterfall choice.
  Quarn::Advertisement::Mediation::AdRevenueLoadedProvider::Init();
  _mediationDebugger = Engine::MediationDebuggerPanel::Register();

  Engine::Node* root = Engine::Node::Create("Services");
  Engine::SceneManager::DontDestroyOnLoad(root);
  _root = Engine::Ref<Engine::Node>(root);
  // Each registers itself when created, so creation order is free; it is chosen so that the starts run
  // in the start-up order: the ad service's start, the globals' data, the remote values, analytics,
  // attribution, the clock.
  AddService<Quarn::Advertisement::Mediation::QuarnAd_MediationMaster>(root);
  AddService<TolpaArrow::GameBootstrapper>(root);
  AddService<TolpaArrow::Demo>(root);  // idle
  // Restores the stored server identity before the globals' load fetches the cloud profile by it.
  AddService<TolpaArrow::GameServer>(root);
  AddService<TolpaArrow::Global>(root);
  AddService<TolpaArrow::TolpaArrowRemoteConfigClient>(root);
  AddService<Quarn::AnalyticsModule::QuarnAnalytics>(root);
  AddService<TolpaArrow::Analytics::TrackerController>(root);
  AddService<Quarn::Attribution::QuarnAttribution>(root);
  AddService<TolpaArrow::TimeManager>(root);

  // The level database reads its override switches from the globals and the tunable values.
  try {
    TolpaArrow::Database::Instance().SetLevelSwitches(std::make_shared<TolpaArrow::GlobalLevelSwitches>());
  } catch (const std::exception& e) {
    Platform::Log::Exception(e.what(), "Database");
  }
}

void Services::Teardown() {
  if (Engine::Node* root = _root.Get()) Engine::DestroyImmediate(root);
  _root.Reset();
  if (_sdkPump >= 0 && Engine::Runtime::Exists()) Engine::Runtime::Get().RemoveFrameHook(_sdkPump);
  _sdkPump = -1;
  _mediationDebugger.Remove();
}

}  // namespace App
