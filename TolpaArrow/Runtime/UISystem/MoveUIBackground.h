// MoveUIBackground of the screens: the framework's drifting background under the screens' own name, and
// the menus' backdrop built with it.
#pragma once

#include "Corvane/Runtime/UI/MoveUIBackground.h"
#include "Platform/Reflection/TypeName.h"

namespace Engine {
class Node;
}

namespace TolpaArrow {

// The same behaviour as the framework's; only the name differs.
class MoveUIBackground final : public Corvane::Runtime::UI::MoveUIBackground {
 public:
  // Under `parent`, covering it: the theme's screen gradient, its pattern tiles drifting over it, and a
  // fainter, larger copy of the pattern scrolling slowly the other way.
  static MoveUIBackground* CreateBackdrop(Engine::Node& parent);
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::MoveUIBackground, "TolpaArrow.Runtime.UISystem", "MoveUIBackground");
