// The switches' defaults until the application globals and the tunable values provide them.
#pragma once

#include "TolpaArrow/Runtime/CoreSystem/ILevelSwitches.h"

namespace TolpaArrow {

class DefaultLevelSwitches : public ILevelSwitches {
 public:
  bool UseLevelOverrides() const override { return true; }
  int HandcraftedLevelActive() const override { return 0; }
};

}  // namespace TolpaArrow
