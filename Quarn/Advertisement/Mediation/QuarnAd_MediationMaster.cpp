// The mediation master's start-up.
#include "Quarn/Advertisement/Mediation/QuarnAd_MediationMaster.h"

#include "Platform/Json/Json.h"
#include "Platform/Reflection/EnumNames.h"
#include "Platform/Storage/Prefs.h"
#include "Quarn/AdDebugger.h"
#include "Quarn/Advertisement/Mediation/AdConfigMediation.h"
#include "Quarn/Advertisement/Mediation/AdConst.h"
#include "Quarn/Advertisement/Mediation/AdEventLog.h"
#include "Quarn/Advertisement/Mediation/AdMediationBidfloorSuper.h"
#include "Quarn/Advertisement/Mediation/AdMediationDefault.h"
#include "Quarn/Advertisement/Mediation/AdText.h"
#include "Quarn/Advertisement/Mediation/WaterfallManager.h"
#include "Quarn/QuarnGo.h"
#include "Quarn/Tracking/RemoteConfigUtility.h"

namespace Quarn::Advertisement::Mediation {

// Brings the ad service up in one routine, started by Init. StartUp waits for remote
// configuration, settles the provider type, loads the floor table and the ad data, and then
// creates and initialises a single provider. The order matters, because each step after the wait
// may read remote values, and the choice of provider depends on both the type and whether
// GetAdData succeeded.
QuarnAd_MediationMaster::QuarnAd_MediationMaster() = default;
QuarnAd_MediationMaster::~QuarnAd_MediationMaster() = default;

void QuarnAd_MediationMaster::Init() {
  // Set before the routine starts, which falls back on it when there is no remote ad data.
  _config = AdConfigMediation::Instance();
  StartRoutine(StartUp());
}

std::optional<EAdProvider> QuarnAd_MediationMaster::ParseProviderType(std::string_view text) {
  const std::string_view trimmed = AdText::Trim(text);
  // A name is tried before a number, so digits are looked at only when the text is no exact name.
  if (const auto named = Platform::Reflection::EnumParse<EAdProvider>(trimmed)) return named;
  const auto number = AdText::ParseInt(trimmed);
  if (!number) return std::nullopt;
  // Only a number that names a provider type: any other would choose nothing.
  const auto type = static_cast<EAdProvider>(*number);
  if (!Platform::Reflection::EnumName(type)) return std::nullopt;
  return type;
}

void QuarnAd_MediationMaster::ApplyProviderType(std::string_view text) {
  // Text that names no type leaves the earlier choice in place.
  if (const auto type = ParseProviderType(text)) _adProviderType = *type;
}

bool QuarnAd_MediationMaster::GetAdData() {
  const std::string raw = RemoteConfigUtility::GetRemoteConfigData(AdConst::AD_DATA_KEY, "");
  if (raw.empty()) {
    AdDebugger::LogError("Raw data is empty or null.");
    return false;
  }
  std::string error;
  // Text over 256 * 1024 = 262144 bytes or nested deeper than 16 levels ends here as a parse
  // error.
  const auto json = Platform::Json::Parse(raw, &error, Platform::Json::Limits{MAX_AD_DATA_BYTES, MAX_AD_DATA_DEPTH});
  if (!json) {
    AdDebugger::LogError("Failed to parse raw data: " + error);
    return false;
  }
  if (!json->is_object()) {
    AdDebugger::LogError("Failed to parse raw data: expected an object, got " + std::string(Platform::Json::KindName(*json)));
    return false;
  }
  // A member of the wrong type keeps its default, with one line naming it; the rest is read.
  Mediation::AdData data;
  Platform::Json::ReadReport report;
  report.lenient = true;
  Platform::Json::ReadValue(*json, data, Platform::Json::Flavour::FieldBased, report);
  for (const auto& problem : report.problems) {
    AdDebugger::LogError(std::string(AdConst::AD_DATA_KEY) + ": " + problem + "; that member keeps its default");
  }
  // Replaced only once the whole record is read; the early returns above leave the former values.
  _adData = std::move(data);
  return true;
}

Engine::Routine QuarnAd_MediationMaster::StartUp() {
  Engine::RoutineHandle wait = QuarnGo::SStartRoutine(RemoteConfigUtility::WaitForRemoteConfig());
  co_await wait;

  // The stored value goes first and the remote one second, so a valid remote type wins and an
  // invalid one keeps the stored choice.
  ApplyProviderType(Platform::Prefs::Store().GetString(AdConst::AD_PROVIDER_KEY, "Default"));
  if (RemoteConfigUtility::Exist()) ApplyProviderType(RemoteConfigUtility::GetRemoteConfigData(AdConst::AD_PROVIDER_KEY, ""));

  WaterfallManager::InitFloor();
  const bool remote = GetAdData();

  EAdProvider started = EAdProvider::MediationDefault;
  // The bid-floor provider has no fallback ids. If its type is chosen but the remote data can't be
  // read, the default provider starts instead; _adProviderType then still holds the chosen type,
  // while `started` records the one really running.
  if (remote && _adProviderType == EAdProvider::MediationBidfloorSuper) {
    auto provider = std::make_unique<AdMediationBidfloorSuper>();
    provider->Config = _adData.BidfloorConfig;
    _provider = std::move(provider);
    started = EAdProvider::MediationBidfloorSuper;
  } else if (remote || _config) {
    auto provider = std::make_unique<AdMediationDefault>();
    // Without remote data the condition above guarantees that _config is not null.
    provider->ADUnitData = remote ? _adData.DefaultAdUnitData : _config->Fallback();
    _provider = std::move(provider);
  } else {
    AdDebugger::LogError("Failed to init ad");
    co_return;
  }
  // The provider is stored before its Init, so Provider() already returns it while Init runs.
  _provider->Init();
  AdEventLog::WriteProvider(started);
}

}  // namespace Quarn::Advertisement::Mediation
