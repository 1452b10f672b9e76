// The SDK settings asset with the mediation master's fallback ad unit ids, used when no remote ad data
// could be read: one set for the iPhone, one for every other platform.
#pragma once

#include <tuple>

#include "Platform/Json/Json.h"
#include "Platform/Reflection/TypeName.h"
#include "Quarn/Advertisement/AdUnitData.h"
#include "Quarn/ScriptableSetting.h"
#include "Quarn/Utility.h"

namespace Quarn::Advertisement::Mediation {

class AdConfigMediation : public ScriptableSetting<AdConfigMediation> {
 public:
  // `fallbackIos` on the iPhone platform, `fallbackAndroid` everywhere else.
  const AdUnitData& Fallback() const { return Utility::Platform() == EPlatform::Ios ? fallbackIos : fallbackAndroid; }

  AdUnitData fallbackAndroid;
  AdUnitData fallbackIos;
};

}  // namespace Quarn::Advertisement::Mediation

TOLPA_TYPE_NAME(Quarn::Advertisement::Mediation::AdConfigMediation, "Quarn.Advertisement.Mediation", "AdConfigMediation");

template <>
struct Platform::Json::Schema<Quarn::Advertisement::Mediation::AdConfigMediation> {
  using C = Quarn::Advertisement::Mediation::AdConfigMediation;
  static constexpr auto members = std::make_tuple(Field("fallbackAndroid", &C::fallbackAndroid), Field("fallbackIos", &C::fallbackIos));
};
