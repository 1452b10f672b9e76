// The remote eCPM of each ad unit id, read once when created from "ad_unit_bidfloor_dictionary": one
// "id,number" line per unit (the number in any usual style; bad lines are skipped, a later line of the
// same id wins). Nothing in the game asks it yet.
#pragma once

#include <string>
#include <string_view>

#include "Platform/Reflection/TypeName.h"
#include "Quarn/Advertisement/Mediation/IAdEcpmProvider.h"
#include "Quarn/Advertisement/Mediation/OrderedMap.h"

namespace Quarn::Advertisement::Mediation {

class AdUnitEcpmDictionary final : public IAdEcpmProvider {
 public:
  // Reads the remote value (empty without a remote-configuration service).
  AdUnitEcpmDictionary();
  // From the given text instead.
  explicit AdUnitEcpmDictionary(std::string_view text);

  double GetEcpm(std::string_view adUnitId) const override;
  const OrderedMap<std::string, double>& Entries() const { return _adUnitFloorDictionary; }

 private:
  void Parse(std::string_view text);

  OrderedMap<std::string, double> _adUnitFloorDictionary;
};

}  // namespace Quarn::Advertisement::Mediation

TOLPA_TYPE_NAME(Quarn::Advertisement::Mediation::AdUnitEcpmDictionary, "Quarn.Advertisement.Mediation", "AdUnitEcpmDictionary");
