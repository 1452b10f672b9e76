// The remote ad data ("ad_mediation_data"): the ids of the default provider and the bid-floor mode's
// configuration, read with the field-based JSON reader (missing keys keep a new record's values).
#pragma once

#include <tuple>

#include "Platform/Json/Json.h"
#include "Platform/Reflection/TypeName.h"
#include "Quarn/Advertisement/AdUnitData.h"
#include "Quarn/Advertisement/Mediation/BFSuperConfig.h"

namespace Quarn::Advertisement::Mediation {

struct AdData {
  Quarn::AdUnitData DefaultAdUnitData;
  BFSuperConfig BidfloorConfig;

  bool IsDefaultConfigValid() const { return true; }
  bool IsBidfloorConfigValid() const { return true; }

  bool operator==(const AdData&) const = default;
};

}  // namespace Quarn::Advertisement::Mediation

TOLPA_TYPE_NAME(Quarn::Advertisement::Mediation::AdData, "Quarn.Advertisement.Mediation", "AdData");

template <>
struct Platform::Json::Schema<Quarn::Advertisement::Mediation::AdData> {
  using C = Quarn::Advertisement::Mediation::AdData;
  static constexpr auto members =
      std::make_tuple(Field("DefaultAdUnitData", &C::DefaultAdUnitData), Field("BidfloorConfig", &C::BidfloorConfig));
};
