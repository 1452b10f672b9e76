// Base of the per-format providers: the ad-opportunity bookkeeping of their format.
#pragma once

#include "Quarn/AdTypes.h"
#include "Quarn/Advertisement/Mediation/AdCallback.h"

namespace Quarn::Advertisement::Mediation {

class AdProviderBase {
 public:
  virtual ~AdProviderBase() = default;
  virtual EAdFormat Format() const = 0;
  // An ad of this provider is ready now.
  virtual bool IsOpportunitySuccess() const = 0;

 protected:
  // A new opportunity; already loaded when an ad is ready.
  void StartOpportunity();
  void OpportunitySuccess(const AdInfoPtr& info);
  // A displayed ad ends the opportunity and a new one begins.
  void OpportunityShowSuccess(const AdInfoPtr& info);
  // With error info: a "show_fail" record and a new opportunity; without, nothing.
  void OpportunityShowFail(const ErrorInfoPtr& error);
};

}  // namespace Quarn::Advertisement::Mediation
