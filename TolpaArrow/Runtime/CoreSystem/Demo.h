// An idle component of the start-up objects: every frame it reads the K key and does nothing with it.
#pragma once

#include "Engine/Core/Component.h"
#include "Platform/Reflection/TypeName.h"

namespace TolpaArrow {

class Demo : public Engine::Component {
 protected:
  void Update() override;
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::Demo, "TolpaArrow.Runtime.CoreSystem", "Demo");
