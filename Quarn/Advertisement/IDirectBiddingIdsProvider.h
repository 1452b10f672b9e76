// The remotely configured list of direct-bidding ad unit ids.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Platform/Reflection/TypeName.h"
#include "Quarn/ServiceLocator/IGlobalService.h"

namespace Quarn {

class IDirectBiddingIdsProvider : public IGlobalService<IDirectBiddingIdsProvider> {
 public:
  virtual std::vector<std::string> Ids() = 0;
  virtual bool ContainsId(std::string_view id) = 0;
};

}  // namespace Quarn

TOLPA_TYPE_NAME(Quarn::IDirectBiddingIdsProvider, "Quarn", "IDirectBiddingIdsProvider");
