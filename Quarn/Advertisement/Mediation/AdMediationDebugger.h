// The ad module's console category: its version, the segment, loaded-eCPM and waterfall reports (read
// anew at each read), the fallback settings asset, and buttons for the ad debug panel, the mediation
// SDK's own debugger and the floor table's sorting. The buttons act only in developer mode.
#pragma once

#include <vector>

#include "Platform/Reflection/TypeName.h"
#include "Quarn/console/DebuggerCategoryT.h"

namespace Quarn::Advertisement::Mediation {

class AdMediationDebugger : public DebuggerCategoryT<AdMediationDebugger> {
 public:
  std::vector<DebuggerButton> Buttons() const override;
  std::vector<DebuggerField> Fields() const override;
  // The AdConfigMediation asset (none while it is missing).
  std::vector<DebuggerObjectField> ObjectFields() const override;
};

}  // namespace Quarn::Advertisement::Mediation

TOLPA_TYPE_NAME(Quarn::Advertisement::Mediation::AdMediationDebugger, "Quarn.Advertisement.Mediation", "AdMediationDebugger");
