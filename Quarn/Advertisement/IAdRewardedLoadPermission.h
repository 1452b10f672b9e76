// Vetoes rewarded loads; nothing in this program registers one, a game may.
#pragma once

#include "Platform/Reflection/TypeName.h"
#include "Quarn/ServiceLocator/IGlobalService.h"

namespace Quarn {

class IAdRewardedLoadPermission : public IGlobalService<IAdRewardedLoadPermission> {
 public:
  virtual bool CanLoad() const = 0;
};

}  // namespace Quarn

TOLPA_TYPE_NAME(Quarn::IAdRewardedLoadPermission, "Quarn", "IAdRewardedLoadPermission");
