// The ad module's event record raised after an impression's revenue has been reported.
#pragma once

#include "Platform/Reflection/TypeName.h"
#include "Platform/Sdk/Mediation/AdInfo.h"
#include "Quarn/AdTypes.h"
#include "Quarn/EventBus/IEvent.h"

namespace Quarn::Advertisement::Mediation {

struct MediationAdImpressionEvent : IEvent {
  // Shared, read-only: every handler sees the SDK's record of the impression.
  Platform::Sdk::Mediation::AdInfoPtr AdInfo;
  EAdFormat AdFormat = EAdFormat::Interstitial;
};

}  // namespace Quarn::Advertisement::Mediation

TOLPA_TYPE_NAME(Quarn::Advertisement::Mediation::MediationAdImpressionEvent, "Quarn.Advertisement.Mediation",
                "MediationAdImpressionEvent");
