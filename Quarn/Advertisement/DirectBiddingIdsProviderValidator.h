// Console check that a direct-bidding id provider is registered.
#pragma once

#include "Platform/Reflection/TypeName.h"
#include "Quarn/Advertisement/IDirectBiddingIdsProvider.h"
#include "Quarn/console/IValidatorService.h"

namespace Quarn {

class DirectBiddingIdsProviderValidator : public IValidatorService<IDirectBiddingIdsProvider> {
 public:
  EValidatorLevel Level() const override { return EValidatorLevel::Error; }
};

}  // namespace Quarn

TOLPA_TYPE_NAME(Quarn::DirectBiddingIdsProviderValidator, "Quarn", "DirectBiddingIdsProviderValidator");
