// The attribution client on the attribution SDK.
#include "Quarn/Attribution/QuarnAttribution.h"

#include <memory>

#include "Engine/Core/Debug.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Runtime.h"
#include "Platform/Device/DeviceInfo.h"
#include "Platform/Sdk/Attribution/AttributionSdk.h"
#include "Platform/StaticState.h"
#include "Platform/Storage/Prefs.h"
#include "Quarn/Attribution/AttributionConst.h"
#include "Quarn/Debugger.h"

namespace Quarn::Attribution {
namespace {

namespace Sdk = Platform::Sdk::Attribution;

// Connects a component to the attribution SDK. Awake registers the component as a service, then
// Start runs InitAttribution, which reads the settings, chooses the environment and hands the SDK
// its callbacks. The answers come back through the On... methods, which store the device id, the
// campaign and the event results that the getters later serve. The sandbox preference is read only
// during that start, so switching it stores the new value and quits the application.
void LogInfo(const std::string& message) { Debugger::LogInfo(message, AttributionConst::DEBUG_TAG); }

// Treats an empty text as no answer, so callers have a single missing case to test.
std::optional<std::string> NoneWhenEmpty(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::nullopt;
  return text;
}

}  // namespace

// The reset registration is made once, at the first call, while the preference object is made
// again by the first call after each reset. Callers should ask for it each time and not keep the
// reference across a reset.
QuarnPrefs<bool>& QuarnAttribution::ForceSandboxMode() {
  // Made anew after a static-state reset, so its cache never outlives the store it read.
  static std::unique_ptr<QuarnPrefs<bool>> _forceSandboxMode;
  static Platform::StaticStateRegistration reset("Quarn.Attribution.QuarnAttribution.ForceSandboxMode",
                                                 [] { _forceSandboxMode.reset(); });
  if (!_forceSandboxMode) {
    _forceSandboxMode = std::make_unique<QuarnPrefs<bool>>(std::string(FORCE_SANDBOX_MODE_KEY), false);
  }
  return *_forceSandboxMode;
}

bool QuarnAttribution::IsForceSandboxMode() {
  auto& prefs = ForceSandboxMode();
  // Both conditions are needed: a preference that was never stored counts as off.
  return prefs.HasKey() && prefs.Value();
}

void QuarnAttribution::SwitchSandboxMode() {
  auto& runtime = Engine::Runtime::Get();
  // A second press before the quit has taken effect would undo the first.
  if (runtime.IsQuitting()) {
    Debugger::LogWarning("Sandbox mode switch ignored: the application is already quitting",
                         AttributionConst::DEBUG_TAG);
    return;
  }
  auto& prefs = ForceSandboxMode();
  prefs.SetValue(!prefs.Value());
  // Saved before the quit, so that the next start finds the new value when InitAttribution asks
  // for it.
  Platform::Prefs::Store().Save();
  runtime.Quit();
}

// Registration does not wait for the SDK, so whoever looks the service up early can find it
// without a campaign or device id yet.
void QuarnAttribution::Awake() {
  IAttributionService::Register(this);
  IGlobalService<QuarnAttribution>::Register(this);
  IAttributionEventCallbackListProvider::Register(this);
}

void QuarnAttribution::Start() { InitAttribution(); }

void QuarnAttribution::InitAttribution() {
  _config = AttributionConfig::Instance();
  if (!_config) return;
  _appToken = _config->AppToken();
  // The preference can only force the sandbox on. When it is off, the environment of the settings
  // asset stands, whichever that is.
  _environment = IsForceSandboxMode() ? AttributionEnvironment::Sandbox : _config->Environment();

  // Each callback captures this reference by value instead of a bare this, because the SDK may
  // answer after the component is gone. Get() is then null and the answer is dropped.
  Engine::Ref<QuarnAttribution> self(this);
  Sdk::SdkConfig config;
  config.appToken = *_appToken;
  config.environment = *_environment;
  config.logLevel = Sdk::AttributionLogLevel::Error;
  config.onEventSuccess = [self](const Sdk::EventResponse& response) {
    if (QuarnAttribution* attribution = self.Get()) attribution->OnEvent(true, response);
  };
  config.onEventFailure = [self](const Sdk::EventResponse& response) {
    if (QuarnAttribution* attribution = self.Get()) attribution->OnEvent(false, response);
  };
  config.onAttributionChanged = [self](const Sdk::AttributionInfo& info) {
    if (QuarnAttribution* attribution = self.Get()) attribution->OnAttributionChanged(info);
  };
  auto& sdk = Sdk::AttributionSdk::Default();
  // The config is moved away here: every callback must be set before this line, and nothing may
  // read the config after it. The log line below uses the members for that reason.
  sdk.Start(std::move(config));
  sdk.GetAdid([self](const std::string& id) {
    if (QuarnAttribution* attribution = self.Get()) attribution->OnGetAdId(id);
  });
  // Asks for the current attribution, in addition to the change callback above. Both paths end in
  // OnGetAttribution.
  sdk.GetAttribution([self](const std::optional<Sdk::AttributionInfo>& info) {
    if (QuarnAttribution* attribution = self.Get()) attribution->OnGetAttribution(info);
  });
  LogInfo("Init Attribution: " + *_appToken + "-" + Platform::Reflection::EnumText(*_environment));
}

void QuarnAttribution::OnGetAdId(const std::string& id) {
  // An empty id leaves an id received earlier in place.
  if (id.empty()) return;
  _attributionId = id;
  LogInfo("Attribution AdId: " + id);
}

// A change with a campaign gives four info lines: one from here and three from OnGetAttribution.
void QuarnAttribution::OnAttributionChanged(const Sdk::AttributionInfo& attribution) {
  LogInfo("Attribution Changed: " + attribution.campaign);
  OnGetAttribution(attribution);
}

void QuarnAttribution::OnGetAttribution(const std::optional<Sdk::AttributionInfo>& attribution) {
  LogInfo("Attribution Changed");
  if (!attribution) return;
  LogInfo("Attribution Changed: " + attribution->campaign);
  // Neither a missing attribution nor an empty campaign erases a campaign stored earlier.
  if (attribution->campaign.empty()) return;
  _campaignName = attribution->campaign;
  LogInfo("Attribution Campaign: " + *_campaignName);
}

// Successes and failures go into one list in order of arrival, and this class never trims it. The
// two lines go straight to the engine log, so the Debugger level does not hold them back.
void QuarnAttribution::OnEvent(bool success, const Sdk::EventResponse& response) {
  Engine::Debug::Log((success ? "Attribution Success Event: " : "Attribution Failed Event: ") + response.eventToken);
  Engine::Debug::Log(response.timestamp);
  _eventWithStatusList.push_back(
      {response.eventToken, response.timestamp, success, response.message, response.jsonResponse});
}

void QuarnAttribution::TrackEvent(std::string_view attributionToken) {
  Sdk::AttributionSdk::Default().TrackEvent(attributionToken);
}

void QuarnAttribution::TrackAdRevenue(const Sdk::AdRevenue& report) { Sdk::AttributionSdk::Default().TrackAdRevenue(report); }

std::optional<std::string> QuarnAttribution::GetAdid() const {
  // Tested first, so in the editor the fixed text wins even over an id the SDK has given.
  if (Platform::Device::Info().isEditor) return editorAdId;
  return NoneWhenEmpty(_attributionId);
}

std::optional<std::string> QuarnAttribution::GetCampaign() const {
  if (Platform::Device::Info().isEditor) return editorCampaign;
  return NoneWhenEmpty(_campaignName);
}

CampaignKeywords QuarnAttribution::Keywords() const {
  // The lists are matched by position, so their order must follow that of CampaignKeywords.
  return {_iapCampaigns, _blendedCampaigns, _googleCampaigns, _tapjoyCampaigns, _orangicCampaign, _googleCampaignsExclude};
}

// Classifies the stored campaign and not the result of GetCampaign, so the editor's fixed campaign
// text never reaches the classifier.
ECampaignType QuarnAttribution::GetCampaignType() const { return ClassifyCampaign(_campaignName, Keywords()); }

}  // namespace Quarn::Attribution
