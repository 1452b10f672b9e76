// The optional load vetoes.
#include "Quarn/Advertisement/AdLoadPermission.h"

#include "Quarn/Advertisement/IAdInterstitialLoadPermission.h"
#include "Quarn/Advertisement/IAdRewardedLoadPermission.h"

namespace Quarn {

// Asks for the permission object only once Exist has confirmed one, so a game that registers none
// may load both interstitials and rewarded videos.
bool AdLoadPermission::CanLoadInterstitial() {
  return !IAdInterstitialLoadPermission::Exist() || IAdInterstitialLoadPermission::Global()->CanLoad();
}

bool AdLoadPermission::CanLoadRewarded() {
  return !IAdRewardedLoadPermission::Exist() || IAdRewardedLoadPermission::Global()->CanLoad();
}

}  // namespace Quarn
