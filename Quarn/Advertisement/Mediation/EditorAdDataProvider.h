// Ad data held by a scene object, for runs without remote ad data; the stand-alone bid-floor service
// takes its configuration from the first one it finds.
#pragma once

#include "Engine/Core/Component.h"
#include "Platform/Reflection/TypeName.h"
#include "Quarn/Advertisement/Mediation/AdData.h"

namespace Quarn::Advertisement::Mediation {

class EditorAdDataProvider : public Engine::Component {
 public:
  AdData adData;
};

}  // namespace Quarn::Advertisement::Mediation

TOLPA_TYPE_NAME(Quarn::Advertisement::Mediation::EditorAdDataProvider, "Quarn.Advertisement.Mediation", "EditorAdDataProvider");
