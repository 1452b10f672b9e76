// Whether a full-screen ad (or a banner's landing page) is on screen.
#pragma once

#include "Platform/Reflection/TypeName.h"
#include "Quarn/ServiceLocator/IGlobalService.h"

namespace Quarn {

class IAdFullScreenShowingState : public IGlobalService<IAdFullScreenShowingState> {
 public:
  virtual bool IsShowing() const = 0;
};

}  // namespace Quarn

TOLPA_TYPE_NAME(Quarn::IAdFullScreenShowingState, "Quarn", "IAdFullScreenShowingState");
