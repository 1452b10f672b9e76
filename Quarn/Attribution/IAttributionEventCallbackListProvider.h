// The list of event callbacks the attribution SDK reported, for the console.
#pragma once

#include <vector>

#include "Platform/Reflection/TypeName.h"
#include "Quarn/Attribution/EventWithStatus.h"
#include "Quarn/ServiceLocator/IGlobalService.h"

namespace Quarn::Attribution {

class IAttributionEventCallbackListProvider : public IGlobalService<IAttributionEventCallbackListProvider> {
 public:
  // The live list, oldest first.
  virtual const std::vector<EventWithStatus>& CallbackEventList() const = 0;
};

}  // namespace Quarn::Attribution

TOLPA_TYPE_NAME(Quarn::Attribution::IAttributionEventCallbackListProvider, "Quarn.Attribution",
                "IAttributionEventCallbackListProvider");
