// Whether the game lets the ad module load: the registered permission's answer, else yes.
#pragma once

namespace Quarn {

class AdLoadPermission {
 public:
  static bool CanLoadInterstitial();
  static bool CanLoadRewarded();
};

}  // namespace Quarn
