// TapTutorial: marks the tap hint's element among the tutorials; the hint has no behaviour of its own.
#pragma once

#include "Engine/Core/Component.h"
#include "Platform/Reflection/TypeName.h"

namespace TolpaArrow {

class TapTutorial : public Engine::Component {};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::TapTutorial, "TolpaArrow.Runtime.UISystem.Gameplay", "TapTutorial");
