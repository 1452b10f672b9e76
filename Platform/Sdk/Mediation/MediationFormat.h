// The ad formats of the simulated mediation SDK.
#pragma once

#include "Platform/Reflection/EnumNames.h"

namespace Platform::Sdk::Mediation {

enum class EMediationFormat { Interstitial, Rewarded, Banner };

// The format's label in the SDK's ad info: "INTER", "REWARDED", "BANNER".
const char* FormatLabel(EMediationFormat format);

}  // namespace Platform::Sdk::Mediation

TOLPA_ENUM_NAMES(Platform::Sdk::Mediation::EMediationFormat,
                 {Platform::Sdk::Mediation::EMediationFormat::Interstitial, "Interstitial"},
                 {Platform::Sdk::Mediation::EMediationFormat::Rewarded, "Rewarded"},
                 {Platform::Sdk::Mediation::EMediationFormat::Banner, "Banner"});
