// The attribution service: event tracking by token, the attribution device id, the campaign and its type.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Reflection/TypeName.h"
#include "Quarn/Attribution/ECampaignType.h"
#include "Quarn/ServiceLocator/IGlobalService.h"

namespace Quarn::Attribution {

class IAttributionService : public IGlobalService<IAttributionService> {
 public:
  virtual void TrackEvent(std::string_view attributionToken) = 0;
  // None until the SDK has answered one.
  virtual std::optional<std::string> GetCampaign() const = 0;
  virtual std::optional<std::string> GetAdid() const = 0;
  virtual ECampaignType GetCampaignType() const = 0;
};

}  // namespace Quarn::Attribution

TOLPA_TYPE_NAME(Quarn::Attribution::IAttributionService, "Quarn.Attribution", "IAttributionService");
