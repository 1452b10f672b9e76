// The framework's bare host component on a persistent object, for code that needs one to run on.
#pragma once

#include "Engine/Core/Component.h"
#include "Platform/Reflection/TypeName.h"

namespace Corvane::Runtime::Utils {

class CorvaneBehaviour : public Engine::Component {
 public:
  // The host; missing: a new object "CorvaneBehaviour" carrying it, kept across scene loads.
  static CorvaneBehaviour* Instance();
};

}  // namespace Corvane::Runtime::Utils

TOLPA_TYPE_NAME(Corvane::Runtime::Utils::CorvaneBehaviour, "Corvane.Runtime.Utils", "CorvaneBehaviour");
