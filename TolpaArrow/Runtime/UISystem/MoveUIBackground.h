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
  // Under `parent`, covering it: the theme's screen gradient and its pattern tiles drifting over it.
  static MoveUIBackground* CreateBackdrop(Engine::Node& parent);
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::MoveUIBackground, "TolpaArrow.Runtime.UISystem", "MoveUIBackground");
