// The ad format and ad provider enumerations, shared by the event records and the ad module.
#pragma once

#include <cstdint>

#include "Platform/Reflection/EnumNames.h"

namespace Quarn {

enum class EAdFormat : std::int32_t { None = -1, Interstitial = 0, RewardedVideo = 1, Banner = 2, AppOpen = 3 };

// The ad provider in use; also reported as a user property.
enum class EAdProvider : std::int32_t {
  Default = 0,
  MediationDefault = 1,
  MediationBidfloor = 2,
  Direct = 3,
  MediationBidfloorSuper = 4
};

}  // namespace Quarn

TOLPA_ENUM_NAMES(Quarn::EAdFormat, {Quarn::EAdFormat::None, "None"}, {Quarn::EAdFormat::Interstitial, "Interstitial"},
                 {Quarn::EAdFormat::RewardedVideo, "RewardedVideo"}, {Quarn::EAdFormat::Banner, "Banner"},
                 {Quarn::EAdFormat::AppOpen, "AppOpen"});
TOLPA_ENUM_NAMES(Quarn::EAdProvider, {Quarn::EAdProvider::Default, "Default"},
                 {Quarn::EAdProvider::MediationDefault, "MediationDefault"},
                 {Quarn::EAdProvider::MediationBidfloor, "MediationBidfloor"}, {Quarn::EAdProvider::Direct, "Direct"},
                 {Quarn::EAdProvider::MediationBidfloorSuper, "MediationBidfloorSuper"});
