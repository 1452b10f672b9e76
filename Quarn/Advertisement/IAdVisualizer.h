// Shows an ad's visual; nothing implements or calls it.
#pragma once

#include "Platform/Reflection/TypeName.h"
#include "Quarn/ServiceLocator/IGlobalService.h"

namespace Quarn {

class IAdVisualizer : public IGlobalService<IAdVisualizer> {
 public:
  virtual void Show() = 0;
};

}  // namespace Quarn

TOLPA_TYPE_NAME(Quarn::IAdVisualizer, "Quarn", "IAdVisualizer");
