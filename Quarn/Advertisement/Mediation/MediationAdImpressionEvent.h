// The ad module's event record raised after an impression's revenue has been reported.
#pragma once

#include <memory>

#include "Platform/Reflection/TypeName.h"
#include "Quarn/AdTypes.h"
#include "Quarn/EventBus/IEvent.h"

namespace Platform::Sdk {
// The mediation SDK's ad information record, defined by that SDK's stand-in.
struct AdInfo;
}  // namespace Platform::Sdk

namespace Quarn::Advertisement::Mediation {

struct MediationAdImpressionEvent : IEvent {
  // Shared, read-only: every handler sees the SDK's record of the impression.
  std::shared_ptr<const Platform::Sdk::AdInfo> AdInfo;
  EAdFormat AdFormat = EAdFormat::Interstitial;
};

}  // namespace Quarn::Advertisement::Mediation

TOLPA_TYPE_NAME(Quarn::Advertisement::Mediation::MediationAdImpressionEvent, "Quarn.Advertisement.Mediation",
                "MediationAdImpressionEvent");
