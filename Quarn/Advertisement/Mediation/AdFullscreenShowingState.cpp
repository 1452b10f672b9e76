// The full-screen flag.
#include "Quarn/Advertisement/Mediation/AdFullscreenShowingState.h"

#include "Quarn/Advertisement/AdStatic.h"
#include "Quarn/Advertisement/Mediation/AdCallback.h"

namespace Quarn::Advertisement::Mediation {

// A display failure changes nothing.
AdFullscreenShowingState::AdFullscreenShowingState() {
  // The handler captures a bare this, so it also holds a weak copy of _life: once this object is
  // gone the lock fails and the callback returns before it touches a member.
  AdCallback::RegisterOnAdDisplayedEvent(AdCallback::ANY_ID, [this, life = std::weak_ptr<int>(_life)](EAdFormat, const AdInfoPtr&) {
    if (!life.lock()) return;
    _isShowing = true;
    AdStatic::SetFullscreenAdsShowing(true);
  });
  // Clears the member and the AdStatic mirror together, so both keep giving the same answer.
  AdCallback::RegisterOnAdHiddenEvent(AdCallback::ANY_ID, [this, life = std::weak_ptr<int>(_life)](EAdFormat, const AdInfoPtr&) {
    if (!life.lock()) return;
    _isShowing = false;
    AdStatic::SetFullscreenAdsShowing(false);
  });
}

}  // namespace Quarn::Advertisement::Mediation
