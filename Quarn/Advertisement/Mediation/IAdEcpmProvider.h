// An eCPM per ad unit id, as a global service.
#pragma once

#include <string_view>

#include "Platform/Reflection/TypeName.h"
#include "Quarn/ServiceLocator/IGlobalService.h"

namespace Quarn::Advertisement::Mediation {

class IAdEcpmProvider : public IGlobalService<IAdEcpmProvider> {
 public:
  // The unit's eCPM; 0 when it has none.
  virtual double GetEcpm(std::string_view adUnitId) const = 0;
};

}  // namespace Quarn::Advertisement::Mediation

TOLPA_TYPE_NAME(Quarn::Advertisement::Mediation::IAdEcpmProvider, "Quarn.Advertisement.Mediation", "IAdEcpmProvider");
