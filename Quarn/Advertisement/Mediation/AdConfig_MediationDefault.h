// The SDK settings asset with the default provider's ad unit ids: one set for the iPhone, one for every
// other platform.
#pragma once

#include <tuple>

#include "Platform/Json/Json.h"
#include "Platform/Reflection/TypeName.h"
#include "Quarn/Advertisement/AdUnitData.h"
#include "Quarn/ScriptableSetting.h"
#include "Quarn/Utility.h"

namespace Quarn::Advertisement::Mediation {

class AdConfig_MediationDefault : public ScriptableSetting<AdConfig_MediationDefault> {
 public:
  // `ios` on the iPhone platform, `android` everywhere else.
  const Quarn::AdUnitData& AdUnitData() const { return Utility::Platform() == EPlatform::Ios ? ios : android; }

  Quarn::AdUnitData android;
  Quarn::AdUnitData ios;
};

}  // namespace Quarn::Advertisement::Mediation

TOLPA_TYPE_NAME(Quarn::Advertisement::Mediation::AdConfig_MediationDefault, "Quarn.Advertisement.Mediation",
                "AdConfig_MediationDefault");

template <>
struct Platform::Json::Schema<Quarn::Advertisement::Mediation::AdConfig_MediationDefault> {
  using C = Quarn::Advertisement::Mediation::AdConfig_MediationDefault;
  static constexpr auto members = std::make_tuple(Field("android", &C::android), Field("ios", &C::ios));
};
