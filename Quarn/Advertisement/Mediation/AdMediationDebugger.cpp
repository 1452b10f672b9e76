// The ad module's console category.
#include "Quarn/Advertisement/Mediation/AdMediationDebugger.h"

#include <string>

#include "Platform/Sdk/Mediation/IMediationSdk.h"
#include "Quarn/Advertisement/Mediation/AdConfigMediation.h"
#include "Quarn/Advertisement/Mediation/AdRevenueLoadedProvider.h"
#include "Quarn/Advertisement/Mediation/MediationSegmentManager.h"
#include "Quarn/Advertisement/Mediation/PanelAdMediationDebugger.h"
#include "Quarn/Advertisement/Mediation/SdkVersionProvider.h"
#include "Quarn/Advertisement/Mediation/WaterfallManager.h"
#include "Quarn/console/DeveloperAction.h"

namespace Quarn::Advertisement::Mediation {
namespace {

// One name serves as the button's label and as the name given to DeveloperAction, which wraps the
// action so that a press goes through it instead of calling the action directly.
DebuggerButton Button(const char* name, std::function<void()> action) {
  return DebuggerButton(name, DeveloperAction(name, std::move(action)));
}

}  // namespace

// The lambdas capture nothing and look up their targets when pressed, so building the list does
// not touch the mediation SDK or the waterfall.
std::vector<DebuggerButton> AdMediationDebugger::Buttons() const {
  return {
      Button("Show Debugger Panel", [] { PanelAdMediationDebugger::Show(); }),
      Button("Show Mediation Debugger", [] { Platform::Sdk::Mediation::IMediationSdk::Current().ShowMediationDebugger(); }),
      Button("Force Refresh Waterfall Sorting", [] { WaterfallManager::ForceRefreshSorting(); }),
      // The answer is not shown.
      Button("Check Sorting Status", [] { WaterfallManager::IsSortingWorking(); }),
  };
}

// The reports are copied into strings during this call, so a returned list is a snapshot; a caller
// who wants current values has to call again.
std::vector<DebuggerField> AdMediationDebugger::Fields() const {
  return {
      {"SDK Version", std::string(SdkVersionProvider::SdkVersion)},
      {"Segment Info", MediationSegmentManager::GetDebugInfo()},
      {"Ads Loaded Value Info", AdRevenueLoadedProvider::GetDebugInfo()},
      {"Waterfall Info", WaterfallManager::GetDebugInfo()},
  };
}

std::vector<DebuggerObjectField> AdMediationDebugger::ObjectFields() const {
  // Instance() is asked on each call and not kept in a member, so the field follows whatever it
  // answers at that moment.
  return {DebuggerObjectField("AdConfigMediation", AdConfigMediation::Instance())};
}

}  // namespace Quarn::Advertisement::Mediation
