// Placed on an object in a scene: keeps the object (with its hierarchy) across scene loads.
#pragma once

#include "Engine/Core/Component.h"
#include "Platform/Reflection/TypeName.h"

namespace Corvane::Runtime::Utils {

class KeepAcrossScenes : public Engine::Component {
 protected:
  void Awake() override;
};

}  // namespace Corvane::Runtime::Utils

TOLPA_TYPE_NAME(Corvane::Runtime::Utils::KeepAcrossScenes, "Corvane.Runtime.Utils", "KeepAcrossScenes");
