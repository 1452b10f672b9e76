// The attribution client: starts the attribution SDK from AttributionConfig, keeps the device id, the
// campaign and the event callbacks the SDK reports, and tracks events by token.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Component.h"
#include "Platform/Reflection/TypeName.h"
#include "Platform/Sdk/Attribution/AdRevenue.h"
#include "Platform/Sdk/Attribution/AttributionInfo.h"
#include "Platform/Sdk/Attribution/EventResponse.h"
#include "Quarn/Attribution/AttributionConfig.h"
#include "Quarn/Attribution/CampaignClassifier.h"
#include "Quarn/Attribution/IAttributionEventCallbackListProvider.h"
#include "Quarn/Attribution/IAttributionService.h"
#include "Quarn/QuarnPrefs.h"

namespace Quarn::Attribution {

// Registers itself when created under IAttributionService, QuarnAttribution and
// IAttributionEventCallbackListProvider; starts the SDK when it starts. SDK answers that arrive after the
// component is gone are dropped.
class QuarnAttribution : public Engine::Component,
                         public IAttributionService,
                         public IAttributionEventCallbackListProvider {
 public:
  static constexpr std::string_view FORCE_SANDBOX_MODE_KEY = "quarn_attribution_force_sandbox_mode";

  void TrackEvent(std::string_view attributionToken) override;
  // Forwards the report to the SDK (the ad module reports to the SDK itself).
  void TrackAdRevenue(const Platform::Sdk::Attribution::AdRevenue& report);
  // In the editor "editor_campaign" and "editor_adid"; otherwise none until the SDK has given one.
  std::optional<std::string> GetCampaign() const override;
  std::optional<std::string> GetAdid() const override;
  ECampaignType GetCampaignType() const override;
  const std::vector<EventWithStatus>& CallbackEventList() const override { return _eventWithStatusList; }

  // Set when the SDK is started; none before, or when the settings asset is missing.
  const std::optional<std::string>& AppToken() const { return _appToken; }
  const std::optional<AttributionEnvironment>& Environment() const { return _environment; }
  const std::optional<std::string>& CampaignName() const { return _campaignName; }
  const std::optional<std::string>& AttributionId() const { return _attributionId; }
  // The keyword lists GetCampaignType classifies by.
  CampaignKeywords Keywords() const;

  // The sandbox preference is stored and true.
  static bool IsForceSandboxMode();
  // Stores the negation of the sandbox preference, then quits: the other environment is used at the next
  // start. Once the application is quitting, a further switch is ignored.
  static void SwitchSandboxMode();

 protected:
  void Awake() override;
  void Start() override;

 private:
  static QuarnPrefs<bool>& ForceSandboxMode();

  void InitAttribution();
  void OnGetAdId(const std::string& id);
  void OnAttributionChanged(const Platform::Sdk::Attribution::AttributionInfo& attribution);
  void OnGetAttribution(const std::optional<Platform::Sdk::Attribution::AttributionInfo>& attribution);
  void OnEvent(bool success, const Platform::Sdk::Attribution::EventResponse& response);

  std::vector<std::string> _iapCampaigns{"iap", "diversity_iap"};
  std::vector<std::string> _blendedCampaigns{"blended", "bld", "hybrid", "diversity_blended"};
  std::vector<std::string> _googleCampaigns{"gg", "diversity_gg"};
  std::vector<std::string> _tapjoyCampaigns{"tapjoy"};
  std::string _orangicCampaign = "organic";
  std::vector<std::string> _googleCampaignsExclude{"br", "mx"};
  std::string editorCampaign = "editor_campaign";
  std::string editorAdId = "editor_adid";
  std::optional<std::string> _appToken;
  std::optional<AttributionEnvironment> _environment;
  const AttributionConfig* _config = nullptr;
  std::vector<EventWithStatus> _eventWithStatusList;
  std::optional<std::string> _campaignName;
  std::optional<std::string> _attributionId;
};

}  // namespace Quarn::Attribution

TOLPA_TYPE_NAME(Quarn::Attribution::QuarnAttribution, "Quarn.Attribution", "QuarnAttribution");
