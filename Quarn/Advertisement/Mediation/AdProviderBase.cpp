// The providers' opportunity calls.
#include "Quarn/Advertisement/Mediation/AdProviderBase.h"

#include "Quarn/Advertisement/Mediation/AdTrackMediation.h"
#include "Quarn/Tracking/AdTrack.h"

namespace Quarn::Advertisement::Mediation {

void AdProviderBase::StartOpportunity() {
  AdTrack::StartOpportunity(Format());
  // The start is recorded first, so a success always follows its own start. Null is fine as the
  // argument because OpportunitySuccess uses only the format.
  if (IsOpportunitySuccess()) OpportunitySuccess(nullptr);
}

void AdProviderBase::OpportunitySuccess(const AdInfoPtr&) { AdTrack::OpportunitySuccess(Format()); }

void AdProviderBase::OpportunityShowSuccess(const AdInfoPtr&) { StartOpportunity(); }

void AdProviderBase::OpportunityShowFail(const ErrorInfoPtr& error) {
  if (!error) return;
  // The failure is recorded before the restart, so it comes ahead of the new opportunity's
  // records.
  AdTrackMediation::TrackAdShowFailEvent(Format(), error);
  StartOpportunity();
}

}  // namespace Quarn::Advertisement::Mediation
