// The run switches the level database reads: the globals' override switch and the tunable handcrafted switch.
#pragma once

namespace TolpaArrow {

class ILevelSwitches {
 public:
  virtual ~ILevelSwitches() = default;
  virtual bool UseLevelOverrides() const = 0;
  // 1 switches the overrides on; any other value leaves them to UseLevelOverrides.
  virtual int HandcraftedLevelActive() const = 0;
};

}  // namespace TolpaArrow
