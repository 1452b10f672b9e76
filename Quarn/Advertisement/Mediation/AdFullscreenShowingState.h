// Whether a full-screen ad is on screen (a banner's landing page counts too): set by the routed
// displayed callbacks, cleared by the hidden ones, mirrored in AdStatic.
#pragma once

#include <memory>

#include "Platform/Reflection/TypeName.h"
#include "Quarn/Advertisement/IAdFullScreenShowingState.h"

namespace Quarn::Advertisement::Mediation {

class AdFullscreenShowingState : public IAdFullScreenShowingState {
 public:
  // Registers its two handlers under the wildcard of the router.
  AdFullscreenShowingState();
  bool IsShowing() const override { return _isShowing; }

 private:
  bool _isShowing = false;
  std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace Quarn::Advertisement::Mediation

TOLPA_TYPE_NAME(Quarn::Advertisement::Mediation::AdFullscreenShowingState, "Quarn.Advertisement.Mediation",
                "AdFullscreenShowingState");
