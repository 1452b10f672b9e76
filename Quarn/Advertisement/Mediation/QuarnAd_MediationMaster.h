// The game's ad service: at start-up it waits (at most 20 s of real time) for remote configuration,
// takes the provider type from "ad_provider_key" (the preference store's value, then the remote one),
// reads the remote floor table and the remote ad data ("ad_mediation_data"), and starts the bid-floor
// provider or the default one with the remote ids, or the default one with the fallback ids of the
// AdConfigMediation asset when there is no remote ad data. Until then, and for the whole run when there
// is neither remote data nor the asset ("Failed to init ad"), it answers as a service without a provider.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <tuple>

#include "Engine/Core/Routine.h"
#include "Platform/Reflection/TypeName.h"
#include "Quarn/AdTypes.h"
#include "Quarn/Advertisement/AdServiceBase.h"
#include "Quarn/Advertisement/Mediation/AdConfigMediation.h"
#include "Quarn/Advertisement/Mediation/AdData.h"

namespace Quarn::Advertisement::Mediation {

class QuarnAd_MediationMaster : public AdServiceBase {
 public:
  // Remote ad data beyond these limits is not read.
  static constexpr std::size_t MAX_AD_DATA_BYTES = 256 * 1024;
  static constexpr int MAX_AD_DATA_DEPTH = 16;

  QuarnAd_MediationMaster();
  ~QuarnAd_MediationMaster() override;

  // Loads the fallback asset and starts the start-up routine on this component.
  void Init() override;

  // The fallback asset; null when it is missing (or before Init).
  const AdConfigMediation* Config() const { return _config; }
  // The provider type chosen at start-up; Default until then.
  EAdProvider AdProviderType() const { return _adProviderType; }
  // The parsed remote ad data; a new record's values when there is none.
  const Mediation::AdData& RemoteAdData() const { return _adData; }
  // The exact name of a provider type (blanks around it allowed) or a decimal number naming one.
  static std::optional<EAdProvider> ParseProviderType(std::string_view text);

 protected:
  IAdProvider* Provider() const override { return _provider.get(); }

 private:
  friend struct Platform::Json::Schema<QuarnAd_MediationMaster>;
  Engine::Routine StartUp();
  void ApplyProviderType(std::string_view text);
  // Reads the remote ad data into `_adData`; false (with an error line) when there is none to read.
  bool GetAdData();

  const AdConfigMediation* _config = nullptr;
  EAdProvider _adProviderType = EAdProvider::Default;
  Mediation::AdData _adData;
  std::unique_ptr<IAdProvider> _provider;
};

}  // namespace Quarn::Advertisement::Mediation

TOLPA_TYPE_NAME(Quarn::Advertisement::Mediation::QuarnAd_MediationMaster, "Quarn.Advertisement.Mediation", "QuarnAd_MediationMaster");

// The fields the console's dump of the ad service shows.
template <>
struct Platform::Json::Schema<Quarn::Advertisement::Mediation::QuarnAd_MediationMaster> {
  using C = Quarn::Advertisement::Mediation::QuarnAd_MediationMaster;
  static constexpr auto members = std::make_tuple(Field("_adProviderType", &C::_adProviderType), Field("_config", &C::_config),
                                                  Field("_adData", &C::_adData));
};
