// The attribution client's console category: its configuration, device id, campaign and type, the
// sandbox switch, and the event callbacks the SDK reported.
#pragma once

#include <string>
#include <vector>

#include "Platform/Reflection/TypeName.h"
#include "Quarn/console/DebuggerCategoryT.h"

namespace Quarn::Attribution {

class AttributionDebugger : public DebuggerCategoryT<AttributionDebugger> {
 public:
  std::vector<DebuggerButton> Buttons() const override;
  // Fails (std::runtime_error) while no attribution client is registered; the console shows the category as failed.
  std::vector<DebuggerField> Fields() const override;

  // "NULL" without a provider, "No events found" for an empty list, else a summary and the events, newest first.
  static std::string EventListText();
};

}  // namespace Quarn::Attribution

TOLPA_TYPE_NAME(Quarn::Attribution::AttributionDebugger, "Quarn.Attribution", "AttributionDebugger");
