// The ad module's build environment; nothing reads it.
#pragma once

namespace Quarn::Advertisement::Mediation {

struct Environment {
  static constexpr bool IsDevelop() { return false; }
};

}  // namespace Quarn::Advertisement::Mediation
