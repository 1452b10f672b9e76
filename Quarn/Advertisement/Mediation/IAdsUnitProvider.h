// A per-format provider's units, for readiness and the ad console.
#pragma once

#include <vector>

namespace Quarn::Advertisement::Mediation {

class AdUnit;

class IAdsUnitProvider {
 public:
  virtual ~IAdsUnitProvider() = default;
  virtual bool IsReady() const = 0;
  // A new list of every unit, in creation order.
  virtual std::vector<AdUnit*> AllIds() const = 0;
};

}  // namespace Quarn::Advertisement::Mediation
