// Reports a show that failed because no ad was ready; nothing implements or calls it.
#pragma once

#include <string_view>

#include "Platform/Reflection/TypeName.h"
#include "Quarn/AdTypes.h"
#include "Quarn/ServiceLocator/IGlobalService.h"

namespace Quarn {

class IAdShowFailNotReadyTracking : public IGlobalService<IAdShowFailNotReadyTracking> {
 public:
  virtual void Track(std::string_view position, EAdFormat adFormat) = 0;
};

}  // namespace Quarn

TOLPA_TYPE_NAME(Quarn::IAdShowFailNotReadyTracking, "Quarn", "IAdShowFailNotReadyTracking");
