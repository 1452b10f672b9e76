// The level database's switches as the run sets them: the globals' override switch and the tunable
// handcrafted-level switch.
#pragma once

#include "TolpaArrow/Runtime/CoreSystem/ILevelSwitches.h"

namespace TolpaArrow {

class GlobalLevelSwitches : public ILevelSwitches {
 public:
  // The globals' useLevelOverrides; on (the globals' default) while there are none.
  bool UseLevelOverrides() const override;
  // The tunable value as it stands; 0 when the tunable-value asset is missing.
  int HandcraftedLevelActive() const override;
};

}  // namespace TolpaArrow
