// Placed on an object in a scene: makes the object a root and keeps it across scene loads.
#pragma once

#include "Engine/Core/Component.h"
#include "Platform/Reflection/TypeName.h"

namespace Quarn {

class KeepAcrossScenes : public Engine::Component {
 protected:
  void Awake() override;
};

}  // namespace Quarn

TOLPA_TYPE_NAME(Quarn::KeepAcrossScenes, "Quarn", "KeepAcrossScenes");
